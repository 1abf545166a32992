#pragma once
// A two-state bitmap switch with a word written over its bottom edge: one word while the value
// is exactly 1, the other for anything else. The kit's switch supplies the clicking.

#include <string>

#include "ISwitchControls.h"

class ICaptionedSwitchControl : public iplug::igraphics::IBSwitchControl
{
public:
  ICaptionedSwitchControl(const iplug::igraphics::IRECT& bounds, const iplug::igraphics::IBitmap& bitmap,
                          int paramIdx, const iplug::igraphics::IText& text, const char* onCaption,
                          const char* offCaption);

  // The value's frame at the top-left corner with the control's blend, then the caption at full strength.
  void Draw(iplug::igraphics::IGraphics& g) override;

  const char* GetCaption() const;
  const iplug::igraphics::IRECT& GetCaptionRect() const { return mCaptionRect; }
  const iplug::igraphics::IRECT& GetBitmapRect() const { return mBitmapRect; }

private:
  iplug::igraphics::IRECT mCaptionRect;
  iplug::igraphics::IRECT mBitmapRect;
  std::string mOnCaption;
  std::string mOffCaption;
};
