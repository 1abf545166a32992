/*
 * Draws frame 1 over the control's rectangle with the blend that SetDisabled fades.
 */
#include "IBitmapControl.h"

namespace iplug
{
namespace igraphics
{

// The bounds use the argument because IControl is constructed before IBitmapBase fills mBitmap.
IBitmapControl::IBitmapControl(float x, float y, const IBitmap& bitmap, int paramIdx)
: IControl(IRECT(x, y, x + static_cast<float>(bitmap.FW()), y + static_cast<float>(bitmap.FH())), paramIdx),
  IBitmapBase(bitmap)
{
}

void IBitmapControl::Draw(IGraphics& g) { g.DrawBitmap(mBitmap, mRECT, 1, &mBlend); }

} // namespace igraphics
} // namespace iplug
