#pragma once
// The "Spread" switch: "Linear" or "Power" under its bitmap.

#include "ICaptionedSwitchControl.h"

class IAlgoControl : public ICaptionedSwitchControl
{
public:
  IAlgoControl(const iplug::igraphics::IRECT& bounds, const iplug::igraphics::IBitmap& bitmap, int paramIdx,
               const iplug::igraphics::IText& text);
};
