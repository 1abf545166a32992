#pragma once
// The bitmap a bitmap control draws, swapped for its variant when the zoom changes.

#include "IBitmap.h"
#include "IGraphics.h"

namespace iplug
{
namespace igraphics
{

class IBitmapBase
{
public:
  explicit IBitmapBase(const IBitmap& bitmap) : mBitmap(bitmap) {}
  virtual ~IBitmapBase() = default;

  const IBitmap& GetBitmap() const { return mBitmap; }

protected:
  void RescaleBitmap(IGraphics* pGraphics)
  {
    if (pGraphics && mBitmap.IsValid())
      mBitmap = pGraphics->GetScaledBitmap(mBitmap);
  }

  IBitmap mBitmap;
};

} // namespace igraphics
} // namespace iplug
