/*
 * Rebuilds the editor's look from image files already on disk, to check the artwork without
 * running the plug-in. WritePreview picks one of two fixed scenes and drives a Picture, which owns
 * the cairo surface and context: background first, then each control with its caption, then the
 * mode list and corner, and last the PNG. The order matters because each layer is blended over
 * what is already there.
 */
#include "Preview.h"

#include "ImageStrip.h"
#include "ResourceLayout.h"

#include <cairo.h>

#include <array>
#include <stdexcept>

namespace ambrelune::resources {
namespace {

struct ControlState {
  const char* name;
  int frame;  // 0-based
  const char* caption;
  bool disabled;
};

// Controls are paired with kControls by index, not by name, so both lists must keep the same
// order.
struct Scene {
  std::array<ControlState, 6> controls;
  double balance;  // 0..1
  int outputMode;
};

// Frames follow the strips: 50 of 0..100 is a knob's centre. The balance track has a single frame,
// so its position comes from the separate balance value.
const Scene kDefaultScene{{{{"bypass", 0, nullptr, false},
                             {"spread", 0, "Power", false},
                             {"ring suppress", 1, "On", false},
                             {"center/side mix", 50, "50.0 %", false},
                             {"balance", 0, "50.0 %L - 50.0 %R", false},
                             {"output trim", 50, "0.0 dB", false}}},
                          0.5,
                          0};

const Scene kOppositeScene{{{{"bypass", 1, nullptr, false},
                              {"spread", 1, "Linear", false},
                              {"ring suppress", 0, "Off", false},
                              {"center/side mix", 100, "100.0 %", true},
                              {"balance", 0, "100.0 %L - 0.0 %R", true},
                              {"output trim", 0, "-6.0 dB", true}}},
                           0.0,
                           2};

const char* const kOutputModes[] = {"Adjustable", "Middle/Center", "Stereo Sides",
                                    "Left Side",  "Right Side",    "Power Mono"};

// Keeps a reference to the font, which must outlive the picture. Its methods draw in points; the
// context's scale turns them into pixels.
class Picture {
public:
  Picture(const std::string& dir, const FontFace& font, int scale) : mDir(dir), mFont(font) {
    mSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kEditorWidth * scale, kEditorHeight * scale);
    mCr = cairo_create(mSurface);
    cairo_scale(mCr, scale, scale);
  }
  ~Picture() {
    cairo_destroy(mCr);
    cairo_surface_destroy(mSurface);
  }

  // Frame `frame` of an image with its top-left corner at (x, y), at an opacity.
  void Frame(const ImageSpec& image, int frame, double x, double y, double opacity) {
    const std::string path = mDir + "/" + image.file;
    cairo_surface_t* strip = cairo_image_surface_create_from_png(path.c_str());
    // On failure cairo returns an error surface rather than null, so the status has to be asked,
    // and that surface is released like any other.
    if (cairo_surface_status(strip) != CAIRO_STATUS_SUCCESS) {
      cairo_surface_destroy(strip);
      throw std::runtime_error("cannot read " + path);
    }
    cairo_save(mCr);
    cairo_rectangle(mCr, x, y, image.frameWidth, image.frameHeight);
    cairo_clip(mCr);
    // Shifts the whole strip up until the wanted frame meets the clip: frame 50 of an 88-point
    // strip at y = 11 puts the strip's top at -4389. Without the clip the neighbouring frames
    // would show as well.
    cairo_set_source_surface(mCr, strip, x, y - double(frame) * image.frameHeight);
    cairo_paint_with_alpha(mCr, opacity);
    cairo_restore(mCr);
    cairo_surface_destroy(strip);
  }

  // Text sized as the kit sizes it (17 points from ascender to descender), placed by alignment.
  void Text(const char* text, const Rect& r, double red, double green, double blue, bool left, bool bottom) {
    const double em = mFont.EmSizeForLineHeight(kCaptionFontSize);
    const TextRun run = mFont.Layout(text, em);
    const double x = left ? r.left : (r.left + r.right - run.width) / 2;
    // Finds the top of the 17-point line; adding the ascender below turns it into the baseline
    // that Fill expects.
    const double lineTop = bottom ? r.bottom - kCaptionFontSize : (r.top + r.bottom - kCaptionFontSize) / 2;
    cairo_set_source_rgb(mCr, red, green, blue);
    mFont.Fill(mCr, run, x, lineTop + mFont.Ascender() * em);
  }

  void Caption(const ControlSpec& c, const char* text) {
    const Rect b = c.Bounds();
    cairo_save(mCr);
    cairo_rectangle(mCr, b.left - 0.75, b.top - 0.75, b.right - b.left + 1.5, b.bottom - b.top + 1.5);
    cairo_clip(mCr);
    // The line's foot lies 4 points below the control. For the balance control, which ends at 154,
    // the line covers 141 to 158, while the clip cuts it at 154.75.
    Text(text, {b.left, b.bottom - kCaptionStrip, b.right, b.bottom + 4}, 1, 0, 0, false, true);
    cairo_restore(mCr);
  }

  void OutputModeList(int selected) {
    const Rect& r = kOutputModeRect;
    // The 116-point list gives rows of about 19.33 points, kept fractional so that six of them
    // fill it exactly.
    const float rowHeight = (r.bottom - r.top) / 6;
    for (int i = 0; i < 6; ++i) {
      const float top = r.top + i * rowHeight;
      const double grey = i == selected ? 1.0 : 127 / 255.0;
      // A 12-point box centred 9 points from the left edge, which leaves 3 points before the text
      // at 18.
      cairo_rectangle(mCr, r.left + 9 - 6, top + rowHeight / 2 - 6, 12, 12);
      cairo_set_source_rgb(mCr, grey, grey, grey);
      cairo_fill_preserve(mCr);
      cairo_set_source_rgb(mCr, 127 / 255.0, 127 / 255.0, 127 / 255.0);
      cairo_set_line_width(mCr, 1);
      cairo_stroke(mCr);
      cairo_save(mCr);
      cairo_rectangle(mCr, r.left + 18, top, r.right - r.left - 18, rowHeight);
      cairo_clip(mCr);
      Text(kOutputModes[i], {r.left + 18, top, r.right, top + rowHeight}, grey, grey, grey, true, false);
      cairo_restore(mCr);
    }
  }

  void CornerResizer() {
    const double s = kCornerResizerSize;
    cairo_move_to(mCr, kEditorWidth, kEditorHeight - s);
    cairo_line_to(mCr, kEditorWidth, kEditorHeight);
    cairo_line_to(mCr, kEditorWidth - s, kEditorHeight);
    cairo_close_path(mCr);
    cairo_set_source_rgb(mCr, 127 / 255.0, 127 / 255.0, 127 / 255.0);
    cairo_fill(mCr);
  }

  void Write(const std::string& path) {
    const cairo_status_t status = cairo_surface_write_to_png(mSurface, path.c_str());
    if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot write " + path);
  }

private:
  std::string mDir;
  const FontFace& mFont;
  cairo_surface_t* mSurface = nullptr;
  cairo_t* mCr = nullptr;
};

}  // namespace

void WritePreview(const std::string& dir, const FontFace& font, PreviewState state, int scale,
                  const std::string& path) {
  const Scene& scene = state == PreviewState::kDefaults ? kDefaultScene : kOppositeScene;
  Picture picture(dir, font, scale);
  picture.Frame(kBackground, 0, 0, 0, 1.0);
  for (std::size_t i = 0; i < kControls.size(); ++i) {
    const ControlSpec& c = kControls[i];
    const ControlState& s = scene.controls[i];
    // Dimming applies to the images only; captions are drawn at full strength.
    const double opacity = s.disabled ? 0.25 : 1.0;
    picture.Frame(c.image, s.frame, c.left, c.top, opacity);
    // Compares pointers, not text. It works because the control's ImageSpec is a copy of
    // kSliderBkg and so carries the same pointer.
    if (c.image.file == kSliderBkg.file) {
      // The handle's left edge travels 168 - 14 = 154 points. At balance 0.5 it stands at 8 + 77 =
      // 85, which puts its centre at 92, the middle of the track.
      const double travel = kSliderBkg.frameWidth - kSlider.frameWidth;
      picture.Frame(kSlider, 0, c.left + travel * scene.balance, c.top, opacity);
    }
    if (s.caption) picture.Caption(c, s.caption);
  }
  picture.OutputModeList(scene.outputMode);
  picture.CornerResizer();
  picture.Write(path);
}

}  // namespace ambrelune::resources
