// IGraphics: the renderer on cairo, images through stb_image, glyphs from stb_truetype.
#include <algorithm>
#include <cctype>
#include <cmath>

#include <cairo.h>
#include <stb/stb_image.h>

#include "IFont.h"
#include "IGraphics.h"
#include "IPlugPaths.h"
#include "ITextEntry.h"

namespace iplug
{
namespace igraphics
{

namespace
{
// Looks only at what follows the last dot and ignores case, so "Knob.v2.PNG" passes and a name
// without a dot fails. LoadBitmap calls it first, which also guarantees VariantName a dot to split
// at.
bool HasImageExtension(const std::string& name)
{
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos)
    return false;
  std::string ext = name.substr(dot + 1);
  // std::tolower is undefined for negative values, hence the unsigned parameter.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext == "png" || ext == "jpg" || ext == "jpeg";
}

// "Knob.png" at scale 2 is "Knob@2x.png".
std::string VariantName(const std::string& name, int scale)
{
  if (scale == 1)
    return name;
  const size_t dot = name.rfind('.');
  return name.substr(0, dot) + "@" + std::to_string(scale) + "x" + name.substr(dot);
}

// A decoded RGBA image as a premultiplied cairo surface; nullptr on failure.
cairo_surface_t* DecodeImage(const std::string& path, int& width, int& height)
{
  int channels = 0;
  // The final 4 makes stb_image expand any file to four bytes per pixel, which the indexing below
  // depends on.
  unsigned char* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
  if (!pixels)
    return nullptr;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  // cairo reports failure through a surface in an error state, not a null pointer, and that
  // surface still has to be destroyed.
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
  {
    cairo_surface_destroy(surface);
    stbi_image_free(pixels);
    return nullptr;
  }
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < height; ++y)
  {
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * static_cast<size_t>(stride));
    for (int x = 0; x < width; ++x)
    {
      const unsigned char* p = pixels + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
      const uint32_t a = p[3];
      // ARGB32 wants colour already multiplied by alpha, in a native-endian word with alpha on
      // top. Adding 127 rounds to nearest: c = 200 at a = 128 gives (25600 + 127) / 255 = 100.
      auto premultiply = [a](uint32_t c) { return (c * a + 127) / 255; };
      row[x] = (a << 24) | (premultiply(p[0]) << 16) | (premultiply(p[1]) << 8) | premultiply(p[2]);
    }
  }
  cairo_surface_mark_dirty(surface);
  stbi_image_free(pixels);
  return surface;
}
} // namespace

// A new surface starts out transparent, so nothing painted earlier survives and mFullRedraw has to
// be raised with it.
void IGraphics::RecreateBackBuffer()
{
  ReleaseBackBuffer();
  mBackBuffer = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, WindowWidthPixels(), WindowHeightPixels());
  mFullRedraw = true;
}

void IGraphics::ReleaseBackBuffer()
{
  if (mBackBuffer)
    cairo_surface_destroy(mBackBuffer);
  mBackBuffer = nullptr;
}

// The dirty rectangles are in pixels, while controls draw in points. mContext is set only for the
// length of this call; DrawBitmap, FillRect, DrawRect, FillTriangle and DrawText do nothing when
// it is null.
void IGraphics::DrawRegions(const std::vector<IRECT>& dirty)
{
  cairo_t* cr = cairo_create(mBackBuffer);
  for (const IRECT& r : dirty)
    cairo_rectangle(cr, r.L, r.T, r.W(), r.H());
  // Clipping comes before the scale, so the rectangles are read as pixels. Clearing inside them
  // keeps translucent controls from building up over the previous frame.
  cairo_clip(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_paint(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  const double s = static_cast<double>(mDrawScale * mScreenScale);
  cairo_scale(cr, s, s);
  mContext = cr;

  // The clip is set under the identity matrix because clipPixels is in pixels; then the scale
  // returns for draw. cairo_clip intersects with the dirty clip, and the restore keeps one
  // control's state from reaching the next.
  auto drawClipped = [&](const IRECT& clipPixels, const std::function<void()>& draw) {
    const bool meetsDirty =
      std::any_of(dirty.begin(), dirty.end(), [&](const IRECT& r) { return r.Intersects(clipPixels); });
    if (!meetsDirty)
      return;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_rectangle(cr, clipPixels.L, clipPixels.T, clipPixels.W(), clipPixels.H());
    cairo_clip(cr);
    cairo_scale(cr, s, s);
    draw();
    cairo_restore(cr);
  };
  ForAllControls([&](IControl& control) {
    if (!control.IsHidden())
      drawClipped(GetClipRectPixels(control), [&] { control.Draw(*this); });
  });
  // Drawn after the controls so that the open entry lies on top of them.
  if (mTextEntry)
    drawClipped(ToPixelsOutward(mTextEntry->GetBounds()), [&] { mTextEntry->Draw(*this); });

  mContext = nullptr;
  cairo_destroy(cr);
  cairo_surface_flush(mBackBuffer);
}

// Maps 0 to 255 onto cairo's 0 to 1 and folds the blend into alpha: A = 128 at weight 0.5 gives
// about 0.25.
void IGraphics::SetSourceColor(const IColor& color, const IBlend* pBlend)
{
  cairo_set_source_rgba(mContext, color.R / 255., color.G / 255., color.B / 255.,
                        color.A / 255. * static_cast<double>(BlendWeight(pBlend)));
}

// x and y say where the image's top left corner would land, in points. Callers check mContext
// first. The clip precedes the translate and scale because it is in the caller's coordinates.
void IGraphics::PaintImage(const APIBitmap& image, float x, float y, const IRECT& clip, float alpha)
{
  if (clip.Empty())
    return;
  cairo_save(mContext);
  cairo_rectangle(mContext, clip.L, clip.T, clip.W(), clip.H());
  cairo_clip(mContext);
  cairo_translate(mContext, x, y);
  // An image of scale 2 holds two pixels per point, so 200 of its pixels cover 100 points.
  const double inverse = 1. / image.GetScale();
  cairo_scale(mContext, inverse, inverse);
  cairo_set_source_surface(mContext, image.GetSurface(), 0., 0.);
  // The filter belongs to the source pattern, so it can only be set once the surface has been
  // installed as source.
  cairo_pattern_set_filter(cairo_get_source(mContext), CAIRO_FILTER_GOOD);
  cairo_paint_with_alpha(mContext, static_cast<double>(alpha));
  cairo_restore(mContext);
}

// Frames count from 1, and numbers out of range are clamped. The whole strip is shifted until the
// wanted frame sits at the top left of bounds, and the clip hides its neighbours. In a vertical
// strip with H() 640 and N() 10, frame 3 gives srcY = 2 * 640 / 10 = 128.
void IGraphics::DrawBitmap(const IBitmap& bitmap, const IRECT& bounds, int frame, const IBlend* pBlend)
{
  if (!mContext || !bitmap.IsValid())
    return;
  const int k = std::clamp(frame, 1, bitmap.N());
  const int srcX = bitmap.GetFramesAreHorizontal() ? (k - 1) * bitmap.W() / bitmap.N() : 0;
  const int srcY = bitmap.GetFramesAreHorizontal() ? 0 : (k - 1) * bitmap.H() / bitmap.N();
  const IRECT frameRect(bounds.L, bounds.T, bounds.L + static_cast<float>(bitmap.FW()),
                        bounds.T + static_cast<float>(bitmap.FH()));
  PaintImage(*bitmap.GetAPIBitmap(), bounds.L - static_cast<float>(srcX), bounds.T - static_cast<float>(srcY),
             bounds.Intersect(frameRect), BlendWeight(pBlend));
}

// Ignores the frame layout: bounds alone is the clip, so the part shown may span several frames.
void IGraphics::DrawBitmap(const IBitmap& bitmap, const IRECT& bounds, int srcX, int srcY, const IBlend* pBlend)
{
  if (!mContext || !bitmap.IsValid())
    return;
  PaintImage(*bitmap.GetAPIBitmap(), bounds.L - static_cast<float>(srcX), bounds.T - static_cast<float>(srcY), bounds,
             BlendWeight(pBlend));
}

void IGraphics::FillRect(const IColor& color, const IRECT& bounds, const IBlend* pBlend)
{
  if (!mContext)
    return;
  SetSourceColor(color, pBlend);
  cairo_rectangle(mContext, bounds.L, bounds.T, bounds.W(), bounds.H());
  cairo_fill(mContext);
}

void IGraphics::DrawRect(const IColor& color, const IRECT& bounds, const IBlend* pBlend, float thickness)
{
  // The negated comparison also refuses a NaN thickness.
  if (!mContext || !(thickness > 0.f))
    return;
  SetSourceColor(color, pBlend);
  // cairo centres a stroke on its path, so the path is inset to keep the line inside bounds. With
  // thickness 2 and edges at 0 and 100, the path runs from 1 to 99 and the line covers 0 to 2 and
  // 98 to 100.
  const float half = 0.5f * thickness;
  cairo_rectangle(mContext, bounds.L + half, bounds.T + half, bounds.W() - thickness, bounds.H() - thickness);
  cairo_set_line_width(mContext, thickness);
  cairo_stroke(mContext);
}

void IGraphics::FillTriangle(const IColor& color, float x1, float y1, float x2, float y2, float x3, float y3,
                             const IBlend* pBlend)
{
  if (!mContext)
    return;
  SetSourceColor(color, pBlend);
  cairo_move_to(mContext, x1, y1);
  cairo_line_to(mContext, x2, y2);
  cairo_line_to(mContext, x3, y3);
  cairo_close_path(mContext);
  cairo_fill(mContext);
}

// Falls back to DEFAULT_FONT for an unknown name and returns null if that is not loaded either.
// mFonts keeps ownership.
const IFont* IGraphics::FindFont(const IText& text) const
{
  auto it = mFonts.find(text.mFont);
  if (it == mFonts.end())
    it = mFonts.find(DEFAULT_FONT);
  return it == mFonts.end() ? nullptr : it->second.get();
}

// Measures at pixel size and converts back, so the result agrees with DrawText at the same scale.
// At scale 2, size 14 is measured at 28, and 90 pixels come back as 45 points.
float IGraphics::MeasureText(const IText& text, const char* str) const
{
  const IFont* pFont = FindFont(text);
  if (!pFont || !str || !(text.mSize > 0.f))
    return 0.f;
  const float s = mDrawScale * mScreenScale;
  return pFont->Measure(str, text.mSize * s) / s;
}

// Aligns in points, then passes pixel positions to PaintGlyphs. mSize serves as the line height:
// with bounds from 10 to 40 and size 14, Middle puts the top at 25 - 7 = 18.
void IGraphics::DrawText(const IText& text, const char* str, const IRECT& bounds, const IBlend* pBlend)
{
  const IFont* pFont = FindFont(text);
  if (!mContext || !str || !*str || !pFont || !(text.mSize > 0.f))
    return;
  const float s = mDrawScale * mScreenScale;
  const float heightPx = text.mSize * s;
  const float widthPx = pFont->Measure(str, heightPx);

  float x = bounds.L;
  if (text.mAlign == EAlign::Center)
    x = bounds.MW() - 0.5f * widthPx / s;
  else if (text.mAlign == EAlign::Far)
    x = bounds.R - widthPx / s;
  float top = bounds.T;
  if (text.mVAlign == EVAlign::Middle)
    top = bounds.MH() - 0.5f * text.mSize;
  else if (text.mVAlign == EVAlign::Bottom)
    top = bounds.B - text.mSize;
  SetSourceColor(text.mFGColor, pBlend);
  PaintGlyphs(*pFont, str, heightPx, x * s, top * s + pFont->Ascent(heightPx), widthPx);
}

// The font fills an 8-bit coverage mask, and cairo paints the source colour through it, so the
// caller must have set that colour.
void IGraphics::PaintGlyphs(const IFont& font, const char* str, float heightPx, float originPx, float baselinePx,
                            float widthPx)
{
  // The mask covers the advance, the ascender and the descender, with room for overhangs.
  const float ascentPx = font.Ascent(heightPx);
  // A height of 28 gives 14 + 2 = 16, applied on both sides.
  const int margin = static_cast<int>(std::ceil(0.5f * heightPx)) + 2;
  const int left = static_cast<int>(std::floor(originPx)) - margin;
  const int maskTop = static_cast<int>(std::floor(baselinePx - ascentPx)) - margin;
  const int width = static_cast<int>(std::ceil(widthPx)) + 2 * margin + 1;
  const int height = static_cast<int>(std::ceil(ascentPx - font.Descent(heightPx))) + 2 * margin + 1;
  std::vector<uint8_t> coverage(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  // The origin keeps its fraction: at originPx 100.4 and margin 16, left is 84 and the text starts
  // at 16.4 within the mask.
  font.Rasterise(str, heightPx, originPx - static_cast<float>(left), baselinePx - static_cast<float>(maskTop),
                 coverage, width, height);

  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
  if (cairo_surface_status(mask) != CAIRO_STATUS_SUCCESS)
  {
    cairo_surface_destroy(mask);
    return;
  }
  cairo_surface_flush(mask);
  unsigned char* data = cairo_image_surface_get_data(mask);
  const int stride = cairo_image_surface_get_stride(mask);
  // Copied row by row because cairo may pad its rows beyond width.
  for (int y = 0; y < height; ++y)
    std::copy_n(coverage.data() + static_cast<size_t>(y) * static_cast<size_t>(width), width,
                data + static_cast<size_t>(y) * static_cast<size_t>(stride));
  cairo_surface_mark_dirty(mask);

  cairo_save(mContext);
  // The mask is already in device pixels, so the point scale must not apply to it. The clip from
  // DrawRegions still holds.
  cairo_identity_matrix(mContext);
  cairo_mask_surface(mContext, mask, left, maskTop);
  cairo_restore(mContext);
  cairo_surface_destroy(mask);
}

// An ID already registered returns true without looking at fileName, so the first load wins. A
// failure leaves mFonts untouched, and a later call can try again.
bool IGraphics::LoadFont(const char* fontID, const char* fileName)
{
  if (!fontID || !*fontID)
    return false;
  if (mFonts.count(fontID))
    return true;
  std::string path;
  if (!LocateResource(fileName, GetBundleID(), GetSharedResourcesSubPath(), path))
    return false;
  std::unique_ptr<IFont> font = IFont::LoadFile(path);
  if (!font)
    return false;
  mFonts[fontID] = std::move(font);
  return true;
}

// Cached under the plain name plus scale. Failures are not cached, so asking again repeats the
// lookup.
std::shared_ptr<const APIBitmap> IGraphics::LoadImage(const std::string& fileName, int scale)
{
  const BitmapKey key{fileName, scale};
  const auto cached = mBitmapCache.find(key);
  if (cached != mBitmapCache.end())
    return cached->second;
  std::string path;
  if (!LocateResource(VariantName(fileName, scale).c_str(), GetBundleID(), GetSharedResourcesSubPath(), path))
    return nullptr;
  int width = 0;
  int height = 0;
  cairo_surface_t* surface = DecodeImage(path, width, height);
  if (!surface)
    return nullptr;
  auto image = std::make_shared<const APIBitmap>(surface, width, height, scale);
  mBitmapCache[key] = image;
  return image;
}

IBitmap IGraphics::LoadBitmap(const char* fileName, int nStates, bool framesAreHorizontal, int targetScale)
{
  if (!fileName || !HasImageExtension(fileName) || nStates < 1)
    return IBitmap();
  const int scale = targetScale > 0 ? std::min(targetScale, 4) : (mDrawScale * mScreenScale > 1.f ? 2 : 1);
  std::shared_ptr<const APIBitmap> image = LoadImage(fileName, scale);
  if (!image && scale != 1)
    image = LoadImage(fileName, 1);
  return image ? IBitmap(image, nStates, framesAreHorizontal, fileName) : IBitmap();
}

// Passing 0 lets LoadBitmap choose for the current scale, and the cache answers repeats.
IBitmap IGraphics::GetScaledBitmap(const IBitmap& bitmap)
{
  if (!bitmap.IsValid())
    return bitmap;
  return LoadBitmap(bitmap.GetResourceName().c_str(), bitmap.N(), bitmap.GetFramesAreHorizontal(), 0);
}

// x and y are back buffer pixels, not points.
IColor IGraphics::GetPixel(int x, int y) const
{
  if (!mBackBuffer || x < 0 || y < 0 || x >= cairo_image_surface_get_width(mBackBuffer) ||
      y >= cairo_image_surface_get_height(mBackBuffer))
    return COLOR_TRANSPARENT;
  cairo_surface_flush(mBackBuffer);
  const unsigned char* data = cairo_image_surface_get_data(mBackBuffer);
  const int stride = cairo_image_surface_get_stride(mBackBuffer);
  const uint32_t p = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * static_cast<size_t>(stride))[x];
  const int a = static_cast<int>(p >> 24);
  if (a == 0)
    return COLOR_TRANSPARENT;
  // Reverses the premultiply; a is nonzero by now, and a / 2 rounds. Eight bits lose some detail:
  // 200 at alpha 128 is stored as 100 and returns as (25500 + 64) / 128 = 199.
  auto unpremultiply = [a](uint32_t c) { return static_cast<int>((static_cast<int>(c & 0xFF) * 255 + a / 2) / a); };
  return IColor(a, unpremultiply(p >> 16), unpremultiply(p >> 8), unpremultiply(p));
}

bool IGraphics::SavePNG(const char* path) const
{
  return mBackBuffer && path && cairo_surface_write_to_png(mBackBuffer, path) == CAIRO_STATUS_SUCCESS;
}

} // namespace igraphics
} // namespace iplug
