#pragma once
// Sliders: a handle travelling along a track. Drags are relative to the press,
// geared by the track's travel; the wheel steps the value.

#include "IBitmapBase.h"
#include "IControl.h"

namespace iplug
{
namespace igraphics
{

class ISliderControlBase : public IControl
{
public:
  ISliderControlBase(const IRECT& bounds, int paramIdx, EDirection direction, double gearing, float handleSize);

  // Hides the cursor (hide-on-drag), snaps the value to the point over the track for a parameter
  // without steps, and takes the value as the drag value.
  void OnMouseDown(float x, float y, const IMouseMod& mod) override;
  // Shows the cursor (hide-on-drag), clears the mouse-down flag, redraws without sending.
  void OnMouseUp(float x, float y, const IMouseMod& mod) override;
  // Horizontal: drag value += dX / (track width - handle size) / g (vertical: -dY over the height),
  // g the gearing, ten times it with Shift or Control; clipped to 0..1, to the nearest step for a
  // stepped parameter; then SetValue and SetDirty(true).
  void OnMouseDrag(float x, float y, float dX, float dY, const IMouseMod& mod) override;
  // value += d·0.01 (fine: d·0.001), then SetDirty(true).
  void OnMouseWheel(float x, float y, const IMouseMod& mod, float d) override;

  const IRECT& GetTrackBounds() const { return mTrackBounds; }
  float GetHandleSize() const { return mHandleSize; }

protected:
  EDirection mDirection;
  double mGearing;
  float mHandleSize;
  IRECT mTrackBounds;
  bool mHideCursorOnDrag = true;
  bool mMouseDown = false;
  double mMouseDragValue = 0.;
};

// A handle bitmap on a track bitmap.
class IBSliderControl : public ISliderControlBase, public IBitmapBase
{
public:
  // Horizontal: rectangle and target (x, y, x + trackLength, y + handle frame height), handle size the
  // handle image's width. Vertical: (x, y, x + handle frame width, y + trackLength), the image's height.
  IBSliderControl(float x, float y, float trackLength, const IBitmap& handleBitmap, const IBitmap& trackBitmap,
                  int paramIdx = kNoParameter, EDirection direction = EDirection::Vertical, double gearing = 1.0);

  // The track (if loaded) at its own size from the source point (0, 0), centred in the rectangle;
  // then handle frame 1 at GetHandleBounds(-1). Both with the control's blend.
  void Draw(IGraphics& g) override;
  // The track rectangle: one track frame centred in the control's rectangle (the rectangle
  // itself when the track image is missing).
  void OnResize() override;
  // The handle's variant for the new zoom; the track stays as loaded.
  void OnRescale() override { RescaleBitmap(GetUI()); }

  // The handle's rectangle for a value (negative: the current one). Horizontal: offset =
  // (track width - handle image width)·v from the track's left, at the track's top.
  IRECT GetHandleBounds(double value = -1.) const;

  const IBitmap& GetTrackBitmap() const { return mTrackBitmap; }

protected:
  IBitmap mTrackBitmap;
};

} // namespace igraphics
} // namespace iplug
