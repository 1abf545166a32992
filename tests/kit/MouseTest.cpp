// Mouse delivery: hit testing, capture, drags, double-clicks, context-menu presses,
// disabled and hidden controls, gestures as the host sees them, wheel and hover.
#include "GraphicsTestSupport.h"

namespace kittest
{
namespace
{

using Calls = std::vector<std::string>;
using MouseTest = OffscreenEditor;

const IMouseMod kLeft(true);

TEST_F(MouseTest, TargetRectHoldsLeftAndTopEdgesButNotRightAndBottom)
{
  ProbeControl* pProbe = nullptr;
  Open([&](IGraphics&) { pProbe = Attach(new ProbeControl(IRECT(10, 10, 20, 20))); });
  struct Case
  {
    float x, y;
    bool hit;
  };
  // The rectangle spans 10 to 20 on both axes: 10 is inside and 20 is already outside, so controls
  // that share an edge do not both claim it.
  const Case cases[] = {{10, 10, true},      {19.99f, 19.99f, true}, {20, 15, false}, {15, 20, false},
                        {9.99f, 15, false}, {15, 9.99f, false},    {15, 15, true}};
  double t = 0.;
  for (const Case& c : cases)
  {
    pProbe->calls.clear();
    // The clicks are a second apart so that neighbouring hits are not joined into a double-click,
    // which would log "dbl" in place of "down" and "up".
    Click(c.x, c.y, t += 1000.);
    EXPECT_EQ(pProbe->calls, c.hit ? Calls({"down", "up"}) : Calls()) << c.x << ", " << c.y;
  }
}

TEST_F(MouseTest, PressGoesToTheFrontMostVisibleEnabledControl)
{
  ProbeControl *pBack = nullptr, *pFront = nullptr;
  Open([&](IGraphics&) {
    pBack = Attach(new ProbeControl(IRECT(0, 0, 100, 100)));
    pFront = Attach(new ProbeControl(IRECT(20, 20, 40, 40)));
  });
  Click(30, 30, 0.);
  EXPECT_EQ(pFront->calls, Calls({"down", "up"}));
  EXPECT_TRUE(pBack->calls.empty());

  pFront->calls.clear();
  // The front control is first hidden, then shown but disabled. Either state must let the press
  // through to the one behind, whose log grows over all the steps below.
  pFront->Hide(true);
  Click(30, 30, 1000.);
  pFront->Hide(false);
  pFront->SetDisabled(true);
  Click(30, 30, 2000.);
  // The wheel uses the same search as a press, so it also passes the disabled control.
  G().OnMouseWheel(30, 30, IMouseMod(), 1.f);
  G().OnMouseDown(30, 30, kLeft, 3000.);
  G().OnMouseDrag(35, 35, 5, 5, kLeft);
  G().OnMouseUp(35, 35, kLeft);
  EXPECT_TRUE(pFront->calls.empty());
  EXPECT_EQ(pBack->calls, Calls({"down", "up", "down", "up", "wheel", "down", "drag 5 5", "up"}));
}

TEST_F(MouseTest, PressedControlCapturesDragsAndRelease)
{
  ProbeControl *pA = nullptr, *pB = nullptr;
  Open([&](IGraphics&) {
    pA = Attach(new ProbeControl(IRECT(0, 0, 50, 50)));
    pB = Attach(new ProbeControl(IRECT(50, 0, 100, 50)));
  });
  G().OnMouseDrag(10, 10, 3, 0, kLeft); // no press yet: nobody gets it
  G().OnMouseDown(10, 10, kLeft, 0.);
  EXPECT_EQ(G().GetCapturedControl(), pA);
  // The pointer is now over pB, but pA took the press and keeps getting the drags and the release
  // until the button is up.
  G().OnMouseDrag(70, 10, 60, 0, kLeft);
  G().OnMouseDrag(70, 10, 0, 0, kLeft); // no movement: not delivered
  G().OnMouseDrag(70, 12, 0, 2, kLeft);
  G().OnMouseUp(70, 12, kLeft);
  EXPECT_EQ(G().GetCapturedControl(), nullptr);
  // The release ended the capture, so this drag goes to neither control, although it lies over pB.
  G().OnMouseDrag(75, 12, 5, 0, kLeft);
  EXPECT_EQ(pA->calls, Calls({"down", "drag 60 0", "drag 0 2", "up"}));
  EXPECT_TRUE(pB->calls.empty());
}

TEST_F(MouseTest, ControlDisabledWhileHeldGetsNoMoreEventsAndItsGestureCloses)
{
  ProbeControl* pProbe = nullptr;
  Open([&](IGraphics&) { pProbe = Attach(new ProbeControl(IRECT(0, 0, 50, 50), COLOR_RED, kMix)); });
  G().OnMouseDown(10, 10, kLeft, 0.);
  // From here the control gets neither the drag nor the release, yet the host must still receive
  // the end of the gesture, or it would treat the parameter as being held.
  pProbe->SetDisabled(true);
  G().OnMouseDrag(12, 10, 2, 0, kLeft);
  G().OnMouseUp(12, 10, kLeft);
  EXPECT_EQ(pProbe->calls, Calls({"down"}));
  EXPECT_EQ(delegate.hostEvents,
            (std::vector<HostEvent>{{HostEvent::kBegin, kMix, 0.}, {HostEvent::kEnd, kMix, 0.}}));
  EXPECT_EQ(G().GetCapturedControl(), nullptr);
}

TEST_F(MouseTest, EvenClicksOfAQuickSeriesAreDoubleClicksWhoseReleaseReachesNoControl)
{
  ProbeControl* pProbe = nullptr;
  Open([&](IGraphics&) { pProbe = Attach(new ProbeControl(IRECT(0, 0, 100, 100))); });
  // An interval of exactly this length still counts as quick. It is measured from the previous
  // click and not from the first, so the fourth click, three intervals after the first, still
  // belongs to the series.
  const double quick = IGraphics::kDoubleClickMs;
  Click(10, 10, 1000.);
  Click(11, 12, 1000. + quick);         // second: double
  Click(11, 12, 1000. + 2 * quick);     // third: a press again
  Click(12, 10, 1000. + 3 * quick);     // fourth: double
  Click(12, 10, 1000. + 4 * quick + 1); // too late: a new series
  // Only 1 ms has passed, but the pointer moved 18 points, which starts a new series. The earlier
  // shifts of one or two points did not.
  Click(30, 10, 1000. + 4 * quick + 2); // too far: a new series
  Click(30, 10, 1000. + 4 * quick + 3); // second of that series
  // There is no "up" after a "dbl", because the release of a double-click is not delivered.
  EXPECT_EQ(pProbe->calls, Calls({"down", "up", "dbl", "down", "up", "dbl", "down", "up", "down", "up", "dbl"}));
}

TEST_F(MouseTest, SwitchTakesADoubleClickAsOneMorePressWithItsOwnGesture)
{
  const std::string strip = tempDir + "/s.png";
  // The file must exist before Open, since the layout loads it. Its two frames give the switch two
  // positions, so two presses bring it back to 0.
  WriteStripPNG(strip, 10, 10, {COLOR_RED, COLOR_WHITE});
  IBSwitchControl* pSwitch = nullptr;
  Open([&](IGraphics& g) { pSwitch = Attach(new IBSwitchControl(IRECT(0, 0, 10, 10), g.LoadBitmap(strip.c_str(), 2), kToggle)); });
  Click(5, 5, 0.);
  Click(5, 5, 100.);
  EXPECT_EQ(pSwitch->GetValue(0), 0.);
  // The second click is a double-click, for which a plain control gets no gesture. Here it must
  // produce a full begin, value and end of its own, just as the first did.
  const std::vector<HostEvent> expected = {{HostEvent::kBegin, kToggle, 0.}, {HostEvent::kValue, kToggle, 1.},
                                           {HostEvent::kEnd, kToggle, 0.},   {HostEvent::kBegin, kToggle, 0.},
                                           {HostEvent::kValue, kToggle, 0.}, {HostEvent::kEnd, kToggle, 0.}};
  EXPECT_EQ(delegate.hostEvents, expected);
}

TEST_F(MouseTest, RightOrSuperPressOnABoundControlDoesNothing)
{
  ProbeControl *pBound = nullptr, *pFree = nullptr;
  Open([&](IGraphics&) {
    pBound = Attach(new ProbeControl(IRECT(0, 0, 50, 50), COLOR_RED, kMix));
    pFree = Attach(new ProbeControl(IRECT(50, 0, 100, 50)));
  });
  const IMouseMod right(false, true);
  const IMouseMod superLeft(false, true, false, false, false); // the X11 view sets R for Super+left
  const double before = pBound->GetValue(0);
  Click(10, 10, 0., right);
  // Same place and 100 ms later, so a series counted here would give a "dbl"; the empty log shows
  // that neither press got through.
  Click(10, 10, 100., superLeft); // would have been a double-click
  // The presses captured nothing, so this drag has no receiver either.
  G().OnMouseDrag(12, 12, 2, 2, right);
  EXPECT_TRUE(pBound->calls.empty());
  EXPECT_TRUE(delegate.hostEvents.empty());
  EXPECT_EQ(pBound->GetValue(0), before);
  Click(60, 10, 1000., right); // a control without a parameter has no menu: an ordinary press
  EXPECT_EQ(pFree->calls, Calls({"down", "up"}));
  // A series is of one button: a left click right after a right click is a first click.
  Click(60, 10, 1100.);
  // The left click is near enough in time and place to the right click to be a double-click. The
  // change of button is what makes it a plain press.
  EXPECT_EQ(pFree->calls, Calls({"down", "up", "down", "up"}));
}

TEST_F(MouseTest, GestureOpensBeforeThePressAndClosesAfterTheRelease)
{
  ProbeControl *pBound = nullptr, *pFree = nullptr;
  Open([&](IGraphics&) {
    pBound = Attach(new ProbeControl(IRECT(0, 0, 50, 50), COLOR_RED, kMix));
    pFree = Attach(new ProbeControl(IRECT(50, 0, 100, 50)));
  });
  // The value is changed from inside the release handler, and SetDirty(true) passes it on to the
  // delegate. Its event must therefore fall between begin and end; closing the gesture before
  // calling the handler would put it outside.
  pBound->onMouseUp = [&] {
    pBound->SetValue(0.25);
    pBound->SetDirty(true);
  };
  G().OnMouseDown(10, 10, kLeft, 0.);
  // With the button still down the host has seen the beginning and nothing else.
  ASSERT_EQ(delegate.hostEvents.size(), 1u);
  EXPECT_EQ(delegate.hostEvents[0], (HostEvent{HostEvent::kBegin, kMix, 0.}));
  G().OnMouseUp(10, 10, kLeft);
  const std::vector<HostEvent> expected = {{HostEvent::kBegin, kMix, 0.}, {HostEvent::kValue, kMix, 0.25},
                                           {HostEvent::kEnd, kMix, 0.}};
  EXPECT_EQ(delegate.hostEvents, expected);

  // No gesture for a control without a parameter, for a double-click handled as such, or for the wheel.
  delegate.hostEvents.clear();
  Click(60, 10, 5000.);
  Click(10, 10, 9000.);
  // The click at 9000 opens and closes an ordinary gesture, so the record is emptied again before
  // the second click turns it into a double-click.
  delegate.hostEvents.clear();
  Click(10, 10, 9100.); // double-click
  G().OnMouseWheel(10, 10, IMouseMod(), 1.f);
  EXPECT_TRUE(delegate.hostEvents.empty());
  EXPECT_EQ(pBound->calls.back(), "wheel");
  // Its click made no host event, but the control itself was still pressed and released as usual.
  EXPECT_EQ(pFree->calls, Calls({"down", "up"}));
}

TEST_F(MouseTest, WheelGoesToTheControlUnderThePointerWithoutCapture)
{
  ProbeControl *pA = nullptr, *pB = nullptr;
  Open([&](IGraphics&) {
    pA = Attach(new ProbeControl(IRECT(0, 0, 50, 50)));
    pB = Attach(new ProbeControl(IRECT(50, 0, 100, 50)));
  });
  // The wheel needs no press before it and leaves no captured control behind, so a later drag is
  // not tied to the control that was scrolled.
  G().OnMouseWheel(60, 10, IMouseMod(), -1.f);
  EXPECT_EQ(G().GetCapturedControl(), nullptr);
  G().OnMouseWheel(150, 80, IMouseMod(), 1.f); // over nothing
  EXPECT_TRUE(pA->calls.empty());
  EXPECT_EQ(pB->calls, Calls({"wheel"}));
}

TEST_F(MouseTest, HoverIsReportedOnlyWithTrackingOn)
{
  ProbeControl *pA = nullptr, *pB = nullptr;
  Open([&](IGraphics&) {
    pA = Attach(new ProbeControl(IRECT(0, 0, 50, 50)));
    pB = Attach(new ProbeControl(IRECT(50, 0, 100, 50)));
  });
  // Tracking is off at first, so this move must leave no trace in the log checked at the end.
  G().OnMouseOver(10, 10, IMouseMod());
  EXPECT_TRUE(pA->calls.empty());

  G().EnableMouseOver(true);
  G().OnMouseOver(10, 10, IMouseMod());
  // A further move within the same control is another "over", with no "out" between them.
  G().OnMouseOver(12, 10, IMouseMod());
  G().OnMouseOver(60, 10, IMouseMod());
  // Moving onto empty space takes the hover from pB, so coming back starts it again; OnMouseOut
  // then ends it as the pointer leaves the editor.
  G().OnMouseOver(150, 80, IMouseMod());
  G().OnMouseOver(60, 10, IMouseMod());
  G().OnMouseOut();
  EXPECT_EQ(pA->calls, Calls({"over", "over", "out"}));
  EXPECT_EQ(pB->calls, Calls({"over", "out", "over", "out"}));
}

TEST_F(MouseTest, DefaultHoverRedrawsAndAControlThatRecordsNoHoverIsNotRedrawnOnLeaving)
{
  class NoHover : public ProbeControl
  {
  public:
    using ProbeControl::ProbeControl;
    // The base method is not called, so no hover is recorded for this control and leaving it has
    // nothing to undo or redraw.
    void OnMouseOver(float, float, const IMouseMod&) override {}
  };
  class DefaultHover : public IControl
  {
  public:
    using IControl::IControl;
    void Draw(IGraphics&) override {}
  };
  IControl *pQuiet = nullptr, *pDefault = nullptr;
  Open([&](IGraphics& g) {
    g.EnableMouseOver(true);
    pQuiet = Attach(new NoHover(IRECT(0, 0, 50, 50)));
    pDefault = Attach(new DefaultHover(IRECT(50, 0, 100, 50)));
  });
  // Clears the flags set by attaching, so a dirty control below can only come from hovering.
  G().Draw();
  G().OnMouseOver(10, 10, IMouseMod());
  // One move does both: it leaves the quiet control, which must stay unchanged, and enters the
  // default one, which must ask for a redraw.
  G().OnMouseOver(60, 10, IMouseMod());
  EXPECT_FALSE(pQuiet->IsDirty());
  EXPECT_TRUE(pDefault->IsDirty());
  // Clears the redraw asked for on entering, so the last check shows that leaving asks for one of
  // its own.
  G().Draw();
  G().OnMouseOut();
  EXPECT_TRUE(pDefault->IsDirty());
}

} // namespace
} // namespace kittest
