#pragma once
// A plain image: one frame of its bitmap, no parameter. The background is one.

#include "IBitmapBase.h"
#include "IControl.h"

namespace iplug
{
namespace igraphics
{

class IBitmapControl : public IControl, public IBitmapBase
{
public:
  // The rectangle is one frame of the bitmap with its top-left at (x, y).
  IBitmapControl(float x, float y, const IBitmap& bitmap, int paramIdx = kNoParameter);

  void Draw(IGraphics& g) override;
  void OnRescale() override { RescaleBitmap(GetUI()); }
};

} // namespace igraphics
} // namespace iplug
