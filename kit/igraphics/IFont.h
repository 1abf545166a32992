#pragma once
// A TrueType font read with stb_truetype: measures strings and rasterises them into
// an 8-bit coverage mask, the way DrawText paints glyphs.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace iplug
{
namespace igraphics
{

class IFont
{
public:
  // nullptr when the file cannot be read or holds no font.
  static std::unique_ptr<IFont> LoadFile(const std::string& path);
  ~IFont();
  IFont(const IFont&) = delete;
  IFont& operator=(const IFont&) = delete;

  // Metrics for a font height (ascender to descender) in pixels.
  float Ascent(float height) const;
  float Descent(float height) const; // negative: below the baseline
  // Advance width of a UTF-8 string, kerning included.
  float Measure(const char* utf8, float height) const;

  // Coverage of the string with its baseline at y = baseline and its origin at x = originX,
  // in a width x height mask (one byte a pixel, row stride = width). Adds to what is there.
  void Rasterise(const char* utf8, float height, float originX, float baseline, std::vector<uint8_t>& mask,
                 int width, int maskHeight) const;

private:
  IFont();
  struct Impl;
  std::unique_ptr<Impl> mImpl;
};

} // namespace igraphics
} // namespace iplug
