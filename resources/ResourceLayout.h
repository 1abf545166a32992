#pragma once
// Sizes and positions of the editor's images, in points (pixels at scale 1). The editor places each
// control's rectangle at its top-left corner, one frame of its image in size; captions are written into
// the bottom kCaptionStrip points of that rectangle, so the captioned images keep that strip clear.

#include <array>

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

}  // namespace ambrelune::resources
