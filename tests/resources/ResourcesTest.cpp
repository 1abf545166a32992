// The editor's images and font as they lie in the bundle: sizes and frame counts, the layout they make,
// the room left for captions, and the order and meaning of the frames.

#include "ResourceLayout.h"

#include <stb_image.h>
#include <stb_truetype.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

// The background's lettering as it lies in the art, against the font: each letter's ink is found in the
// image and set beside the same letter rasterised by stb_truetype where the font's advances, kerning and
// the tracking place it. Letters moved to whole pixels one by one are off by up to half a pixel each,
// so neighbours' spacing errs by up to a pixel; one run laid out at fractional advances errs by little.
class BackgroundLettering : public ResourceFont {
protected:
  struct Letter {
    int glyph;
    float pen;                 // pixels, from the image's left edge
    float inkLeft, inkRight;   // the outline's extent, pixels
    float inkAbove, inkBelow;  // the outline's extent above and below the baseline, pixels
  };

  // Pixels around a line of lettering, with the coverage of each in a row-major grid.
  struct Region {
    int left, top, width, height, baseline;
    std::size_t At(int x, int y) const { return std::size_t(y) * width + x; }
  };

  // The letters with ink, placed as the layout table says, in pixels at `scale`.
  std::vector<Letter> Place(const Lettering& l, int scale) const {
    const float em = stbtt_ScaleForMappingEmToPixels(&mFont, l.size * scale);
    std::vector<Letter> letters;
    float pen = 0.f;
    int previous = 0;
    for (const char* c = l.text; *c; ++c) {
      const int glyph = stbtt_FindGlyphIndex(&mFont, *c);
      if (previous) pen += stbtt_GetGlyphKernAdvance(&mFont, previous, glyph) * em + l.tracking * scale;
      int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
      if (stbtt_GetGlyphBox(&mFont, glyph, &x0, &y0, &x1, &y1) && x1 > x0)
        letters.push_back({glyph, pen, pen + x0 * em, pen + x1 * em, y1 * em, -y0 * em});
      int advance = 0, bearing = 0;
      stbtt_GetGlyphHMetrics(&mFont, glyph, &advance, &bearing);
      pen += advance * em;
      previous = glyph;
    }
    float start = l.x * scale;
    if (l.align == TextAlign::kCentre) start -= pen / 2;
    if (l.align == TextAlign::kRight) start -= pen;
    for (Letter& letter : letters) {
      letter.pen += start;
      letter.inkLeft += start;
      letter.inkRight += start;
    }
    return letters;
  }

  static Region Around(const std::vector<Letter>& letters, float baseline) {
    float above = 0.f, below = 0.f;
    for (const Letter& letter : letters) {
      above = std::max(above, letter.inkAbove);
      below = std::max(below, letter.inkBelow);
    }
    Region r;
    r.baseline = int(std::lround(baseline));
    r.left = int(std::floor(letters.front().inkLeft)) - 2;
    r.top = r.baseline - int(std::ceil(above)) - 1;
    r.width = int(std::ceil(letters.back().inkRight)) + 2 - r.left;
    r.height = r.baseline + int(std::ceil(below)) + 1 - r.top;
    return r;
  }

  // Every letter at its fractional place, rasterised finer and summed into pixels so that stb_truetype's
  // flattening of curves stays well under a pixel.
  std::vector<float> Ideal(const std::vector<Letter>& letters, float size, const Region& r) const {
    constexpr int kFine = 4;
    const float em = stbtt_ScaleForMappingEmToPixels(&mFont, size * kFine);
    std::vector<float> coverage(std::size_t(r.width) * r.height, 0.f);
    for (const Letter& letter : letters) {
      const int column = int(std::floor(letter.pen * kFine));
      const float shift = letter.pen * kFine - column;
      int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
      stbtt_GetGlyphBitmapBoxSubpixel(&mFont, letter.glyph, em, em, shift, 0, &x0, &y0, &x1, &y1);
      std::vector<unsigned char> bitmap(std::size_t(x1 - x0) * (y1 - y0));
      stbtt_MakeGlyphBitmapSubpixel(&mFont, bitmap.data(), x1 - x0, y1 - y0, x1 - x0, em, em, shift, 0, letter.glyph);
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
          const int ix = int(std::floor(double(column + x) / kFine)) - r.left;
          const int iy = int(std::floor(double(y) / kFine)) + r.baseline - r.top;
          if (ix >= 0 && ix < r.width && iy >= 0 && iy < r.height)
            coverage[r.At(ix, iy)] += bitmap[std::size_t(y - y0) * (x1 - x0) + (x - x0)];
        }
    }
    return coverage;
  }

  // The art's ink: how much lighter than the backdrop a pixel is, the backdrop read left of the text.
  static std::vector<float> Ink(const Image& art, const Region& r) {
    std::vector<float> ink(std::size_t(r.width) * r.height, 0.f);
    if (r.left < 1 || r.top < 0 || r.left + r.width > art.width || r.top + r.height > art.height) {
      ADD_FAILURE() << "the lettering runs off the image";
      return ink;
    }
    auto luminance = [](const Rgba& p) { return 0.299f * p.r + 0.587f * p.g + 0.114f * p.b; };
    for (int y = 0; y < r.height; ++y) {
      const float backdrop = luminance(art.At(r.left - 1, r.top + y));
      for (int x = 0; x < r.width; ++x)
        ink[r.At(x, y)] = std::max(0.f, luminance(art.At(r.left + x, r.top + y)) - backdrop);
    }
    return ink;
  }

  // The centre of the coverage in columns [from, to), in pixels from the region's left edge.
  static float Centre(const std::vector<float>& coverage, const Region& r, int from, int to) {
    double sum = 0, moment = 0;
    for (int y = 0; y < r.height; ++y)
      for (int x = from; x < to; ++x) {
        sum += coverage[r.At(x, y)];
        moment += (x + 0.5) * coverage[r.At(x, y)];
      }
    return sum > 0 ? float(moment / sum) : 0.f;
  }

  // How far each letter's ink centre in the art lies from its ideal one, in pixels. A letter's columns
  // run to half-way to its neighbours' ink, in both images alike.
  std::vector<float> Offsets(const Lettering& l, int scale, const Image& art) const {
    const std::vector<Letter> letters = Place(l, scale);
    const Region r = Around(letters, l.baseline * scale);
    const std::vector<float> ideal = Ideal(letters, l.size * scale, r);
    const std::vector<float> ink = Ink(art, r);
    std::vector<float> offsets;
    int from = 0;
    for (std::size_t i = 0; i < letters.size(); ++i) {
      const int to = i + 1 < letters.size()
                         ? int(std::lround((letters[i].inkRight + letters[i + 1].inkLeft) / 2)) - r.left
                         : r.width;
      offsets.push_back(Centre(ink, r, from, to) - Centre(ideal, r, from, to));
      from = to;
    }
    return offsets;
  }
};

TEST_F(BackgroundLettering, NeighbouringLettersStandAtTheFontsSpacing) {
  for (int scale : {1, 2}) {
    const Image art = Load(kBackground, scale);
    ASSERT_FALSE(art.pixels.empty());
    for (const Lettering& l : kLettering) {
      SCOPED_TRACE(std::string(l.text) + " at " + std::to_string(scale) + "x");
      const std::vector<float> offsets = Offsets(l, scale, art);
      float spacing = 0.f, place = 0.f;
      std::string listed;
      for (std::size_t i = 0; i < offsets.size(); ++i) {
        if (i > 0) spacing = std::max(spacing, std::fabs(offsets[i] - offsets[i - 1]));
        place = std::max(place, std::fabs(offsets[i]));
        listed += " " + std::to_string(offsets[i]);
      }
      EXPECT_LT(spacing, 0.15f) << "each letter's offset in pixels:" << listed;
      // The run as a whole stands where the layout puts it.
      EXPECT_LT(place, 0.25f) << "each letter's offset in pixels:" << listed;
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
