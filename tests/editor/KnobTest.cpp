// The captioned knob: frames, caption, drag, fine drag, wheel, Alt-press reset, value entry,
// hover, right clicks and the disabled state. The mix knob is 88 points high at (52, 11).
#include "EditorTestSupport.h"
#include "ResourceLayout.h"

namespace editortest
{
namespace
{

namespace res = ambrelune::resources;

using KnobTest = EditorTest;

constexpr float kMixX = 92.f;
constexpr float kMixY = 55.f;
constexpr float kMixHeight = static_cast<float>(res::kMidSideKnob.frameHeight);
// The flags are left, right, shift, control and alt in that order, so these three are the left
// button plus one key.
const IMouseMod kShift(true, false, true);
const IMouseMod kControl(true, false, false, true);
const IMouseMod kAlt(true, false, false, false, true);

TEST_F(KnobTest, FrameIsTheNearestOfTheStrip)
{
  Open();
  struct Case
  {
    int frames;
    double value;
    int frame;
  };
  const Case cases[] = {
    {101, 0., 1},  {101, 0.004, 1}, {101, 0.006, 2}, {101, 0.25, 26}, {101, 0.5, 51},
    {101, 1., 101}, {2, 0.4999, 1},  {2, 0.5, 2},     {2, 1., 2},
  };
  // Copied up front, because the first pass removes the layout's controls and the mix knob with
  // them.
  const IText text = MixKnob().GetText();
  for (const Case& c : cases)
  {
    SCOPED_TRACE(testing::Message() << c.frames << " frames, value " << c.value);
    const IBitmap strip = G().LoadBitmap(WriteFrameStrip(20, 20, c.frames).c_str(), c.frames);
    auto* knob = new IKnobControl(IRECT(10, 150, 30, 170), strip, kCenterSideMix, text);
    G().AttachControl(knob);
    knob->SetValue(c.value);
    EXPECT_EQ(PixelAfterFullDraw(12, 152), FrameColor(c.frame));
    G().RemoveAllControls();
  }
}

TEST_F(KnobTest, RectanglesFollowTheImageAndTheCaptionShowsValueAndUnit)
{
  Open();
  EXPECT_EQ(MixKnob().GetBitmapRect(), MixKnob().GetRECT());
  EXPECT_EQ(MixKnob().GetTargetRECT(), MixKnob().GetRECT());
  const IRECT r = MixKnob().GetRECT();
  EXPECT_EQ(MixKnob().GetCaptionRect(), IRECT(r.L, r.B - 18.f, r.R, r.B + 4.f));
  EXPECT_FALSE(MixKnob().IsPromptDisabled());

  EXPECT_EQ(MixKnob().GetCaption(), "50.0 %");
  EXPECT_EQ(TrimKnob().GetCaption(), "0.0 dB");
  HostSetsAndTick(kOutputTrim, 0.);
  HostSetsAndTick(kCenterSideMix, 0.888);
  EXPECT_EQ(TrimKnob().GetCaption(), "-6.0 dB");
  EXPECT_EQ(MixKnob().GetCaption(), "88.8 %");
  EXPECT_GT(CaptionPixels(TrimKnob().GetCaptionRect()), 20);

  // At the defaults both show their middle frame: the image's frame 51 at the bitmap rectangle.
  HostSetsAndTick(kOutputTrim, 0.5);
  // With 101 frames the value 0.5 lands on frame 51, which starts 50 frame heights down the strip.
  // The trim knob's top left corner is at (176, 97).
  const int fh = res::kTrimKnob.frameHeight;
  for (const auto& p : {std::pair<int, int>{29, 48}, {20, 40}, {40, 60}})
  {
    const IColor image = ImagePixel("TrimKnob.png", p.first, 50 * fh + p.second);
    // Only opaque pixels are compared, as the others are blended with the background.
    if (image.A == 255)
    {
      EXPECT_EQ(PixelAfterFullDraw(176 + p.first, 97 + p.second), image) << p.first << ", " << p.second;
    }
  }
}

TEST_F(KnobTest, DragMovesFromThePressValueAndFineDragTenTimesLess)
{
  Open();
  struct Case
  {
    IMouseMod mod;
    std::vector<float> moves; // dY per movement
    double expected;
  };
  // A full sweep takes four knob heights, so one height is 0.25, or 0.025 with shift or control.
  // The third case would reach 1.5 but is held at 1, and half a height down takes 0.125 off that,
  // giving 0.875.
  const Case cases[] = {
    {IMouseMod(true), {-kMixHeight}, 0.75},                   // one knob height up: a quarter
    {IMouseMod(true), {-kMixHeight * 2, -kMixHeight * 2}, 1.}, // past the top holds at 1
    {IMouseMod(true), {-kMixHeight * 4, kMixHeight / 2}, 0.875}, // and back down at once: no dead travel
    {IMouseMod(true), {kMixHeight}, 0.25},
    {kShift, {-kMixHeight}, 0.525},
    {kControl, {-kMixHeight}, 0.525},
  };
  for (const Case& c : cases)
  {
    HostSetsAndTick(kCenterSideMix, 0.5);
    HostMessages().clear();
    Press(kMixX, kMixY, c.mod);
    EXPECT_FALSE(G().IsCursorHidden());
    float y = kMixY;
    for (float dY : c.moves)
    {
      Drag(kMixX, y, 0.f, dY, c.mod);
      y += dY;
    }
    Release(kMixX, y, c.mod);
    EXPECT_NEAR(MixKnob().GetValue(), c.expected, 1e-12);
    EXPECT_NEAR(Param(kCenterSideMix), 100. * c.expected, 1e-9);
    // Begin, one automation per movement, and end; a movement that leaves the value at 1 still
    // sends its message.
    ASSERT_EQ(HostMessages().size(), c.moves.size() + 2);
    EXPECT_EQ(HostMessages().front(), Begin(kCenterSideMix));
    EXPECT_EQ(HostMessages().back(), End(kCenterSideMix));
  }
}

TEST_F(KnobTest, WheelStepsAHundredthOrAThousandthWithoutAGesture)
{
  Open();
  struct Case
  {
    double start;
    IMouseMod mod;
    float delta;
    double expected;
  };
  // The step is 0.01, or 0.001 with shift or control, times delta: 0.5 - 2 * 0.01 = 0.48. At
  // either end the value holds.
  const Case cases[] = {
    {0.5, IMouseMod(), 1.f, 0.51}, {0.5, IMouseMod(), -2.f, 0.48}, {0.5, kShift, 1.f, 0.501},
    {0.5, kControl, -1.f, 0.499},  {1., IMouseMod(), 1.f, 1.},     {0., IMouseMod(), -3.f, 0.},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(testing::Message() << "from " << c.start << " by " << c.delta);
    HostSetsAndTick(kCenterSideMix, c.start);
    HostMessages().clear();
    G().OnMouseWheel(kMixX, kMixY, c.mod, c.delta);
    EXPECT_NEAR(MixKnob().GetValue(), c.expected, 1e-12);
    // A single automation, sent even when the value was already at its end. The float is compared
    // exactly.
    EXPECT_EQ(HostMessages(), (std::vector<HostMessage>{Automate(kCenterSideMix, static_cast<float>(c.expected))}));
  }
}

TEST_F(KnobTest, AltPressResetsAtOnceAndTheDragGoesOnFromTheOldValue)
{
  Open();
  HostSetsAndTick(kCenterSideMix, 0.8);
  HostSetsAndTick(kOutputTrim, 0.1);
  HostMessages().clear();

  Press(kMixX, kMixY, kAlt);
  EXPECT_EQ(Param(kCenterSideMix), 50.);
  EXPECT_EQ(MixKnob().GetValue(), 0.5);
  EXPECT_EQ(HostMessages(), (std::vector<HostMessage>{Begin(kCenterSideMix), Automate(kCenterSideMix, 0.5f)}));
  // The reset does not touch the value the drag counts from: a tenth of a height adds 0.025 to the
  // 0.8 from before the press, giving 0.825 and not 0.525.
  Drag(kMixX, kMixY, 0.f, -kMixHeight / 10.f, kAlt);
  EXPECT_NEAR(MixKnob().GetValue(), 0.825, 1e-9);
  Release(kMixX, kMixY, kAlt);
  EXPECT_EQ(HostMessages().back(), End(kCenterSideMix));

  Click(205.f, 150.f, kAlt);
  EXPECT_EQ(Param(kOutputTrim), 0.);
  EXPECT_EQ(TrimKnob().GetCaption(), "0.0 dB");
}

TEST_F(KnobTest, DoubleClickOpensTheValueEntryOnTheKnob)
{
  Open();
  struct Case
  {
    const char* typed;
    double expected;
    const char* caption;
  };
  // Values out of range are clamped, and text without a number counts as 0.
  const Case cases[] = {{"75", 75., "75.0 %"}, {"150", 100., "100.0 %"}, {"-", 0., "0.0 %"}, {"", 0., "0.0 %"}};
  for (const Case& c : cases)
  {
    SCOPED_TRACE(testing::Message() << "typed \"" << c.typed << "\"");
    HostSetsAndTick(kCenterSideMix, 0.5);
    HostMessages().clear();
    DoubleClick(kMixX, kMixY);
    ASSERT_TRUE(G().IsTextEntryOpen());
    EXPECT_EQ(G().GetTextEntry()->GetString(), "50.0");
    const IRECT r = MixKnob().GetRECT();
    EXPECT_EQ(G().GetTextEntry()->GetBounds(), IRECT(r.MW() - 20.f, r.MH() - 8.f, r.MW() + 20.f, r.MH() + 8.f));
    Type(c.typed);
    EXPECT_FALSE(G().IsTextEntryOpen());
    EXPECT_EQ(Param(kCenterSideMix), c.expected);
    EXPECT_EQ(MixKnob().GetCaption(), c.caption);
    // The first click of the pair is an ordinary press; the entry's value comes without a gesture.
    EXPECT_EQ(HostMessages(), (std::vector<HostMessage>{Begin(kCenterSideMix), End(kCenterSideMix),
                                                        Automate(kCenterSideMix, static_cast<float>(c.expected / 100.))}));
  }
}

TEST_F(KnobTest, RightClickAndHoverDoNothing)
{
  Open();
  Click(kMixX, kMixY, IMouseMod(false, true));
  // Right button with Alt must not reset. The knob is at its default already, so only the empty
  // message list can show that no reset took place.
  Click(kMixX, kMixY, IMouseMod(false, true, false, false, true));
  EXPECT_TRUE(HostMessages().empty());
  EXPECT_EQ(Param(kCenterSideMix), 50.);

  // Drawing clears the dirty flag, so a flag found set later comes from the hover alone. The last
  // point, (20, 200), is off the knob and covers leaving it.
  G().Draw();
  G().OnMouseOver(kMixX, kMixY, IMouseMod());
  EXPECT_FALSE(MixKnob().IsDirty());
  G().OnMouseOver(kMixX + 10.f, kMixY + 10.f, IMouseMod());
  G().OnMouseOver(20.f, 200.f, IMouseMod());
  EXPECT_FALSE(MixKnob().IsDirty());
}

TEST_F(KnobTest, DisabledKnobDimsItsFrameNotItsCaptionAndIgnoresTheMouse)
{
  Open();
  G().SetAllControlsDirty();
  // Counted while enabled; the same count after disabling shows that the caption kept its full
  // strength.
  const int captionPixels = CaptionPixels(MixKnob().GetCaptionRect());
  EXPECT_GT(captionPixels, 20);
  const int fh = res::kMidSideKnob.frameHeight;
  // Pixel (40, 20) of frame 51 appears at (92, 31) in the editor, as the knob starts at (52, 11).
  const IColor frame51 = ImagePixel("MidSideKnob.png", 40, 50 * fh + 20);
  EXPECT_TRUE(Near(PixelAfterFullDraw(92, 31), Over(frame51, 1.f, ImagePixel("Background.png", 92, 31)), 2));

  HostSetsAndTick(kOutputMode, 0.2); // "Middle/Center"
  ASSERT_TRUE(MixKnob().IsDisabled());
  ASSERT_TRUE(TrimKnob().IsDisabled());
  G().SetAllControlsDirty();
  EXPECT_EQ(CaptionPixels(MixKnob().GetCaptionRect()), captionPixels);
  // Disabled, the frame is blended at a quarter of its opacity over the background; the tolerance
  // of 2 takes up rounding.
  EXPECT_TRUE(Near(PixelAfterFullDraw(92, 31), Over(frame51, 0.25f, ImagePixel("Background.png", 92, 31)), 2));

  HostMessages().clear();
  // Alt press, drag, wheel and double click can each change an enabled knob in their own way, so
  // each is tried.
  Press(kMixX, kMixY, kAlt);
  Drag(kMixX, kMixY, 0.f, -40.f);
  Release(kMixX, kMixY);
  G().OnMouseWheel(kMixX, kMixY, IMouseMod(), 5.f);
  DoubleClick(kMixX, kMixY);
  EXPECT_FALSE(G().IsTextEntryOpen());
  EXPECT_TRUE(HostMessages().empty());
  EXPECT_EQ(Param(kCenterSideMix), 50.);
}

} // namespace
} // namespace editortest
