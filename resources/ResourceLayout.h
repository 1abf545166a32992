#pragma once
// Sizes and positions of the editor's images, in points (pixels at scale 1). The editor places each
// control's rectangle at its top-left corner, one frame of its image in size; captions are written into
// the bottom kCaptionStrip points of that rectangle, so the captioned images keep that strip clear.

#include <array>
#include <stdexcept>
#include <string_view>

namespace ambrelune::resources {

inline constexpr int kEditorWidth = 363;
inline constexpr int kEditorHeight = 231;
inline constexpr int kCaptionStrip = 18;
inline constexpr float kCaptionFontSize = 17.0f;
inline constexpr int kCornerResizerSize = 17;

struct ImageSpec {
  const char* file;
  int frames;       // a vertical strip when more than one
  int frameWidth;   // points
  int frameHeight;  // points
};

inline constexpr ImageSpec kBackground{"Background.png", 1, kEditorWidth, kEditorHeight};
inline constexpr ImageSpec kBypassBtn{"BypassBtn.png", 2, 32, 32};
inline constexpr ImageSpec kAlgoBtn{"AlgoBtn.png", 2, 54, 34};
inline constexpr ImageSpec kRingGateBtn{"RingGateBtn.png", 2, 54, 34};
inline constexpr ImageSpec kMidSideKnob{"MidSideKnob.png", 101, 80, 88};
inline constexpr ImageSpec kSlider{"Slider.png", 1, 14, 28};
inline constexpr ImageSpec kSliderBkg{"SliderBkg.png", 1, 168, 46};
inline constexpr ImageSpec kTrimKnob{"TrimKnob.png", 101, 58, 96};

// The trim knob's frames leave this much room at the top for the background's label.
inline constexpr int kTrimKnobHeadroom = 14;

inline constexpr std::array<ImageSpec, 8> kImages{kBackground, kBypassBtn, kAlgoBtn, kRingGateBtn,
                                                  kMidSideKnob, kSlider, kSliderBkg, kTrimKnob};

// The slider's handle travels over the whole track image; the editor's slider target is this long.
inline constexpr float kSliderLength = 175.0f;

struct Rect {
  float left, top, right, bottom;
};

// A control drawn from one of the images, with the widest captions it can show.
struct ControlSpec {
  const char* name;
  ImageSpec image;
  float left;
  float top;
  std::array<const char*, 4> captions;  // empty entries are unused

  Rect Bounds() const {
    return {left, top, left + image.frameWidth, top + image.frameHeight};
  }
  bool Captioned() const { return captions[0] != nullptr; }
};

inline constexpr std::array<ControlSpec, 6> kControls{{
    {"bypass", kBypassBtn, 312, 194, {}},
    {"spread", kAlgoBtn, 180, 50, {"Linear", "Power"}},
    {"ring suppress", kRingGateBtn, 246, 194, {"On", "Off"}},
    {"center/side mix", kMidSideKnob, 52, 11, {"100.0 %", "50.0 %", "88.8 %", "0.0 %"}},
    {"balance", kSliderBkg, 8, 108,
     {"100.0 %L - 0.0 %R", "50.0 %L - 50.0 %R", "44.4 %L - 55.6 %R", "0.0 %L - 100.0 %R"}},
    {"output trim", kTrimKnob, 176, 97, {"-6.0 dB", "-4.4 dB", "6.0 dB", "0.0 dB"}},
}};

// The output-mode list, drawn by the kit over a plain panel of the background.
inline constexpr Rect kOutputModeRect{234, 38, 352, 154};

constexpr const ControlSpec& ControlNamed(std::string_view name) {
  for (const ControlSpec& c : kControls)
    if (name == c.name) return c;
  throw std::out_of_range("no control named so");  // in a constant expression: a compile-time error
}

constexpr float CentreX(const ControlSpec& c) { return c.left + c.image.frameWidth / 2.0f; }

enum class TextAlign { kLeft, kCentre, kRight };
enum class TextTone { kLabel, kTitle, kTagline };

// A line of the background's lettering: laid out as one run of Poppins Medium at an em size of `size`
// points with `tracking` points between letters, placed by its baseline and aligned on x.
struct Lettering {
  const char* text;
  float x;
  float baseline;
  TextAlign align;
  float size;
  float tracking;
  TextTone tone;
};

inline constexpr float kLabelSize = 7.0f;
inline constexpr float kLabelTracking = 0.9f;

inline constexpr std::array<Lettering, 10> kLettering{{
    // The heading of the panel behind the output-mode list.
    {"OUTPUT MODE", (kOutputModeRect.left + kOutputModeRect.right) / 2, kOutputModeRect.top - 8, TextAlign::kCentre,
     kLabelSize, kLabelTracking, TextTone::kLabel},
    // The mix knob runs from the sides alone to the centre alone.
    {"SIDE", CentreX(ControlNamed("center/side mix")) - 24, ControlNamed("center/side mix").top + 67,
     TextAlign::kRight, kLabelSize, kLabelTracking, TextTone::kLabel},
    {"CENTER", CentreX(ControlNamed("center/side mix")) + 24, ControlNamed("center/side mix").top + 67,
     TextAlign::kLeft, kLabelSize, kLabelTracking, TextTone::kLabel},
    {"BALANCE", ControlNamed("balance").left + 2, ControlNamed("balance").top - 4, TextAlign::kLeft, kLabelSize,
     kLabelTracking, TextTone::kLabel},
    {"SPREAD", CentreX(ControlNamed("spread")), ControlNamed("spread").top - 5, TextAlign::kCentre, kLabelSize,
     kLabelTracking, TextTone::kLabel},
    {"TRIM", CentreX(ControlNamed("output trim")), ControlNamed("output trim").top + kTrimKnobHeadroom - 4,
     TextAlign::kCentre, kLabelSize, kLabelTracking, TextTone::kLabel},
    {"RING SUPPRESS", CentreX(ControlNamed("ring suppress")), ControlNamed("ring suppress").top - 5,
     TextAlign::kCentre, kLabelSize, kLabelTracking, TextTone::kLabel},
    {"BYPASS", CentreX(ControlNamed("bypass")), ControlNamed("ring suppress").top - 5, TextAlign::kCentre,
     kLabelSize, kLabelTracking, TextTone::kLabel},
    // The product's name, bottom left.
    {"Ambrelune", 19, 200, TextAlign::kLeft, 22, 0.4f, TextTone::kTitle},
    {"CENTER / SIDE EXTRACTOR", 20, 212, TextAlign::kLeft, 6.5f, 1.4f, TextTone::kTagline},
}};

}  // namespace ambrelune::resources
