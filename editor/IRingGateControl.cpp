/*
 * Gives the shared captioned switch its words: On at exactly 1, otherwise Off.
 */
#include "IRingGateControl.h"

IRingGateControl::IRingGateControl(const iplug::igraphics::IRECT& bounds, const iplug::igraphics::IBitmap& bitmap,
                                   int paramIdx, const iplug::igraphics::IText& text)
: ICaptionedSwitchControl(bounds, bitmap, paramIdx, text, "On", "Off")
{
}
