/*
 * Gives the shared captioned switch its words: Linear at exactly 1, otherwise Power.
 */
#include "IAlgoControl.h"

IAlgoControl::IAlgoControl(const iplug::igraphics::IRECT& bounds, const iplug::igraphics::IBitmap& bitmap,
                           int paramIdx, const iplug::igraphics::IText& text)
: ICaptionedSwitchControl(bounds, bitmap, paramIdx, text, "Linear", "Power")
{
}
