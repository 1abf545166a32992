// The kit controls: value helpers of IControl, switch stepping, knob and slider drags and
// wheel, the slider's handle, and the option buttons' rows, drawing, clicks and hover.
#include <cmath>

#include "GraphicsTestSupport.h"

namespace kittest
{
namespace
{

// Opens an offscreen editor with one kit control in its layout, drives that control by value calls
// or simulated mouse input, and checks the stored value, the control's rectangles, the pixels
// drawn or the events the host recorded. Mouse calls go through the graphics object to the
// control, and what the control sends ends up in the delegate's hostEvents in order of arrival.
// The knob, slider and radio fixtures keep a pointer to their control, which is null until their
// open helper has run. A pixel shows the last drawing, so a change of value has to be drawn before
// it is read back.
const IMouseMod kLeft(true);
// Either of these modifiers puts a drag into its fine gear, a tenth of the speed of kLeft.
const IMouseMod kShift(true, false, true);
const IMouseMod kControl(true, false, false, true);

// The empty Draw leaves only the value handling inherited from IControl, so the tests that use
// this class depend on no control's own drawing or mouse code.
class ValueControl : public IControl
{
public:
  using IControl::IControl;
  void Draw(IGraphics&) override {}
};

using ControlsTest = OffscreenEditor;

// Separates the three steps a value goes through: SetValue stores it as given, even out of range,
// SetDirty(false) clamps it without telling the host, and SetDirty(true) clamps it and sends it.
TEST_F(ControlsTest, SetValueKeepsWhatSetDirtyClampsAndSends)
{
  ValueControl* pControl = nullptr;
  Open([&](IGraphics&) { pControl = Attach(new ValueControl(IRECT(0, 0, 10, 10), kMix)); });
  pControl->SetValue(1.5);
  EXPECT_EQ(pControl->GetValue(), 1.5);
  pControl->SetDirty(false);
  EXPECT_EQ(pControl->GetValue(), 1.);
  EXPECT_TRUE(delegate.hostEvents.empty());
  pControl->SetValue(-0.5);
  pControl->SetDirty(true);
  EXPECT_EQ(pControl->GetValue(), 0.);
  // Exactly one event with the clamped 0 is expected: the raw -0.5 must not reach the host, and
  // the earlier SetDirty(false) must have left no trace.
  EXPECT_EQ(delegate.hostEvents, (std::vector<HostEvent>{{HostEvent::kValue, kMix, 0.}}));
  EXPECT_EQ(delegate.GetParam(kMix)->Value(), 0.);
}

// The default is reached both through the explicit index 0 and through the argument's own default.
// The control without a parameter has no default to go to, so it keeps 0.3 and adds no event.
TEST_F(ControlsTest, SetValueToDefaultSendsTheNormalisedDefault)
{
  ValueControl *pMix = nullptr, *pTrim = nullptr, *pFree = nullptr;
  Open([&](IGraphics&) {
    pMix = Attach(new ValueControl(IRECT(0, 0, 10, 10), kMix));
    pTrim = Attach(new ValueControl(IRECT(0, 0, 10, 10), kTrim));
    pFree = Attach(new ValueControl(IRECT(0, 0, 10, 10)));
  });
  pMix->SetValue(0.9);
  pMix->SetValueToDefault(0);
  pTrim->SetValueToDefault();
  pFree->SetValue(0.3);
  pFree->SetValueToDefault();
  EXPECT_EQ(pMix->GetValue(), 0.5);
  EXPECT_EQ(pTrim->GetValue(), 0.5);
  EXPECT_EQ(pFree->GetValue(), 0.3);
  EXPECT_EQ(delegate.hostEvents,
            (std::vector<HostEvent>{{HostEvent::kValue, kMix, 0.5}, {HostEvent::kValue, kTrim, 0.5}}));
}

TEST_F(ControlsTest, SnapToMouseClampsRoundsToThousandthsAndSends)
{
  ValueControl* pControl = nullptr;
  Open([&](IGraphics&) { pControl = Attach(new ValueControl(IRECT(0, 0, 200, 10), kMix)); });
  const IRECT track(10.f, 0.f, 110.f, 10.f);
  struct Case
  {
    float x;
    double expected;
  };
  // The track starts at 10 and is 100 long, so x = 60.04 gives 0.5004, which rounds to 0.5, and x
  // = 60.06 gives 0.5006, which rounds to 0.501. Points beyond either end clamp to 0 or 1.
  const Case cases[] = {{0.f, 0.}, {10.f, 0.}, {60.f, 0.5}, {60.04f, 0.5}, {60.06f, 0.501}, {85.f, 0.75}, {110.f, 1.}, {190.f, 1.}};
  for (const Case& c : cases)
  {
    pControl->SnapToMouse(c.x, 5.f, EDirection::Horizontal, track, -1, 0., 1.);
    EXPECT_NEAR(pControl->GetValue(), c.expected, 1e-12) << c.x;
    EXPECT_NEAR(delegate.hostEvents.back().value, c.expected, 1e-12);
  }
  // x = 50 would give 0.4, but the last two arguments limit the result to 0.2 .. 0.3, so the upper
  // limit wins.
  pControl->SnapToMouse(50.f, 5.f, EDirection::Horizontal, track, -1, 0.2, 0.3);
  EXPECT_EQ(pControl->GetValue(), 0.3);
  // Vertical: bottom 0, top 1.
  pControl->SnapToMouse(0.f, 2.5f, EDirection::Vertical, IRECT(0, 0, 10, 10), -1, 0., 1.);
  // y = 2.5 lies a quarter of the way down a track 10 high, and the vertical axis is turned over,
  // hence 1 - 0.25.
  EXPECT_NEAR(pControl->GetValue(), 0.75, 1e-12);
}

// A click adds 1 / (frames - 1) and wraps to 0 after 1, so three frames go 0.5, 1, 0, 0.5. A
// single frame has no such step and toggles between 0 and 1 like a pair.
TEST_F(ControlsTest, SwitchStepsThroughItsFramesAndWraps)
{
  struct Case
  {
    int frames;
    std::vector<double> values; // after each click
  };
  const Case cases[] = {{2, {1., 0., 1.}}, {3, {0.5, 1., 0., 0.5}}, {1, {1., 0., 1.}}};
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.frames);
    // Closes the editor of the previous case before the next one opens; pSwitch is set anew by the
    // layout below.
    delegate.CloseWindow();
    std::vector<IColor> colors(static_cast<size_t>(c.frames), COLOR_RED);
    // The frame count is part of the file name, so each case loads a strip of its own.
    const std::string strip = tempDir + "/s" + std::to_string(c.frames) + ".png";
    WriteStripPNG(strip, 10, 10, colors);
    IBSwitchControl* pSwitch = nullptr;
    Open([&](IGraphics& g) {
      pSwitch = Attach(new IBSwitchControl(IRECT(20, 20, 40, 40), g.LoadBitmap(strip.c_str(), c.frames), kMode));
    });
    EXPECT_EQ(pSwitch->GetRECT(), IRECT(25, 25, 35, 35)); // one frame centred in the bounds
    EXPECT_EQ(pSwitch->GetTargetRECT(), IRECT(25, 25, 35, 35));
    // Every list of expected values starts from 0, whatever value the control took when the editor
    // opened.
    pSwitch->SetValue(0.);
    double t = 0.;
    for (double expected : c.values)
    {
      Click(30, 30, t += 1000., IMouseMod(true, false, true, true, true)); // modifiers play no part
      EXPECT_DOUBLE_EQ(pSwitch->GetValue(), expected);
    }
  }
}

TEST_F(ControlsTest, SwitchShowsTheFrameNearestItsValue)
{
  const IColor off(255, 10, 20, 30), on(255, 200, 210, 220);
  const std::string strip = tempDir + "/s.png";
  WriteStripPNG(strip, 10, 10, {off, on});
  IBSwitchControl* pSwitch = nullptr;
  Open([&](IGraphics& g) { pSwitch = Attach(new IBSwitchControl(IRECT(0, 0, 10, 10), g.LoadBitmap(strip.c_str(), 2))); });
  // SetValue does not clamp, so the drawing code itself has to cope with NaN and values outside 0
  // .. 1. With two frames the change comes at 0.5: 0.4999 still shows the first frame and 0.5 the
  // second. NaN falls back to the first.
  for (auto [value, expected] : std::vector<std::pair<double, IColor>>{{0., off}, {0.4999, off}, {0.5, on}, {1., on}, {NAN, off}, {-1., off}, {3., on}})
  {
    pSwitch->SetValue(value);
    EXPECT_EQ(PixelAfterFullDraw(5, 5), expected) << value;
  }
}

class KnobTest : public OffscreenEditor
{
protected:
  void OpenKnob()
  {
    const std::string strip = tempDir + "/k.png";
    WriteStripPNG(strip, 20, 40, {COLOR_RED, COLOR_WHITE, COLOR_GRAY});
    // The bounds are exactly one 20 x 40 frame, which gives the target rectangle the height of 40
    // that the drag figures are built on.
    Open([&](IGraphics& g) { knob = Attach(new IBKnobControl(IRECT(10, 10, 30, 50), g.LoadBitmap(strip.c_str(), 3), kMix)); });
  }
  IBKnobControl* knob = nullptr;
};

// Four heights of 40 make 160 points for the whole range, so 40 points up add 40 / 160 = 0.25 and
// 20 points down take away 0.125. With shift or control the same 40 points give 0.025.
TEST_F(KnobTest, VerticalDragCoversTheRangeInFourHeightsTenTimesSlowerWhenFine)
{
  OpenKnob();
  ASSERT_EQ(knob->GetTargetRECT().H(), 40.f);
  struct Case
  {
    IMouseMod mod;
    float dY;
    double delta;
  };
  const Case cases[] = {{kLeft, -40.f, 0.25}, {kLeft, 20.f, -0.125}, {kShift, -40.f, 0.025}, {kControl, -40.f, 0.025}};
  double t = 0.;
  for (const Case& c : cases)
  {
    // The value has to be set before the press, because the press takes it as the base of the
    // drag.
    knob->SetValue(0.5);
    G().OnMouseDown(20, 20, c.mod, t += 1000.);
    G().OnMouseDrag(20, 20 + c.dY, 0.f, c.dY, c.mod);
    EXPECT_NEAR(knob->GetValue(), 0.5 + c.delta, 1e-12);
    G().OnMouseUp(20, 20, c.mod);
  }
}

// Each movement changes a drag value that is clamped at once. From 0.9, 40 points up would give
// 1.15 and are cut to 1, so the next 4 points down give 1 - 4 / 160 = 0.975 straight away.
TEST_F(KnobTest, DragIsClampedAtEveryMoveAndWorksFromTheDragValue)
{
  OpenKnob();
  knob->SetValue(0.9);
  G().OnMouseDown(20, 20, kLeft, 0.);
  G().OnMouseDrag(20, 0, 0.f, -40.f, kLeft);
  EXPECT_EQ(knob->GetValue(), 1.);
  G().OnMouseDrag(20, 0, 0.f, -40.f, kLeft);
  EXPECT_EQ(knob->GetValue(), 1.);
  G().OnMouseDrag(20, 4, 0.f, 4.f, kLeft); // no dead travel back from the top
  EXPECT_NEAR(knob->GetValue(), 0.975, 1e-12);
  knob->SetValue(0.1); // a value set meanwhile does not move the drag's base
  G().OnMouseDrag(20, 8, 0.f, 4.f, kLeft);
  EXPECT_NEAR(knob->GetValue(), 0.95, 1e-12);
  G().OnMouseUp(20, 8, kLeft);
  EXPECT_FALSE(G().IsCursorHidden());
  EXPECT_EQ(delegate.hostEvents.front().kind, HostEvent::kBegin);
  EXPECT_EQ(delegate.hostEvents.back().kind, HostEvent::kEnd);
  // The second drag, which leaves the value at 1, still counts as one of the four values sent.
  EXPECT_EQ(delegate.hostEvents.size(), 2u + 4u); // one value per movement, none at the release
}

// One notch is 0.01, or 0.001 with shift, so two notches down from 0.51 give 0.508. A turn against
// the upper end still sends the clamped value.
TEST_F(KnobTest, WheelStepsAHundredthOrAThousandthAndClamps)
{
  OpenKnob();
  knob->SetValue(0.5);
  G().OnMouseWheel(20, 20, IMouseMod(), 1.f);
  EXPECT_NEAR(knob->GetValue(), 0.51, 1e-12);
  G().OnMouseWheel(20, 20, IMouseMod(false, false, true), -2.f);
  EXPECT_NEAR(knob->GetValue(), 0.508, 1e-12);
  knob->SetValue(1.);
  G().OnMouseWheel(20, 20, IMouseMod(), 3.f);
  EXPECT_EQ(knob->GetValue(), 1.);
  EXPECT_EQ(delegate.hostEvents.back(), (HostEvent{HostEvent::kValue, kMix, 1.}));
}

// The drag value stays unrounded between movements and only the control's value lands on a step.
// If the drag went on from the rounded 0 instead, two movements of 0.06875 would never leave the
// first step.
TEST_F(KnobTest, DragOnASteppedParameterLandsOnSteps)
{
  const std::string strip = tempDir + "/k.png";
  WriteStripPNG(strip, 20, 40, {COLOR_RED});
  IBKnobControl* pKnob = nullptr;
  Open([&](IGraphics& g) { pKnob = Attach(new IBKnobControl(IRECT(0, 0, 20, 40), g.LoadBitmap(strip.c_str(), 1), kMode)); });
  pKnob->SetValue(0.);
  G().OnMouseDown(10, 10, kLeft, 0.);
  G().OnMouseDrag(10, 5, 0.f, -11.f, kLeft); // 0.06875: nearest of the five steps is 0.
  EXPECT_EQ(pKnob->GetValue(), 0.);
  G().OnMouseDrag(10, 5, 0.f, -11.f, kLeft); // 0.1375 -> 0.2
  EXPECT_DOUBLE_EQ(pKnob->GetValue(), 0.2);
}

class SliderTest : public OffscreenEditor
{
protected:
  // Track 175 x 10, handle 15 x 20: the slider's rectangle is (8, 108 .. 183, 128) at the layout's place,
  // scaled down here to an editor of 200 x 100: (8, 50, 183, 70).
  void OpenSlider(bool withTrack = true)
  {
    const std::string handle = tempDir + "/handle.png";
    const std::string track = tempDir + "/track.png";
    WriteStripPNG(handle, 15, 20, {COLOR_WHITE});
    WriteStripPNG(track, 175, 10, {COLOR_GRAY});
    Open([&](IGraphics& g) {
      // The height of 20 in the slider's rectangle comes from the handle image, not from these
      // arguments, which give the left edge, the top and the length. The missing file name yields
      // an invalid bitmap, which stands for a slider without a track image.
      slider = Attach(new IBSliderControl(8.f, 50.f, 175.f, g.LoadBitmap(handle.c_str()),
                                          g.LoadBitmap(withTrack ? track.c_str() : "missing.png"), kMix,
                                          EDirection::Horizontal, 1.0));
    });
  }
  IBSliderControl* slider = nullptr;
};

TEST_F(SliderTest, RectanglesFollowTheImagesAndTheHandleTravelsTheTrack)
{
  OpenSlider();
  EXPECT_EQ(slider->GetRECT(), IRECT(8, 50, 183, 70));
  EXPECT_EQ(slider->GetTargetRECT(), IRECT(8, 50, 183, 70));
  EXPECT_EQ(slider->GetTrackBounds(), IRECT(8, 55, 183, 65)); // one track frame centred in the rectangle
  EXPECT_EQ(slider->GetHandleSize(), 15.f);
  // The handle's left edge travels 175 - 15 = 160 points, so 0.5 puts it at 8 + 80 = 88. Its top
  // follows the track at 55, so it reaches 5 points below the control's rectangle.
  EXPECT_EQ(slider->GetHandleBounds(0.), IRECT(8, 55, 23, 75));
  EXPECT_EQ(slider->GetHandleBounds(0.5), IRECT(88, 55, 103, 75));
  EXPECT_EQ(slider->GetHandleBounds(1.), IRECT(168, 55, 183, 75));
  slider->SetValue(0.25);
  // A negative argument asks for the bounds at the control's current value.
  EXPECT_EQ(slider->GetHandleBounds(-1.), slider->GetHandleBounds(0.25));

  slider->SetValue(1.);
  EXPECT_EQ(PixelAfterFullDraw(175, 60), COLOR_WHITE); // handle at the right end
  EXPECT_EQ(G().GetPixel(100, 60), COLOR_GRAY);      // the track
  EXPECT_EQ(G().GetPixel(100, 52), COLOR_TRANSPARENT);
}

TEST_F(SliderTest, MissingTrackLeavesTheHandleOnTheControlRectangle)
{
  OpenSlider(false);
  EXPECT_EQ(slider->GetTrackBounds(), slider->GetRECT());
  slider->SetValue(0.);
  // Without a track image the handle's top moves up from 55 to 50, so y = 52 now lies on the
  // handle.
  EXPECT_EQ(PixelAfterFullDraw(10, 52), COLOR_WHITE);
}

// A drag adds dX / 160, the handle's travel, and ignores dY. With shift, 16 points give only 0.01,
// so from then on the value no longer matches the pointer's place on the track.
TEST_F(SliderTest, RelativeDragGearedByTheTravelAndClippedAtEveryMove)
{
  OpenSlider();
  // The kit base's press snaps to the point over the track, then drags are relative.
  G().OnMouseDown(95.5f, 60, kLeft, 0.);
  EXPECT_NEAR(slider->GetValue(), 0.5, 1e-12);
  G().OnMouseDrag(111.5f, 60, 16.f, 3.f, kLeft); // 16 / 160
  EXPECT_NEAR(slider->GetValue(), 0.6, 1e-12);
  G().OnMouseDrag(127.5f, 60, 16.f, 0.f, kShift);
  EXPECT_NEAR(slider->GetValue(), 0.61, 1e-12);
  G().OnMouseDrag(400.f, 60, 300.f, 0.f, kLeft);
  EXPECT_EQ(slider->GetValue(), 1.);
  // The clip at 1 has swallowed the surplus of the 300 points, so 16 points back count in full and
  // give 0.9.
  G().OnMouseDrag(384.f, 60, -16.f, 0.f, kLeft);
  EXPECT_NEAR(slider->GetValue(), 0.9, 1e-12);
  G().OnMouseUp(384.f, 60, kLeft);
  EXPECT_FALSE(G().IsCursorHidden());
  slider->SetValue(0.995);
  G().OnMouseWheel(100, 60, IMouseMod(), 1.f);
  EXPECT_EQ(slider->GetValue(), 1.);
  G().OnMouseWheel(100, 60, IMouseMod(false, false, false, true), -1.f);
  EXPECT_NEAR(slider->GetValue(), 0.999, 1e-12);
}

// Shared by the radio tests, which read its white back as the selected option's colour and its
// gray as that of the others; a change of colour here changes the expected pixels.
const IVStyle kListStyle(true, false, true, true, true, false, 0.f, 1.f, 3.f, 1.f, 0.f,
                         IVColorSpec{COLOR_TRANSPARENT, COLOR_GRAY, COLOR_WHITE, COLOR_GRAY, DEFAULT_HLCOLOR,
                                     COLOR_TRANSPARENT, COLOR_GRAY, DEFAULT_X2COLOR, DEFAULT_X3COLOR},
                         IText(17.f, DEFAULT_TEXT_FGCOLOR, "Poppins-Medium", EAlign::Near, EVAlign::Middle),
                         IText(17.f, DEFAULT_TEXT_FGCOLOR, "Poppins-Medium", EAlign::Near, EVAlign::Middle));

class RadioTest : public OffscreenEditor
{
protected:
  void OpenList()
  {
    Open([&](IGraphics& g) {
      g.EnableMouseOver(true);
      // The opaque black backdrop gives the highlight and the label edges a known colour to blend
      // with, and gives the pointer something to move onto when it leaves the list.
      g.AttachControl(new ProbeControl(IRECT(0, 0, 200, 100), COLOR_BLACK));
      // 96 points of height shared by six options give rows of 16, of which the button takes 12.
      list = Attach(new IVRadioButtonControl(IRECT(10, 2, 128, 98), kMode, {"A", "B", "C", "D", "E", "F"}, "",
                                             kListStyle, EVShape::Rectangle, EDirection::Vertical, 12.f));
    });
  }
  // The pixel in the middle of option i's button.
  IColor ButtonPixel(int i)
  {
    // Reads what is already on the canvas, so the caller has to draw first.
    const IRECT b = list->GetButtonRect(i);
    return G().GetPixel(static_cast<int>(b.MW()), static_cast<int>(b.MH()));
  }
  IVRadioButtonControl* list = nullptr;
};

TEST_F(RadioTest, SixEqualRowsWithATwelvePointButtonNinePointsIn)
{
  OpenList();
  ASSERT_EQ(list->NOptions(), 6);
  for (int i = 0; i < 6; ++i)
  {
    const IRECT row = list->GetRowRect(i);
    EXPECT_FLOAT_EQ(row.T, 2.f + 16.f * i);
    EXPECT_FLOAT_EQ(row.H(), 16.f);
    const IRECT button = list->GetButtonRect(i);
    // The list starts at x = 10 and the button's centre sits 9 points further in.
    EXPECT_FLOAT_EQ(button.MW(), 19.f);
    EXPECT_FLOAT_EQ(button.MH(), row.MH());
    EXPECT_FLOAT_EQ(button.W(), 12.f);
    EXPECT_FLOAT_EQ(button.H(), 12.f);
  }
}

TEST_F(RadioTest, SelectedOptionIsWhiteAndAClickInRowISendsIOverFive)
{
  OpenList();
  EXPECT_EQ(list->GetValue(), 0.); // pushed at opening
  G().Draw();
  EXPECT_EQ(ButtonPixel(0), COLOR_WHITE);
  for (int i = 1; i < 6; ++i)
    EXPECT_EQ(ButtonPixel(i), COLOR_GRAY) << i;
  // Frame: the button's edge pixel is the frame colour in every row.
  EXPECT_EQ(G().GetPixel(static_cast<int>(list->GetButtonRect(0).L), static_cast<int>(list->GetButtonRect(0).MH())), COLOR_GRAY);

  // The click lands well to the right of the button, so the whole row has to react. Row 3 of 0 ..
  // 5 sends 3 / 5 = 0.6.
  Click(100, list->GetRowRect(3).MH(), 0.);
  EXPECT_NEAR(list->GetValue(), 0.6, 1e-12);
  EXPECT_EQ(delegate.GetParam(kMode)->Value(), 3.);
  const std::vector<HostEvent> expected = {{HostEvent::kBegin, kMode, 0.}, {HostEvent::kValue, kMode, 0.6},
                                           {HostEvent::kEnd, kMode, 0.}};
  EXPECT_EQ(delegate.hostEvents, expected);
  G().Draw();
  EXPECT_EQ(ButtonPixel(3), COLOR_WHITE);
  EXPECT_EQ(ButtonPixel(0), COLOR_GRAY);

  // The label: white for the selected option, gray for the others.
  auto labelInk = [&](int i) {
    // Antialiased edges are mixtures with the black backdrop, so the brightest pixel is taken as
    // the label's true colour. The scan starts 18 points in, past the button, which ends 15 points
    // in.
    const IRECT row = list->GetRowRect(i);
    IColor ink = COLOR_BLACK;
    for (int y = static_cast<int>(row.T); y < static_cast<int>(row.B); ++y)
      for (int x = static_cast<int>(row.L + 18); x < static_cast<int>(row.R); ++x)
        if (G().GetPixel(x, y).R > ink.R)
          ink = G().GetPixel(x, y);
    return ink;
  };
  EXPECT_EQ(labelInk(3), COLOR_WHITE);
  EXPECT_EQ(labelInk(2), COLOR_GRAY);

  // Selection rounds: trunc(v·5 + 0.5).
  for (auto [value, row] : std::vector<std::pair<double, int>>{{0.29, 1}, {0.31, 2}, {0.99, 5}, {1., 5}})
  {
    list->SetValue(value);
    // Asks for a redraw without sending anything to the host.
    list->SetDirty(false);
    G().Draw();
    EXPECT_EQ(ButtonPixel(row), COLOR_WHITE) << value;
  }
}

TEST_F(RadioTest, HoverHighlightsTheButtonUnderThePointerUntilItLeaves)
{
  OpenList();
  G().Draw();
  const IColor plain = ButtonPixel(2);
  // The pointer is beside the button but within its row, which is enough to highlight the button.
  G().OnMouseOver(60, list->GetRowRect(2).MH(), IMouseMod());
  EXPECT_EQ(list->GetMouseOverIdx(), 2);
  G().Draw();
  // The highlight (alpha 10 black) over gray darkens it slightly.
  EXPECT_LT(ButtonPixel(2).R, plain.R);
  EXPECT_EQ(ButtonPixel(1), plain);
  // Going straight from row 2 to row 4 has to clear the old highlight as well as set the new one.
  G().OnMouseOver(60, list->GetRowRect(4).MH(), IMouseMod());
  G().Draw();
  EXPECT_EQ(ButtonPixel(2), plain);
  EXPECT_LT(ButtonPixel(4).R, plain.R);
  G().OnMouseOver(150, 50, IMouseMod()); // off the list onto the backdrop
  EXPECT_EQ(list->GetMouseOverIdx(), -1);
  G().Draw();
  EXPECT_EQ(ButtonPixel(4), plain);
}

} // namespace
} // namespace kittest
