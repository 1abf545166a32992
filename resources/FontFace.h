#pragma once
// A TrueType font opened with FreeType for drawing and measuring text with cairo.

#include <cairo.h>

#include <string>

namespace ambrelune::resources {

class FontFace {
public:
  explicit FontFace(const std::string& path);  // throws std::runtime_error when the file is no font
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  // Selects the font on cr at an em size of `size` points.
  void Select(cairo_t* cr, double size) const;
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
