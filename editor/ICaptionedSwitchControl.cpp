/*
 * Fixes the caption and bitmap rectangles at construction, then picks the frame and the word from
 * the current value at each draw.
 */
#include "ICaptionedSwitchControl.h"

#include "ControlGeometry.h"
#include "IGraphics.h"

using namespace iplug::igraphics;

ICaptionedSwitchControl::ICaptionedSwitchControl(const IRECT& bounds, const IBitmap& bitmap, int paramIdx,
                                                 const IText& text, const char* onCaption, const char* offCaption)
: IBSwitchControl(bounds, bitmap, paramIdx), mOnCaption(onCaption), mOffCaption(offCaption)
{
  SetText(text);
  SetRECT(bounds);
  mCaptionRect = CaptionRectFor(bounds);
  mBitmapRect = FrameRectAt(bounds.L, bounds.T, mBitmap);
}

// The pointer refers to a member string, so it stays valid only as long as the control.
const char* ICaptionedSwitchControl::GetCaption() const
{
  return GetValue(0) == 1.0 ? mOnCaption.c_str() : mOffCaption.c_str();
}

void ICaptionedSwitchControl::Draw(IGraphics& g)
{
  g.DrawBitmap(mBitmap, mBitmapRect, FrameForValue(GetValue(0), mBitmap.N()), &mBlend);
  g.DrawText(mText, GetCaption(), mCaptionRect, nullptr);
}
