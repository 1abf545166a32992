// The editor's images and font as they lie in the bundle: sizes and frame counts, the layout they make,
// the room left for captions, and the order and meaning of the frames.

#include "ResourceLayout.h"

#include <stb_image.h>
#include <stb_truetype.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace ambrelune::resources;

const std::string kDir = AMBRELUNE_RESOURCES_DIR;

std::string FileAtScale(const char* file, int scale) {
  std::string name(file);
  return scale == 1 ? name : name.insert(name.rfind('.'), "@" + std::to_string(scale) + "x");
}

struct Rgba {
  std::uint8_t r, g, b, a;
};

struct Image {
  int width = 0, height = 0;
  std::vector<Rgba> pixels;
  const Rgba& At(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
};

Image Load(const ImageSpec& spec, int scale = 1) {
  Image image;
  int channels = 0;
  const std::string path = kDir + "/" + FileAtScale(spec.file, scale);
  std::unique_ptr<unsigned char, void (*)(void*)> data(
      stbi_load(path.c_str(), &image.width, &image.height, &channels, 4), stbi_image_free);
  if (!data) {
    ADD_FAILURE() << "cannot read " << path;
    return {};
  }
  const auto* first = reinterpret_cast<const Rgba*>(data.get());
  image.pixels.assign(first, first + std::size_t(image.width) * image.height);
  return image;
}

std::vector<unsigned char> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool Inside(const Rect& inner, const Rect& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

// The value arc and the lit switches are red; nothing else in the artwork is.
bool IsAccent(const Rgba& p) { return p.a > 128 && p.r > 150 && p.g < 90 && p.b < 90; }

struct AccentCount {
  int left = 0, right = 0;
  int Total() const { return left + right; }
};

// Red pixels of one frame left and right of its vertical centre line.
AccentCount CountAccent(const Image& strip, const ImageSpec& spec, int frame) {
  AccentCount count;
  const int frameHeight = strip.height / spec.frames;
  for (int y = frame * frameHeight; y < (frame + 1) * frameHeight; ++y)
    for (int x = 0; x < strip.width; ++x)
      if (IsAccent(strip.At(x, y))) (2 * x < strip.width ? count.left : count.right)++;
  return count;
}

TEST(ResourceImages, EveryImageHasItsFramesAtBothScales) {
  for (const ImageSpec& spec : kImages) {
    for (int scale : {1, 2}) {
      SCOPED_TRACE(FileAtScale(spec.file, scale));
      const Image image = Load(spec, scale);
      EXPECT_EQ(image.width, spec.frameWidth * scale);
      EXPECT_EQ(image.height, spec.frameHeight * spec.frames * scale);
    }
  }
  EXPECT_EQ(kBackground.frameWidth, kEditorWidth);
  EXPECT_EQ(kBackground.frameHeight, kEditorHeight);
}

TEST(ResourceLayout, ControlsLieInsideTheEditorApartFromEachOtherAndTheCornerHandle) {
  const Rect editor{0, 0, kEditorWidth, kEditorHeight};
  const Rect corner{kEditorWidth - kCornerResizerSize, kEditorHeight - kCornerResizerSize, kEditorWidth,
                    kEditorHeight};
  for (std::size_t i = 0; i < kControls.size(); ++i) {
    SCOPED_TRACE(kControls[i].name);
    const Rect a = kControls[i].Bounds();
    EXPECT_TRUE(Inside(a, editor));
    EXPECT_FALSE(Overlap(a, corner));
    EXPECT_FALSE(Overlap(a, kOutputModeRect));
    for (std::size_t j = i + 1; j < kControls.size(); ++j)
      EXPECT_FALSE(Overlap(a, kControls[j].Bounds())) << "overlaps " << kControls[j].name;
  }
}

TEST(ResourceLayout, SliderHandleTravelsTheTrackAndLeavesTheCaptionStrip) {
  const ControlSpec& slider = kControls[4];
  ASSERT_STREQ(slider.image.file, kSliderBkg.file);
  EXPECT_LT(kSlider.frameWidth, kSliderBkg.frameWidth);
  EXPECT_LE(kSlider.frameHeight, kSliderBkg.frameHeight - kCaptionStrip);
  // The slider takes the mouse over its full length from its left edge. Where that reaches past the
  // track image it must lie under the trim knob, which is drawn after the slider and so takes the click.
  EXPECT_LE(kSliderBkg.frameWidth, kSliderLength);
  const Rect beyondTrack{slider.left + kSliderBkg.frameWidth, slider.top, slider.left + kSliderLength,
                         slider.top + kSlider.frameHeight};
  const ControlSpec& trim = kControls[5];
  ASSERT_STREQ(trim.image.file, kTrimKnob.file);
  EXPECT_TRUE(Inside(beyondTrack, trim.Bounds()));
}

TEST(ResourceImages, CaptionedImagesKeepTheirBottomStripClear) {
  for (const ControlSpec& control : kControls) {
    if (!control.Captioned()) continue;
    for (int scale : {1, 2}) {
      SCOPED_TRACE(FileAtScale(control.image.file, scale));
      const Image strip = Load(control.image, scale);
      const int frameHeight = control.image.frameHeight * scale;
      int covered = 0;
      for (int frame = 0; frame < control.image.frames; ++frame)
        for (int y = (frame + 1) * frameHeight - kCaptionStrip * scale; y < (frame + 1) * frameHeight; ++y)
          for (int x = 0; x < strip.width; ++x) covered += strip.At(x, y).a != 0;
      EXPECT_EQ(covered, 0);
    }
  }
}

class ResourceFont : public ::testing::Test {
protected:
  void SetUp() override {
    mData = ReadFile(kDir + "/Poppins-Medium.ttf");
    ASSERT_FALSE(mData.empty());
    ASSERT_TRUE(stbtt_InitFont(&mFont, mData.data(), stbtt_GetFontOffsetForIndex(mData.data(), 0)));
  }

  // Width in points at the caption size, the font sized from ascender to descender as the kit does.
  float Width(const char* text) const {
    const float scale = stbtt_ScaleForPixelHeight(&mFont, kCaptionFontSize);
    int width = 0;
    for (const char* c = text; *c; ++c) {
      int advance = 0, bearing = 0;
      stbtt_GetCodepointHMetrics(&mFont, *c, &advance, &bearing);
      width += advance + (c[1] ? stbtt_GetCodepointKernAdvance(&mFont, c[0], c[1]) : 0);
    }
    return width * scale;
  }

  // A name record of the font (1 family, 2 style) as ASCII.
  std::string Name(int id) const {
    int length = 0;
    const char* utf16 = stbtt_GetFontNameString(&mFont, &length, STBTT_PLATFORM_ID_MICROSOFT,
                                                STBTT_MS_EID_UNICODE_BMP, STBTT_MS_LANG_ENGLISH, id);
    std::string name;
    for (int i = 1; utf16 && i < length; i += 2) name += utf16[i];
    return name;
  }

  std::vector<unsigned char> mData;
  stbtt_fontinfo mFont{};
};

TEST_F(ResourceFont, IsPoppinsMediumWithItsLicence) {
  EXPECT_EQ(Name(1), "Poppins Medium");
  const std::vector<unsigned char> licence = ReadFile(kDir + "/Poppins-OFL.txt");
  const std::string text(licence.begin(), licence.end());
  EXPECT_NE(text.find("SIL OPEN FONT LICENSE Version 1.1"), std::string::npos);
}

TEST_F(ResourceFont, WidestCaptionsFitTheirControls) {
  for (const ControlSpec& control : kControls) {
    for (const char* caption : control.captions) {
      if (!caption) continue;
      EXPECT_LE(Width(caption), control.image.frameWidth) << control.name << ": " << caption;
    }
  }
}

TEST(ResourceImages, KnobFramesSweepFromMinimumOnTheLeftToMaximumOnTheRight) {
  for (const ImageSpec& spec : {kMidSideKnob, kTrimKnob}) {
    SCOPED_TRACE(spec.file);
    const Image strip = Load(spec);
    ASSERT_EQ(spec.frames, 101);
    const AccentCount minimum = CountAccent(strip, spec, 0);
    const AccentCount middle = CountAccent(strip, spec, 50);
    const AccentCount maximum = CountAccent(strip, spec, 100);
    EXPECT_GT(minimum.left, 10 * minimum.right);
    EXPECT_GT(maximum.right, 10 * maximum.left);
    EXPECT_LT(middle.Total(), minimum.Total() / 10);
    // The arc grows steadily from the middle towards either end.
    for (int frame = 55; frame <= 100; frame += 5)
      EXPECT_GT(CountAccent(strip, spec, frame).right, CountAccent(strip, spec, frame - 5).right) << frame;
    for (int frame = 45; frame >= 0; frame -= 5)
      EXPECT_GT(CountAccent(strip, spec, frame).left, CountAccent(strip, spec, frame + 5).left) << frame;
  }
}

TEST(ResourceImages, NeighbouringKnobFramesDiffer) {
  for (const ImageSpec& spec : {kMidSideKnob, kTrimKnob}) {
    const Image strip = Load(spec);
    const std::size_t frameSize = std::size_t(strip.width) * (strip.height / spec.frames);
    for (int frame = 1; frame < spec.frames; ++frame) {
      const auto* previous = &strip.pixels[(frame - 1) * frameSize];
      const auto* current = &strip.pixels[frame * frameSize];
      bool differs = false;
      for (std::size_t i = 0; i < frameSize && !differs; ++i)
        differs = previous[i].r != current[i].r || previous[i].g != current[i].g || previous[i].a != current[i].a;
      EXPECT_TRUE(differs) << spec.file << " frames " << frame << " and " << frame + 1;
    }
  }
}

TEST(ResourceImages, SwitchesAreOffInTheFirstFrameAndLitInTheSecond) {
  for (const ImageSpec& spec : {kBypassBtn, kAlgoBtn, kRingGateBtn}) {
    SCOPED_TRACE(spec.file);
    const Image strip = Load(spec);
    ASSERT_EQ(spec.frames, 2);
    EXPECT_EQ(CountAccent(strip, spec, 0).Total(), 0);
    EXPECT_GT(CountAccent(strip, spec, 1).Total(), 40);
  }
}

}  // namespace
