#pragma once
// Switches: each press steps the value through N states and wraps; a double-click
// counts as one more press.

#include "IBitmapBase.h"
#include "IControl.h"

namespace iplug
{
namespace igraphics
{

class ISwitchControlBase : public IControl
{
public:
  ISwitchControlBase(const IRECT& bounds, int paramIdx, int nStates);

  // Adds 1/(N-1) (N < 2: 1), back to 0 once past 1.001, and sends the value. Modifiers play no part.
  void OnMouseDown(float x, float y, const IMouseMod& mod) override;
  // Clears the pressed state and redraws without sending.
  void OnMouseUp(float x, float y, const IMouseMod& mod) override;

protected:
  // The current state's index: trunc((N-1)·v + 0.5), at least 0 and at most N-1.
  int GetSelectedIdx() const;

  int mNumStates;
  bool mMouseDown = false;
};

// A switch drawn as the frame of a bitmap strip that belongs to its value (N = the frame count).
class IBSwitchControl : public ISwitchControlBase, public IBitmapBase
{
public:
  // The rectangle and the target are one frame, centred in bounds.
  IBSwitchControl(const IRECT& bounds, const IBitmap& bitmap, int paramIdx = kNoParameter);

  // Frame t+1 with t = trunc((N-1)·v + 0.5), centred in the rectangle.
  void Draw(IGraphics& g) override;
  void OnRescale() override { RescaleBitmap(GetUI()); }
};

} // namespace igraphics
} // namespace iplug
