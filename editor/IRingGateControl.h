#pragma once
// The "RingSuppress" switch: "On" or "Off" under its bitmap.

#include "ICaptionedSwitchControl.h"

class IRingGateControl : public ICaptionedSwitchControl
{
public:
  IRingGateControl(const iplug::igraphics::IRECT& bounds, const iplug::igraphics::IBitmap& bitmap, int paramIdx,
                   const iplug::igraphics::IText& text);
};
