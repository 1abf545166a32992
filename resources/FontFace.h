#pragma once
// A TrueType font opened with FreeType for laying out, drawing and measuring text with cairo.

#include <cairo.h>

#include <string>
#include <vector>

namespace ambrelune::resources {

// One line of text laid out at the font's fractional advances, its origin at the start of the baseline.
struct TextRun {
  std::vector<cairo_glyph_t> glyphs;
  double size = 0.0;   // em size in points
  double width = 0.0;  // from the origin to the last glyph's advance
};

class FontFace {
public:
  explicit FontFace(const std::string& path);  // throws std::runtime_error when the file is no font
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  // Selects the font on cr at an em size of `size` points, unhinted.
  void Select(cairo_t* cr, double size) const;
  // Lays text out as one run at an em size of `size` points, `tracking` points added between letters.
  TextRun Layout(const std::string& text, double size, double tracking = 0.0) const;
  // Fills the run's outlines with cr's source, its origin at (x, baseline): each glyph keeps its
  // fractional place instead of being moved onto the pixel grid.
  void Fill(cairo_t* cr, const TextRun& run, double x, double baseline) const;
  // The em size at which the font's ascender-to-descender height is `lineHeight`, the way the kit
  // sizes its text.
  double EmSizeForLineHeight(double lineHeight) const;
  // Ascender and descender (negative) as fractions of the em.
  double Ascender() const { return mAscender; }
  double Descender() const { return mDescender; }

private:
  cairo_font_face_t* mFace = nullptr;
  double mAscender = 0.0;
  double mDescender = 0.0;
};

}  // namespace ambrelune::resources
