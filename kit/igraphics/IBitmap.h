#pragma once
// A loaded image and the strip of frames it is read as.

#include <memory>
#include <string>

typedef struct _cairo_surface cairo_surface_t;

namespace iplug
{
namespace igraphics
{

// The decoded image: a premultiplied ARGB surface and the scale it was drawn for
// (2 for a high-density variant). Shared by every IBitmap made from it.
class APIBitmap
{
public:
  APIBitmap(cairo_surface_t* pSurface, int widthPixels, int heightPixels, int scale);
  ~APIBitmap();
  APIBitmap(const APIBitmap&) = delete;
  APIBitmap& operator=(const APIBitmap&) = delete;

  cairo_surface_t* GetSurface() const { return mSurface; }
  int WidthPixels() const { return mWidth; }
  int HeightPixels() const { return mHeight; }
  int GetScale() const { return mScale; }

private:
  cairo_surface_t* mSurface;
  int mWidth;
  int mHeight;
  int mScale;
};

// An image read as N frames in a vertical (or horizontal) strip. Sizes are in points:
// pixels divided by the image's scale. An empty bitmap has no image, no frames and no size.
class IBitmap
{
public:
  IBitmap() = default;
  IBitmap(std::shared_ptr<const APIBitmap> image, int nFrames, bool framesAreHorizontal, const std::string& name);

  bool IsValid() const { return mImage != nullptr && mN > 0; }
  int W() const { return mW; }
  int H() const { return mH; }
  int N() const { return mN; }
  // One frame's size; 0 for an empty bitmap.
  int FW() const { return mN > 0 ? (mFramesAreHorizontal ? mW / mN : mW) : 0; }
  int FH() const { return mN > 0 ? (mFramesAreHorizontal ? mH : mH / mN) : 0; }
  bool GetFramesAreHorizontal() const { return mFramesAreHorizontal; }
  int GetScale() const { return mImage ? mImage->GetScale() : 1; }
  const std::string& GetResourceName() const { return mName; }
  const APIBitmap* GetAPIBitmap() const { return mImage.get(); }

private:
  std::shared_ptr<const APIBitmap> mImage;
  int mW = 0;
  int mH = 0;
  int mN = 0;
  bool mFramesAreHorizontal = false;
  std::string mName;
};

} // namespace igraphics
} // namespace iplug
