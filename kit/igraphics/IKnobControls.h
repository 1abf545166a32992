#pragma once
// Knobs: a press starts a drag that moves the value by the mouse's travel over the
// target rectangle's height divided by the gearing; the wheel steps it.

#include "IBitmapBase.h"
#include "IControl.h"

namespace iplug
{
namespace igraphics
{

constexpr double DEFAULT_GEARING = 4.0;

class IKnobControlBase : public IControl
{
public:
  IKnobControlBase(const IRECT& bounds, int paramIdx = kNoParameter, EDirection direction = EDirection::Vertical,
                   double gearing = DEFAULT_GEARING);

  // Sets the pressed flag and takes the value as the drag value; hides the cursor when hide-on-drag is set.
  void OnMouseDown(float x, float y, const IMouseMod& mod) override;
  // Shows the cursor (hide-on-drag), clears the pressed flag and redraws without sending.
  void OnMouseUp(float x, float y, const IMouseMod& mod) override;
  // drag value += dY / (top - bottom) / g (vertical; horizontal: dX / width / g), g the gearing,
  // ten times it with Shift or Control; clamped to 0..1, to the nearest step for a stepped
  // parameter; then SetValue and SetDirty(true).
  void OnMouseDrag(float x, float y, float dX, float dY, const IMouseMod& mod) override;
  // value += d·0.01 (fine: d·0.001), then SetDirty(true). The drag value is untouched.
  void OnMouseWheel(float x, float y, const IMouseMod& mod, float d) override;

  // The rectangle a drag's travel is measured against: the target rectangle.
  virtual IRECT GetKnobDragBounds() const { return mTargetRECT; }
  static bool IsFineControl(const IMouseMod& mod) { return mod.S || mod.C; }

protected:
  EDirection mDirection;
  double mGearing;
  bool mHideCursorOnDrag = true;
  bool mMouseDown = false;
  double mMouseDragValue = 0.;
};

// A knob drawn as one frame of a bitmap strip.
class IBKnobControl : public IKnobControlBase, public IBitmapBase
{
public:
  // The rectangle and the target are one frame, centred in bounds.
  IBKnobControl(const IRECT& bounds, const IBitmap& bitmap, int paramIdx = kNoParameter,
                EDirection direction = EDirection::Vertical, double gearing = DEFAULT_GEARING);

  // Frame t+1 with t = trunc((N-1)·v + 0.5), centred in the rectangle.
  void Draw(IGraphics& g) override;
  void OnRescale() override { RescaleBitmap(GetUI()); }
};

} // namespace igraphics
} // namespace iplug
