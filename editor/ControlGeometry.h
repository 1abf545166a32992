#pragma once
// Rectangles and frames of the editor's bitmap controls.

#include "IBitmap.h"
#include "IGraphicsStructs.h"

// One frame of the bitmap with its top-left corner at (x, y); empty for a bitmap that did not load.
inline iplug::igraphics::IRECT FrameRectAt(float x, float y, const iplug::igraphics::IBitmap& bitmap)
{
  return iplug::igraphics::IRECT(x, y, x + static_cast<float>(bitmap.FW()), y + static_cast<float>(bitmap.FH()));
}

// The rectangle a caption is written into: the bottom 18 points of the control and 4 below it.
inline iplug::igraphics::IRECT CaptionRectFor(const iplug::igraphics::IRECT& bounds)
{
  return iplug::igraphics::IRECT(bounds.L, bounds.B - 18.f, bounds.R, bounds.B + 4.f);
}

// The 1-based frame of an N-frame strip that shows a normalised value: the nearer frame, frame 1
// for a NaN or negative value.
inline int FrameForValue(double value, int nFrames)
{
  return iplug::igraphics::StateIndexForValue(value, nFrames) + 1;
}
