#pragma once
// The balance slider: a handle on a track bitmap, with both sides of the balance written over
// its bottom edge ("30.0 %L - 70.0 %R"). A click puts the handle's centre under the mouse, Alt-click
// restores the default, a release sends the value once more, a double-click opens the value entry.
// Drag and wheel are the kit's.

#include <string>

#include "ISliderControls.h"

class ISliderControl : public iplug::igraphics::IBSliderControl
{
public:
  // The target is (x, y, x + trackLength, y + handle height); the rectangle is one track frame at
  // (x, y), or the target's when the track image did not load.
  ISliderControl(float x, float y, float trackLength, const iplug::igraphics::IBitmap& handleBitmap,
                 const iplug::igraphics::IBitmap& trackBitmap, int paramIdx, iplug::igraphics::EDirection direction,
                 double gearing, const iplug::igraphics::IText& text);

  void OnMouseDown(float x, float y, const iplug::igraphics::IMouseMod& mod) override;
  void OnMouseUp(float x, float y, const iplug::igraphics::IMouseMod& mod) override;
  void OnMouseDblClick(float x, float y, const iplug::igraphics::IMouseMod& mod) override;
  // The kit's track and handle with the control's blend, then the caption at full strength.
  void Draw(iplug::igraphics::IGraphics& g) override;

  // "<100 - value> %L - <value> %R", one decimal each; empty without a parameter.
  std::string GetCaption() const;
  const iplug::igraphics::IRECT& GetCaptionRect() const { return mCaptionRect; }
  // The track narrowed by half the handle at each end: where a click snaps to.
  iplug::igraphics::IRECT GetSnapBounds() const;

private:
  iplug::igraphics::IRECT mCaptionRect;
};
