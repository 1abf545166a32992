// The captioned switches: frame and caption by value, rectangles, clicks, disabled drawing.
#include <cmath>
#include <limits>

#include "EditorTestSupport.h"

namespace editortest
{
namespace
{

using SwitchTest = EditorTest;

// A point inside the "Spread" switch, 27 right of and 17 below its top-left corner at 180, 50.
constexpr float kSpreadX = 207.f;
constexpr float kSpreadY = 67.f;

TEST_F(SwitchTest, FrameIsTheNearerOneAndOnlyExactlyOneReadsLinearOrOn)
{
  Open();
  EXPECT_STREQ(Spread().GetCaption(), "Power"); // the defaults
  EXPECT_STREQ(RingSuppress().GetCaption(), "On");

  const IBitmap strip = G().LoadBitmap(WriteFrameStrip(30, 30, 2).c_str(), 2);
  auto* algo = new IAlgoControl(IRECT(10, 160, 40, 190), strip, kSpread, Spread().GetText());
  auto* ring = new IRingGateControl(IRECT(50, 160, 80, 190), strip, kRingSuppress, Spread().GetText());
  G().AttachControl(algo);
  G().AttachControl(ring);
  struct Case
  {
    double value;
    int frame;
    bool on;
  };
  // With two frames the switch-over is at 0.5, so 0.4999 still shows frame 1. The caption is
  // stricter: 0.9999 shows frame 2 yet reads as off, and NaN falls back to frame 1 and off.
  const Case cases[] = {
    {0., 1, false},    {0.4999, 1, false}, {0.5, 2, false},
    {0.9999, 2, false}, {1., 2, true},     {std::numeric_limits<double>::quiet_NaN(), 1, false},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(testing::Message() << "value " << c.value);
    algo->SetValue(c.value);
    ring->SetValue(c.value);
    // Forces a full redraw, so the pixels read next cannot be left over from the previous case.
    G().SetAllControlsDirty();
    EXPECT_EQ(Pixel(12, 162), FrameColor(c.frame));
    EXPECT_EQ(Pixel(52, 162), FrameColor(c.frame));
    EXPECT_STREQ(algo->GetCaption(), c.on ? "Linear" : "Power");
    EXPECT_STREQ(ring->GetCaption(), c.on ? "On" : "Off");
  }
}

// The frame sits at the top-left of the bounds (not centred) and the caption over the bottom edge.
TEST_F(SwitchTest, BitmapAtTheTopLeftCaptionOverTheBottomEdge)
{
  Open();
  const IBitmap strip = G().LoadBitmap(WriteFrameStrip(30, 30, 2).c_str(), 2);
  // The bounds, 50 by 40, are larger than the 30 by 30 frame, so a centred frame and a top-left
  // one give different rectangles.
  auto* algo = new IAlgoControl(IRECT(10, 150, 60, 190), strip, kSpread, Spread().GetText());
  G().AttachControl(algo);
  EXPECT_EQ(algo->GetRECT(), IRECT(10, 150, 60, 190));
  // The target rectangle is the centred one: (50 - 30) / 2 = 10 in from the left and (40 - 30) / 2
  // = 5 down.
  EXPECT_EQ(algo->GetTargetRECT(), IRECT(20, 155, 50, 185));
  EXPECT_EQ(algo->GetBitmapRect(), IRECT(10, 150, 40, 180));
  // The caption spans the full width, from 18 above the bottom edge to 4 below it, so it reaches
  // outside the bounds.
  EXPECT_EQ(algo->GetCaptionRect(), IRECT(10, 172, 60, 194));
  // The first and last pixels of the frame; right and bottom edges are exclusive.
  EXPECT_EQ(Pixel(10, 150), FrameColor(1));
  EXPECT_EQ(Pixel(39, 179), FrameColor(1));

  EXPECT_EQ(Spread().GetBitmapRect(), Spread().GetRECT());
  EXPECT_EQ(RingSuppress().GetBitmapRect(), RingSuppress().GetRECT());
}

TEST_F(SwitchTest, EachClickStepsThroughTheFramesAndWraps)
{
  Open();
  struct Case
  {
    int frames;
    std::vector<double> values;
  };
  // A click adds 1 / (frames - 1) and wraps after 1, so three frames give 0.5, 1, 0. A single
  // frame has no such step and toggles between 0 and 1.
  const Case cases[] = {{2, {1., 0., 1.}}, {3, {0.5, 1., 0., 0.5}}, {1, {1., 0., 1.}}};
  // Copied before the loop, because RemoveAllControls also removes the switch it comes from.
  const IText text = Spread().GetText();
  for (const Case& c : cases)
  {
    SCOPED_TRACE(testing::Message() << c.frames << " frames");
    const IBitmap strip = G().LoadBitmap(WriteFrameStrip(30, 30, c.frames).c_str(), c.frames);
    auto* algo = new IAlgoControl(IRECT(10, 150, 40, 180), strip, kSpread, text);
    G().AttachControl(algo);
    algo->SetValue(0.);
    for (double expected : c.values)
    {
      Click(25.f, 165.f);
      EXPECT_EQ(algo->GetValue(), expected);
      G().SetAllControlsDirty();
      // The state index counts from 0 and the frame colours from 1: 0.5 of three frames is index
      // 1, frame 2.
      EXPECT_EQ(Pixel(12, 152), FrameColor(StateIndexForValue(expected, c.frames) + 1));
    }
    G().RemoveAllControls();
  }
}

TEST_F(SwitchTest, ClickTogglesExactlyAndADoubleClickSendsTwoValues)
{
  Open();
  Click(kSpreadX, kSpreadY);
  EXPECT_EQ(Spread().GetValue(), 1.0);
  EXPECT_EQ(Param(kSpread), 1.);
  EXPECT_STREQ(Spread().GetCaption(), "Linear");
  Click(kSpreadX, kSpreadY);
  EXPECT_EQ(Spread().GetValue(), 0.);

  HostMessages().clear();
  // Starting from 0, the two presses go to 1 and back, each as a complete begin, automate, end
  // gesture.
  DoubleClick(kSpreadX, kSpreadY);
  EXPECT_EQ(Param(kSpread), 0.);
  EXPECT_EQ(HostMessages(), (std::vector<HostMessage>{Begin(kSpread), Automate(kSpread, 1.f), End(kSpread),
                                                      Begin(kSpread), Automate(kSpread, 0.f), End(kSpread)}));

  HostMessages().clear();
  Click(kSpreadX, kSpreadY, IMouseMod(false, true)); // right button, or Super with the left
  EXPECT_EQ(Param(kSpread), 0.);
  EXPECT_TRUE(HostMessages().empty());
}

TEST_F(SwitchTest, DisabledSwitchDimsItsFrameNotItsCaptionAndIgnoresTheMouse)
{
  Open();
  G().SetAllControlsDirty();
  // Counted while enabled, as the reference for the disabled drawing; the minimum keeps two empty
  // captions from passing as equal.
  const int captionPixels = CaptionPixels(Spread().GetCaptionRect());
  EXPECT_GT(captionPixels, 20);

  // The middle of the last of six equal rows in a list 116 high starting at y = 38.
  Click(243.f, 38.f + 116.f / 6.f * 5.5f); // "Power Mono"
  Tick();
  ASSERT_TRUE(Spread().IsDisabled());
  EXPECT_EQ(Spread().GetBlend()->mWeight, 0.25f);
  G().SetAllControlsDirty();
  EXPECT_EQ(CaptionPixels(Spread().GetCaptionRect()), captionPixels);
  for (const auto& p : {std::pair<int, int>{27, 8}, {10, 10}, {40, 12}})
  {
    const int x = 180 + p.first;
    const int y = 50 + p.second;
    // The expected colour is the button's pixel laid over the background at a quarter of its
    // strength, with 2 allowed for rounding.
    const IColor expected = Over(ImagePixel("AlgoBtn.png", p.first, p.second), 0.25f,
                                 ImagePixel("Background.png", x, y));
    EXPECT_TRUE(Near(PixelAfterFullDraw(x, y), expected, 2))
      << "at " << x << ", " << y << ": " << PixelAfterFullDraw(x, y) << " not " << expected;
  }

  HostMessages().clear();
  Click(kSpreadX, kSpreadY);
  DoubleClick(kSpreadX, kSpreadY);
  EXPECT_EQ(Param(kSpread), 0.);
  EXPECT_TRUE(HostMessages().empty());
}

} // namespace
} // namespace editortest
