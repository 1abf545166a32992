#pragma once
// A bitmap knob with its parameter's value and unit written over its bottom edge. It drags
// vertically like the kit's knob; Alt-press resets it to the default and a double-click opens
// the value entry. The cursor stays visible and hovering changes nothing.

#include <string>

#include "IKnobControls.h"

class IKnobControl : public iplug::igraphics::IBKnobControl
{
public:
  IKnobControl(const iplug::igraphics::IRECT& bounds, const iplug::igraphics::IBitmap& bitmap, int paramIdx,
               const iplug::igraphics::IText& text);

  // Starts a drag from the current value; with Alt, also sets the default and sends it.
  void OnMouseDown(float x, float y, const iplug::igraphics::IMouseMod& mod) override;
  void OnMouseDblClick(float x, float y, const iplug::igraphics::IMouseMod& mod) override;
  void OnMouseOver(float x, float y, const iplug::igraphics::IMouseMod& mod) override;
  // The value's frame at the top-left corner with the control's blend, then the caption at full strength.
  void Draw(iplug::igraphics::IGraphics& g) override;

  // The parameter's display value and unit; empty without a parameter.
  std::string GetCaption() const;
  const iplug::igraphics::IRECT& GetCaptionRect() const { return mCaptionRect; }
  const iplug::igraphics::IRECT& GetBitmapRect() const { return mBitmapRect; }

private:
  iplug::igraphics::IRECT mCaptionRect;
  iplug::igraphics::IRECT mBitmapRect;
};
