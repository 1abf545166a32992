/*
 * Loads a TrueType file into memory, then measures and rasterises UTF-8 strings from it through
 * stb_truetype. LoadFile checks the table directory before the library parses the tables, and
 * reads the vertical metrics once for later scaling. Measure and Rasterise walk a string in the
 * same steps (codepoint, glyph, kerning against the previous glyph, advance), so a measured width
 * matches how far the pen travels when painting.
 */
#include "IFont.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include <stb/stb_truetype.h>

namespace iplug
{
namespace igraphics
{

namespace
{
// The next codepoint of a UTF-8 string; malformed bytes read as U+FFFD.
uint32_t NextCodepoint(const char*& p)
{
  const auto* s = reinterpret_cast<const unsigned char*>(p);
  uint32_t cp = s[0];
  int extra = 0;
  if (cp >= 0xF0 && cp < 0xF8)
  {
    cp &= 0x07;
    extra = 3;
  }
  else if (cp >= 0xE0)
  {
    cp &= 0x0F;
    extra = 2;
  }
  else if (cp >= 0xC0)
  {
    cp &= 0x1F;
    extra = 1;
  }
  else if (cp >= 0x80)
  {
    // A continuation byte without a lead byte: one byte is still consumed, so the callers' loops
    // move on.
    ++p;
    return 0xFFFD;
  }
  ++p;
  for (int i = 0; i < extra; ++i)
  {
    // The byte that breaks the sequence is left for the next call. A string cut off inside a
    // character therefore stops at its terminating zero instead of being read past it.
    if ((static_cast<unsigned char>(*p) & 0xC0) != 0x80)
      return 0xFFFD;
    // Each continuation byte adds six bits: 0xC3 0xA9 starts as 3, then (3 << 6) | 0x29 = 0xE9.
    cp = (cp << 6) | (static_cast<unsigned char>(*p) & 0x3F);
    ++p;
  }
  return cp;
}

// Font files store numbers high byte first: 0x01 0x02 reads as 258. There is no range check here,
// so the caller must have checked that the bytes exist.
uint32_t ReadBigEndian(const std::vector<unsigned char>& data, size_t at, int bytes)
{
  uint32_t value = 0;
  for (int i = 0; i < bytes; ++i)
    value = (value << 8) | data[at + static_cast<size_t>(i)];
  return value;
}

// stb_truetype reads the font's tables without bounds checks: the table directory at offset and
// every table it lists must lie inside the file.
bool TablesLieInside(const std::vector<unsigned char>& data, int offset)
{
  const size_t start = static_cast<size_t>(offset);
  // The sign is tested first, because a negative offset cast to size_t is huge and the sum could
  // wrap.
  if (offset < 0 || start + 12 > data.size())
    return false;
  const size_t numTables = ReadBigEndian(data, start + 4, 2);
  // The directory is a 12-byte header and 16 bytes a table: 10 tables need 172 bytes from start.
  if (start + 12 + 16 * numTables > data.size())
    return false;
  for (size_t i = 0; i < numTables; ++i)
  {
    const size_t record = start + 12 + 16 * i;
    // Table offsets count from the start of the file, not from the font's own offset. In 64 bits
    // the sum of two 32-bit values cannot wrap round to a small number that would pass.
    const uint64_t tableOffset = ReadBigEndian(data, record + 8, 4);
    const uint64_t tableLength = ReadBigEndian(data, record + 12, 4);
    if (tableOffset + tableLength > data.size())
      return false;
  }
  return true;
}
} // namespace

struct IFont::Impl
{
  // The font info keeps a pointer into these bytes, so they must not be resized or freed while it
  // is in use.
  std::vector<unsigned char> data;
  stbtt_fontinfo info;
  // Ascent and descent are in unscaled font units.
  int ascent = 0;
  int descent = 0;
};

IFont::IFont() : mImpl(std::make_unique<Impl>()) {}

// Defined here because the unique_ptr needs the complete Impl to delete it.
IFont::~IFont() = default;

std::unique_ptr<IFont> IFont::LoadFile(const std::string& path)
{
  // Opened at the end, so that tellg gives the file's size.
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  if (!file)
    return nullptr;
  const std::streamoff size = file.tellg();
  if (size <= 0)
    return nullptr;
  std::unique_ptr<IFont> font(new IFont());
  Impl& impl = *font->mImpl;
  impl.data.resize(static_cast<size_t>(size));
  file.seekg(0);
  if (!file.read(reinterpret_cast<char*>(impl.data.data()), size))
    return nullptr;
  // The offset of the first font: 0, or in a collection read from its 16-byte header.
  if (impl.data.size() < 16)
    return nullptr;
  const int offset = stbtt_GetFontOffsetForIndex(impl.data.data(), 0);
  if (!TablesLieInside(impl.data, offset) || !stbtt_InitFont(&impl.info, impl.data.data(), offset))
    return nullptr;
  int lineGap = 0;
  stbtt_GetFontVMetrics(&impl.info, &impl.ascent, &impl.descent, &lineGap);
  // The library divides the pixel height by this difference to get its scale, so zero or less
  // would give an unusable one.
  if (impl.ascent - impl.descent <= 0)
    return nullptr;
  return font;
}

float IFont::Ascent(float height) const
{
  // With ascent 800 and descent -200, a height of 20 gives scale 0.02 and an ascent of 16 pixels.
  return static_cast<float>(mImpl->ascent) * stbtt_ScaleForPixelHeight(&mImpl->info, height);
}

float IFont::Descent(float height) const
{
  return static_cast<float>(mImpl->descent) * stbtt_ScaleForPixelHeight(&mImpl->info, height);
}

float IFont::Measure(const char* utf8, float height) const
{
  const float scale = stbtt_ScaleForPixelHeight(&mImpl->info, height);
  float x = 0.f;
  int previous = 0;
  for (const char* p = utf8; *p;)
  {
    const int glyph = stbtt_FindGlyphIndex(&mImpl->info, static_cast<int>(NextCodepoint(p)));
    int advance = 0;
    int bearing = 0;
    stbtt_GetGlyphHMetrics(&mImpl->info, glyph, &advance, &bearing);
    // Zero means no glyph yet, but it is also the index of the missing glyph, so neither is
    // kerned.
    if (previous)
      x += scale * static_cast<float>(stbtt_GetGlyphKernAdvance(&mImpl->info, previous, glyph));
    x += scale * static_cast<float>(advance);
    previous = glyph;
  }
  return x;
}

void IFont::Rasterise(const char* utf8, float height, float originX, float baseline, std::vector<uint8_t>& mask,
                      int width, int maskHeight) const
{
  const float scale = stbtt_ScaleForPixelHeight(&mImpl->info, height);
  // Whole pixels pick the row, and the fraction goes to the rasteriser: 12.25 gives row 12 and a
  // shift of 0.25. The floor keeps the fraction from 0 up to 1 for negative positions too.
  const int baseRow = static_cast<int>(std::floor(baseline));
  const float shiftY = baseline - static_cast<float>(baseRow);
  float x = originX;
  int previous = 0;
  std::vector<unsigned char> glyphMask;
  for (const char* p = utf8; *p;)
  {
    const int glyph = stbtt_FindGlyphIndex(&mImpl->info, static_cast<int>(NextCodepoint(p)));
    if (previous)
      x += scale * static_cast<float>(stbtt_GetGlyphKernAdvance(&mImpl->info, previous, glyph));
    const int column = static_cast<int>(std::floor(x));
    const float shiftX = x - static_cast<float>(column);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBoxSubpixel(&mImpl->info, glyph, scale, scale, shiftX, shiftY, &x0, &y0, &x1, &y1);
    const int gw = x1 - x0;
    const int gh = y1 - y0;
    // A space has an empty box: nothing is painted, but the advance below still counts.
    if (gw > 0 && gh > 0)
    {
      glyphMask.assign(static_cast<size_t>(gw) * static_cast<size_t>(gh), 0);
      stbtt_MakeGlyphBitmapSubpixel(&mImpl->info, glyphMask.data(), gw, gh, gw, scale, scale, shiftX, shiftY, glyph);
      for (int gy = 0; gy < gh; ++gy)
      {
        const int row = baseRow + y0 + gy;
        // Glyphs may hang over the mask's edges, so rows and columns outside it are skipped one by
        // one.
        if (row < 0 || row >= maskHeight)
          continue;
        for (int gx = 0; gx < gw; ++gx)
        {
          const int col = column + x0 + gx;
          if (col < 0 || col >= width)
            continue;
          uint8_t& dst = mask[static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(col)];
          // Overlapping glyphs add up and stop at full coverage: 200 + 100 is stored as 255
          // instead of wrapping to 44.
          dst = static_cast<uint8_t>(std::min(255, dst + glyphMask[static_cast<size_t>(gy * gw + gx)]));
        }
      }
    }
    int advance = 0;
    int bearing = 0;
    stbtt_GetGlyphHMetrics(&mImpl->info, glyph, &advance, &bearing);
    x += scale * static_cast<float>(advance);
    previous = glyph;
  }
}

} // namespace igraphics
} // namespace iplug
