/*
 * Ties a cairo surface's lifetime to its shared image and derives a strip's size in points from
 * the image's pixels.
 */
#include "IBitmap.h"

#include <cairo.h>

namespace iplug
{
namespace igraphics
{

APIBitmap::APIBitmap(cairo_surface_t* pSurface, int widthPixels, int heightPixels, int scale)
: mSurface(pSurface), mWidth(widthPixels), mHeight(heightPixels), mScale(scale)
{
}

// Gives up the surface reference that the constructor took over without adding its own.
APIBitmap::~APIBitmap() { cairo_surface_destroy(mSurface); }

IBitmap::IBitmap(std::shared_ptr<const APIBitmap> image, int nFrames, bool framesAreHorizontal,
                 const std::string& name)
: mImage(std::move(image)), mN(mImage && nFrames > 0 ? nFrames : 0), mFramesAreHorizontal(framesAreHorizontal),
  mName(name)
{
  if (mImage)
  {
    // Integer division drops the remainder: 101 pixels at scale 2 give 50 points.
    mW = mImage->WidthPixels() / mImage->GetScale();
    mH = mImage->HeightPixels() / mImage->GetScale();
  }
}

} // namespace igraphics
} // namespace iplug
