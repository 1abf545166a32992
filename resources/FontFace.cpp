/*
 * Opens a font with FreeType and hands it to cairo, which then owns the FreeType face. Layout
 * works without a drawing context and turns text into positioned glyphs in points; Fill later
 * paints such a run as outlines on a context. Both use the same unhinted options, so measured
 * widths agree with what is drawn at any scale.
 */
#include "FontFace.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <stdexcept>

namespace ambrelune::resources {
namespace {

// One FreeType library for the process; cairo releases each face through its user data.
FT_Library Library() {
  // Initialised on first use. If the start throws, the static stays uninitialised and the next
  // call tries again.
  static FT_Library library = [] {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) throw std::runtime_error("FreeType cannot start");
    return lib;
  }();
  return library;
}

// cairo identifies user data by the key's address, so the content doesn't matter.
const cairo_user_data_key_t kFaceKey{};

// Unhinted outlines and advances: the text keeps the design's proportions at every scale.
cairo_font_options_t* UnhintedOptions() {
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  return options;
}

}  // namespace

FontFace::FontFace(const std::string& path) {
  FT_Face face = nullptr;
  if (FT_New_Face(Library(), path.c_str(), 0, &face) != 0) throw std::runtime_error("cannot open font " + path);
  mAscender = double(face->ascender) / face->units_per_EM;
  mDescender = double(face->descender) / face->units_per_EM;
  mFace = cairo_ft_font_face_create_for_ft_face(face, 0);
  // Runs when cairo drops its last reference to the face, which may be after the FontFace is gone,
  // as contexts and scaled fonts hold references too.
  auto done = [](void* f) { FT_Done_Face(static_cast<FT_Face>(f)); };
  if (cairo_font_face_set_user_data(mFace, &kFaceKey, face, done) != CAIRO_STATUS_SUCCESS) {
    // The callback wasn't attached, so the FreeType face must be released by hand, after the cairo
    // face that uses it.
    cairo_font_face_destroy(mFace);
    FT_Done_Face(face);
    throw std::runtime_error("cairo cannot hold font " + path);
  }
}

FontFace::~FontFace() { cairo_font_face_destroy(mFace); }

void FontFace::Select(cairo_t* cr, double size) const {
  cairo_set_font_face(cr, mFace);
  cairo_set_font_size(cr, size);
  cairo_font_options_t* options = UnhintedOptions();
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
}

TextRun FontFace::Layout(const std::string& text, double size, double tracking) const {
  cairo_matrix_t em, device;
  cairo_matrix_init_scale(&em, size, size);
  // An identity device matrix keeps positions and widths in points, whatever scale the run is
  // drawn at.
  cairo_matrix_init_identity(&device);
  cairo_font_options_t* options = UnhintedOptions();
  cairo_scaled_font_t* font = cairo_scaled_font_create(mFace, &em, &device, options);
  cairo_font_options_destroy(options);
  cairo_glyph_t* glyphs = nullptr;
  int count = 0;
  if (cairo_scaled_font_text_to_glyphs(font, 0, 0, text.data(), int(text.size()), &glyphs, &count, nullptr, nullptr,
                                       nullptr) != CAIRO_STATUS_SUCCESS) {
    cairo_scaled_font_destroy(font);
    throw std::runtime_error("cannot lay out \"" + text + "\"");
  }
  TextRun run;
  run.size = size;
  run.glyphs.assign(glyphs, glyphs + count);
  cairo_glyph_free(glyphs);
  // Glyph i moves by i times the tracking. Four glyphs at 0.9 shift by 0, 0.9, 1.8 and 2.7, so the
  // width grows by three gaps, not four; the max keeps an empty run at zero.
  for (int i = 0; i < count; ++i) run.glyphs[i].x += tracking * i;
  cairo_text_extents_t extents;
  cairo_scaled_font_text_extents(font, text.c_str(), &extents);
  cairo_scaled_font_destroy(font);
  run.width = extents.x_advance + tracking * std::max(0, count - 1);
  return run;
}

// Restoring brings back the caller's font and origin, but not its path, which cairo_save doesn't
// cover.
void FontFace::Fill(cairo_t* cr, const TextRun& run, double x, double baseline) const {
  cairo_save(cr);
  Select(cr, run.size);
  cairo_translate(cr, x, baseline);
  cairo_new_path(cr);
  cairo_glyph_path(cr, run.glyphs.data(), int(run.glyphs.size()));
  cairo_fill(cr);
  cairo_restore(cr);
}

// The descender is negative, so subtracting it adds its depth: with 1.0 and -0.25, a line height
// of 17 gives an em of 13.6.
double FontFace::EmSizeForLineHeight(double lineHeight) const { return lineHeight / (mAscender - mDescender); }

}  // namespace ambrelune::resources
