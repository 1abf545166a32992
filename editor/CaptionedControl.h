#pragma once
// Geometry shared by the captioned controls.

#include "IBitmap.h"
#include "IGraphicsStructs.h"

// The rectangle a caption is written into: the bottom 18 points of the control and 4 below it.
inline iplug::igraphics::IRECT CaptionRectFor(const iplug::igraphics::IRECT& bounds)
{
  return iplug::igraphics::IRECT(bounds.L, bounds.B - 18.f, bounds.R, bounds.B + 4.f);
}

// One frame of the bitmap at the top-left corner of bounds; empty for a bitmap that did not load.
inline iplug::igraphics::IRECT BitmapRectFor(const iplug::igraphics::IRECT& bounds,
                                             const iplug::igraphics::IBitmap& bitmap)
{
  return iplug::igraphics::IRECT(bounds.L, bounds.T, bounds.L + static_cast<float>(bitmap.FW()),
                                 bounds.T + static_cast<float>(bitmap.FH()));
}

// The 1-based frame of an N-frame strip that shows a normalised value: the nearer frame, frame 1
// for a NaN or negative value.
inline int FrameForValue(double value, int nFrames)
{
  return iplug::igraphics::StateIndexForValue(value, nFrames) + 1;
}
