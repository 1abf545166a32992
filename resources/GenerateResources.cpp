// Draws the editor's images into a folder, at 1x and 2x.
//   ambrelune_resgen <output dir> <font file>
//   ambrelune_resgen <image dir> <font file> --preview <png> [defaults|opposite]
// The second form composes the images already in <image dir> into a picture of the editor.

#include "Artwork.h"
#include "FontFace.h"
#include "ImageStrip.h"
#include "Preview.h"
#include "ResourceLayout.h"

#include <cairo.h>

#include <cstdio>
#include <exception>
#include <string>

using namespace ambrelune::resources;

namespace {

void WriteImages(const std::string& dir, const FontFace& font) {
  // The returned drawer keeps a reference to the image, so it may only be given specs that outlive
  // it, such as the layout's constants. Dividing by frames - 1 makes the last frame exactly 1: of
  // 101 frames, frame 50 is 0.5.
  auto knob = [](const ImageSpec& image, double headroom) {
    return [&image, headroom](cairo_t* cr, int f) { DrawKnob(cr, image, f / double(image.frames - 1), headroom); };
  };
  for (int scale : {1, 2}) {
    WriteStrip(dir, kBackground, scale, [&](cairo_t* cr, int) { DrawBackground(cr, font); });
    // Frame 1 is the on state in the two-frame strips; the preview's scenes rely on the same
    // numbering.
    WriteStrip(dir, kBypassBtn, scale, [](cairo_t* cr, int f) { DrawBypassButton(cr, kBypassBtn, f == 1); });
    WriteStrip(dir, kAlgoBtn, scale, [](cairo_t* cr, int f) { DrawToggle(cr, kAlgoBtn, f == 1); });
    WriteStrip(dir, kRingGateBtn, scale, [](cairo_t* cr, int f) { DrawToggle(cr, kRingGateBtn, f == 1); });
    WriteStrip(dir, kMidSideKnob, scale, knob(kMidSideKnob, 0));
    WriteStrip(dir, kTrimKnob, scale, knob(kTrimKnob, kTrimKnobHeadroom));
    WriteStrip(dir, kSlider, scale, [](cairo_t* cr, int) { DrawSliderHandle(cr, kSlider); });
    WriteStrip(dir, kSliderBkg, scale, [](cairo_t* cr, int) { DrawSliderTrack(cr, kSliderBkg, kSlider); });
  }
}

}  // namespace

int main(int argc, char** argv) {
  // The count is tested first, so argv[3] and argv[4] are read only when present. Five or six
  // arguments in all are accepted; a sixth other than "opposite" means the defaults.
  const bool preview = argc >= 5 && std::string(argv[3]) == "--preview";
  if (argc != 3 && !(preview && argc <= 6)) {
    std::fprintf(stderr, "usage: %s <dir> <font.ttf> [--preview <png> [defaults|opposite]]\n", argv[0]);
    return 2;
  }
  try {
    {
      // The inner scope destroys the font before cairo's static data is reset below, which cairo
      // allows only once none of its objects are in use.
      const FontFace font(argv[2]);
      if (preview) {
        const bool opposite = argc == 6 && std::string(argv[5]) == "opposite";
        WritePreview(argv[1], font, opposite ? PreviewState::kOpposite : PreviewState::kDefaults, 2, argv[4]);
      } else {
        WriteImages(argv[1], font);
      }
    }
    cairo_debug_reset_static_data();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
    return 1;
  }
  return 0;
}
