// The balance slider: caption, handle travel, click snapping, the release's second send, drag,
// wheel, Alt-click, value entry, right clicks, where it reacts, and the disabled state.
// Track 168 points wide at (8, 108), handle 14 wide: the snap range runs from x 15 to 169.
#include <cmath>

#include "EditorTestSupport.h"
#include "ResourceLayout.h"

namespace editortest
{
namespace
{

namespace res = ambrelune::resources;

using SliderTest = EditorTest;

constexpr float kTrackL = 8.f;
constexpr float kTrackW = static_cast<float>(res::kSliderBkg.frameWidth);
constexpr float kHandleW = static_cast<float>(res::kSlider.frameWidth);
// The handle's left edge moves over the track less its own width: 168 - 14 = 154 points for 0 to
// 100 percent. Drag distances in these tests are fractions of this.
constexpr float kTravel = kTrackW - kHandleW;
// Where the handle's centre sits at value 0: 8 + 7 = 15. A click at or left of it gives 0.
constexpr float kSnapL = kTrackL + kHandleW / 2.f;
constexpr float kY = 120.f;
// The arguments run left, right, Shift, Ctrl, Alt, so both modifiers below come with the left
// button held.
const IMouseMod kShift(true, false, true);
const IMouseMod kAlt(true, false, false, false, true);

double Normalised(double percent) { return percent / 100.; }

TEST_F(SliderTest, CaptionShowsBothSidesWithOneDecimal)
{
  Open();
  struct Case
  {
    double value;
    const char* caption;
  };
  // The right share is the value and the left share is 100 less the value, each rounded by itself:
  // 33.3333 gives 33.3 and 66.6667 gives 66.7.
  const Case cases[] = {
    {0., "100.0 %L - 0.0 %R"},  {30., "70.0 %L - 30.0 %R"},  {50., "50.0 %L - 50.0 %R"},
    {70., "30.0 %L - 70.0 %R"}, {100., "0.0 %L - 100.0 %R"}, {33.3333, "66.7 %L - 33.3 %R"},
  };
  for (const Case& c : cases)
  {
    HostSetsAndTick(kLeftRightBalance, Normalised(c.value));
    EXPECT_EQ(Balance().GetCaption(), c.caption);
  }
  G().SetAllControlsDirty();
  EXPECT_GT(CaptionPixels(Balance().GetCaptionRect()), 40);
}

TEST_F(SliderTest, RectanglesAndHandleTravelFollowTheImages)
{
  Open();
  EXPECT_EQ(Balance().GetRECT(), IRECT(8.f, 108.f, 8.f + kTrackW, 108.f + res::kSliderBkg.frameHeight));
  EXPECT_EQ(Balance().GetTrackBounds(), Balance().GetRECT());
  const IRECT r = Balance().GetRECT();
  // The caption box is 22 points high and extends 4 points below the track.
  EXPECT_EQ(Balance().GetCaptionRect(), IRECT(r.L, r.B - 18.f, r.R, r.B + 4.f));
  EXPECT_EQ(Balance().GetSnapBounds(), IRECT(kSnapL, r.T, r.R - kHandleW / 2.f, r.B));
  EXPECT_FALSE(Balance().IsPromptDisabled());

  struct Case
  {
    double value;
    float left;
  };
  // The left edge is the track's left plus the value's share of the travel: 8 at 0, 8 + 77 = 85 at
  // 50 and 8 + 154 = 162 at 100.
  for (const Case& c : {Case{0., kTrackL}, Case{50., kTrackL + kTravel / 2.f}, Case{100., kTrackL + kTravel}})
  {
    SCOPED_TRACE(testing::Message() << "value " << c.value);
    HostSetsAndTick(kLeftRightBalance, Normalised(c.value));
    const IRECT handle = Balance().GetHandleBounds();
    EXPECT_EQ(handle, IRECT(c.left, 108.f, c.left + kHandleW, 108.f + res::kSlider.frameHeight));
    // The handle image's middle column is drawn there, over the track over the background.
    const int hx = static_cast<int>(kHandleW / 2.f);
    // The column through the middle of the handle, for example 85 + 7 = 92 at value 50. Row 122 is
    // 14 points below the top at 108, hence row 14 in both the track and the handle image.
    const int x = static_cast<int>(c.left) + hx;
    const IColor below = Over(ImagePixel("SliderBkg.png", x - 8, 14), 1.f, ImagePixel("Background.png", x, 122));
    const IColor expected = Over(ImagePixel("Slider.png", hx, 14), 1.f, below);
    // The tolerance of 3 leaves room for rounding in the two blends.
    EXPECT_TRUE(Near(PixelAfterFullDraw(x, 122), expected, 3)) << PixelAfterFullDraw(x, 122) << " not " << expected;
  }
}

TEST_F(SliderTest, ClickPutsTheHandleCentreUnderTheMouseOnATenthOfAPercent)
{
  Open();
  struct Case
  {
    float x;
    double expected;
  };
  // The value is the distance from the snap start over the travel, rounded to 0.001. At x 50 that
  // is 35 / 154 = 0.2273, so 0.227 or 22.7 percent. Clicks outside 15 to 169 are clamped to the
  // nearer end.
  const Case cases[] = {
    {8.f, 0.},                        // the track's left edge
    {kSnapL + 3.f, 1.9},              // (3 / 154) rounded to 0.001
    {kSnapL - 3.f, 0.},               // within half a handle of the end
    {kSnapL + kTravel / 2.f, 50.},    // the middle of the track
    {50.f, 22.7},
    {kSnapL + kTravel - 2.f, 98.7},
    {kTrackL + kTrackW - 0.5f, 100.}, // the track's right edge (the target beyond it is the trim knob's)
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(testing::Message() << "x " << c.x);
    HostMessages().clear();
    Click(c.x, kY);
    EXPECT_NEAR(Param(kLeftRightBalance), c.expected, 1e-9);
    // Ten times the percentage must be a whole number, which checks the rounding independently of
    // the table.
    EXPECT_NEAR(Param(kLeftRightBalance) * 10., std::round(Param(kLeftRightBalance) * 10.), 1e-9);
    const float sent = static_cast<float>(Balance().GetValue());
    // A plain click sends the value twice, once for the press and once for the release, both
    // within one gesture.
    EXPECT_EQ(HostMessages(), (std::vector<HostMessage>{Begin(kLeftRightBalance), Automate(kLeftRightBalance, sent),
                                                        Automate(kLeftRightBalance, sent), End(kLeftRightBalance)}));
  }
}

TEST_F(SliderTest, DragIsRelativeGearedAndSentAgainOnRelease)
{
  Open();
  const float middle = kSnapL + kTravel / 2.f;
  Press(middle, kY);
  // A tenth of the travel adds 0.1 to the 0.5 set by the press. The 5 points of vertical movement
  // must count for nothing.
  Drag(middle, kY, kTravel / 10.f, 5.f);
  EXPECT_NEAR(Balance().GetValue(), 0.6, 1e-6);
  Drag(middle + kTravel / 10.f, kY, kTravel, 0.f); // past the right end
  EXPECT_EQ(Balance().GetValue(), 1.);
  // The previous drag would have reached 1.6 and was held at 1. Going back a quarter of the travel
  // gives 0.75 directly, so the overshoot is dropped and need not be undone first.
  Drag(middle, kY, -kTravel / 4.f, 0.f); // back at once
  EXPECT_NEAR(Balance().GetValue(), 0.75, 1e-6);
  Release(middle, kY);
  // Begin, the press, three drags, the resend and End make seven. Entry 4 is therefore the last
  // drag and entry 5 the release.
  ASSERT_EQ(HostMessages().size(), 7u);
  EXPECT_EQ(HostMessages()[5], HostMessages()[4]); // the release resends the last value
  EXPECT_EQ(HostMessages().back(), End(kLeftRightBalance));

  // Shift makes the drag ten times finer: the press puts the value at 0.5 and the same tenth of
  // the travel now adds 0.01.
  Press(middle, kY, kShift);
  Drag(middle, kY, kTravel / 10.f, 0.f, kShift);
  Release(middle, kY, kShift);
  EXPECT_NEAR(Balance().GetValue(), 0.51, 1e-6);
  EXPECT_FALSE(G().IsCursorHidden());
}

TEST_F(SliderTest, AltClickRestoresTheMiddleAndADragStartsFromIt)
{
  Open();
  HostSetsAndTick(kLeftRightBalance, 0.9);
  // An ordinary press at x 20 would snap to about 3 percent. With Alt the position is ignored and
  // the default of 50 is restored, and the drag that follows adds its 10 percent to that.
  Press(20.f, kY, kAlt);
  EXPECT_EQ(Param(kLeftRightBalance), 50.);
  Drag(20.f, kY, kTravel / 10.f, 0.f, kAlt);
  Release(20.f + kTravel / 10.f, kY, kAlt);
  EXPECT_NEAR(Param(kLeftRightBalance), 60., 1e-4);
}

TEST_F(SliderTest, WheelStepsAPercentOrATenthAndStopsAtTheEnds)
{
  Open();
  struct Case
  {
    double start;
    IMouseMod mod;
    float delta;
    double expected;
  };
  // One notch is 1 percent, or 0.1 with Shift. The last three rows would pass an end and stop
  // there, including one that starts at the end and does not move.
  const Case cases[] = {
    {50., IMouseMod(), 1.f, 51.}, {50., kShift, 1.f, 50.1}, {99.5, IMouseMod(), 1.f, 100.},
    {100., IMouseMod(), 3.f, 100.}, {0.5, IMouseMod(), -1.f, 0.},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(testing::Message() << "from " << c.start << " by " << c.delta);
    HostSetsAndTick(kLeftRightBalance, Normalised(c.start));
    HostMessages().clear();
    G().OnMouseWheel(90.f, kY, c.mod, c.delta);
    EXPECT_NEAR(Param(kLeftRightBalance), c.expected, 1e-6);
    // Each wheel call sends a single value without Begin or End, even when the value was already
    // at 100.
    ASSERT_EQ(HostMessages().size(), 1u);
    EXPECT_EQ(HostMessages()[0].kind, HostMessage::kAutomate);
  }
}

TEST_F(SliderTest, DoubleClickSnapsFirstThenOpensTheValueEntry)
{
  Open();
  struct Case
  {
    const char* typed;
    double expected;
  };
  // Typed values are clamped to 0 and 100, an empty entry counts as 0, and the letter is dropped
  // from "7a5", leaving 75. 33.25 is kept as typed: the rounding to a tenth belongs to clicks.
  const Case cases[] = {{"150", 100.}, {"-5", 0.}, {"", 0.}, {"7a5", 75.}, {"33.25", 33.25}};
  for (const Case& c : cases)
  {
    SCOPED_TRACE(testing::Message() << "typed \"" << c.typed << "\"");
    HostMessages().clear();
    DoubleClick(50.f, kY);
    ASSERT_TRUE(G().IsTextEntryOpen());
    // The first click at x 50 has already moved the value to 22.7, so that is the text the entry
    // starts with, in every case and whatever the case before it left behind.
    EXPECT_EQ(G().GetTextEntry()->GetString(), "22.7");
    const IRECT r = Balance().GetRECT();
    EXPECT_EQ(G().GetTextEntry()->GetBounds(), IRECT(r.MW() - 20.f, r.MH() - 8.f, r.MW() + 20.f, r.MH() + 8.f));
    Type(c.typed);
    EXPECT_NEAR(Param(kLeftRightBalance), c.expected, 1e-9);
    // The first four messages are the gesture of the snapping click; the typed value follows as a
    // lone value outside any gesture.
    const std::vector<HostMessage> expected = {Begin(kLeftRightBalance), Automate(kLeftRightBalance, 0.227f),
                                               Automate(kLeftRightBalance, 0.227f), End(kLeftRightBalance),
                                               Automate(kLeftRightBalance, static_cast<float>(c.expected / 100.))};
    EXPECT_EQ(HostMessages(), expected);
  }
}

TEST_F(SliderTest, ReactsOnlyInsideItsTargetAndNotToRightClicks)
{
  Open();
  HostMessages().clear();
  Click(90.f, kY, IMouseMod(false, true));
  Click(90.f, 140.f); // on the track image, below the target
  EXPECT_TRUE(HostMessages().empty());
  EXPECT_EQ(Param(kLeftRightBalance), 50.);
  // The target's last points lie under the trim knob, which is drawn later and takes them.
  Click(180.f, kY);
  // Begin and End without a value between them: a click on the trim knob starts a gesture but
  // changes nothing, and the slider sends nothing at all.
  EXPECT_EQ(HostMessages(), (std::vector<HostMessage>{Begin(kOutputTrim), End(kOutputTrim)}));
}

// Images that leave the handle no travel: clicks, drags and the wheel keep the value a number.
TEST_F(SliderTest, HandleWithoutTravelSendsOnlyNumbers)
{
  Open();
  // Copied by value, because RemoveAllControls() at the end of the first pass takes away the
  // slider it is read from, and the second pass still needs it.
  const IText text = Balance().GetText();
  // The strips' files are named by their frame count, and the kit caches images by name.
  const IBitmap track = G().LoadBitmap(WriteFrameStrip(20, 20, 1).c_str(), 1);
  struct Case
  {
    int handleW, handleFrames;
  };
  // A 20-point handle on a 20-point track leaves a travel of 0 and a 30-point one leaves -10, so a
  // position divided by the travel has no usable result.
  for (const Case& c : {Case{20, 2}, Case{30, 3}})
  {
    SCOPED_TRACE(testing::Message() << "handle " << c.handleW << " wide on a track 20 wide");
    const IBitmap handle = G().LoadBitmap(WriteFrameStrip(c.handleW, 20, c.handleFrames).c_str(), c.handleFrames);
    auto* slider = new ISliderControl(10.f, 150.f, 20.f, handle, track, kLeftRightBalance,
                                      EDirection::Horizontal, 1.0, text);
    // Attached last, the slider lies on top of the layout's controls in the first pass and
    // receives the mouse at these points. The graphics object owns it from here on, so the raw
    // pointer must not be used after RemoveAllControls().
    G().AttachControl(slider);
    HostMessages().clear();
    Press(15.f, 160.f);
    EXPECT_FALSE(std::isnan(slider->GetValue()));
    // Without horizontal movement the step would be 0 / 0, which is NaN; the next drag, by 4
    // points, would be 4 / 0, which is infinite. The two go wrong in different ways, so both are
    // tried.
    Drag(15.f, 160.f, 0.f, 5.f);
    EXPECT_FALSE(std::isnan(slider->GetValue()));
    Drag(15.f, 165.f, 4.f, 0.f);
    EXPECT_FALSE(std::isnan(slider->GetValue()));
    Release(19.f, 165.f);
    G().OnMouseWheel(15.f, 160.f, IMouseMod(), 1.f);
    EXPECT_FALSE(std::isnan(slider->GetValue()));
    // Keeps the loop below from passing merely because nothing was sent.
    ASSERT_FALSE(HostMessages().empty());
    for (const HostMessage& m : HostMessages())
      EXPECT_FALSE(std::isnan(m.value)) << m;
    G().RemoveAllControls();
  }
}

TEST_F(SliderTest, DisabledSliderDimsTrackAndHandleNotItsCaptionAndIgnoresTheMouse)
{
  Open();
  G().SetAllControlsDirty();
  // Counted while the slider is enabled, as the reference for the disabled caption further down.
  const int captionPixels = CaptionPixels(Balance().GetCaptionRect());
  // A point on the bare track: at value 50 the handle covers x 85 to 99, so it can't affect the
  // colour at x 40.
  const int x = 40;
  const int y = 112;
  const IColor track = ImagePixel("SliderBkg.png", x - 8, y - 108);
  EXPECT_TRUE(Near(PixelAfterFullDraw(x, y), Over(track, 1.f, ImagePixel("Background.png", x, y)), 2));

  HostSetsAndTick(kOutputMode, 0.4); // "Left Side"
  ASSERT_TRUE(Balance().IsDisabled());
  // Disabled, the track is blended over the background at a quarter of its opacity; the same pixel
  // was checked at full opacity above.
  EXPECT_TRUE(Near(PixelAfterFullDraw(x, y), Over(track, 0.25f, ImagePixel("Background.png", x, y)), 2));
  G().SetAllControlsDirty();
  EXPECT_EQ(CaptionPixels(Balance().GetCaptionRect()), captionPixels);

  // Every kind of mouse input the slider otherwise answers is tried in turn. Afterwards there must
  // be no text entry, no message to the host, and the value must still be the default 50.
  HostMessages().clear();
  Click(50.f, kY);
  Press(90.f, kY);
  Drag(90.f, kY, 30.f, 0.f);
  Release(120.f, kY);
  G().OnMouseWheel(90.f, kY, IMouseMod(), 4.f);
  DoubleClick(50.f, kY);
  EXPECT_FALSE(G().IsTextEntryOpen());
  EXPECT_TRUE(HostMessages().empty());
  EXPECT_EQ(Param(kLeftRightBalance), 50.);
}

} // namespace
} // namespace editortest
