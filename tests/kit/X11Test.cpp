// The X11 view in a real server (run under with-xvfb.sh): a child window in a parent of our own,
// clicked, typed into and dragged with xdotool, and looked at with ImageMagick's import.
#include <chrono>
#include <cstdlib>
#include <thread>

// Before Xlib, whose macros clash with GoogleTest's names.
#include "GraphicsTestSupport.h"

#include <X11/Xlib.h>
#include <cairo.h>

namespace kittest
{
namespace
{

// The three colours are opaque and far apart, so one screen pixel tells the backdrop, the switch
// at 0 and the switch at 1 from each other.
const IColor kBackdrop(255, 20, 40, 120);
const IColor kOff(255, 220, 30, 30);
const IColor kOn(255, 30, 200, 60);

class PromptKnob : public IKnobControlBase
{
public:
  // With the prompt disabled a double-click would open no value entry, and the test waiting for
  // one would time out.
  PromptKnob(const IRECT& bounds, int paramIdx) : IKnobControlBase(bounds, paramIdx) { mDisablePrompt = false; }
  void Draw(IGraphics& g) override { g.FillRect(COLOR_WHITE, mRECT, &mBlend); }
  void OnMouseDblClick(float x, float y, const IMouseMod&) override { PromptUserInput(GetValIdxForPos(x, y)); }
};

// The fixture's own X connection makes and inspects the parent window, while the editor gets only
// that window's id. Tests open the editor themselves, inject input, idle until its effect shows,
// then compare host events or screen pixels.
class X11Test : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // A skip leaves SetUp and the test body, but GoogleTest still calls TearDown, which therefore
    // has to cope with a null display.
    if (!std::getenv("DISPLAY"))
      GTEST_SKIP() << "run through with-xvfb.sh";
    display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    parent = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 400, 300, 0, 0, 0);
    XMapWindow(display, parent);
    // Xlib buffers requests; the round trip makes sure the server has created the parent before
    // its id is handed to the editor.
    XSync(display, False);
    tempDir = MakeTempDir();
    strip = tempDir + "/switch.png";
    // The frame order gives the switch its meaning: value 0 shows kOff, value 1 shows kOn.
    WriteStripPNG(strip, 40, 40, {kOff, kOn});
    // Runs when the editor opens, so strip must be written by then. The backdrop is attached first
    // because later controls are drawn over it.
    delegate.mEditorLayout = [this](IGraphics* pGraphics) {
      IGraphics& g = *pGraphics;
      g.AttachControl(new ProbeControl(IRECT(0, 0, 200, 100), kBackdrop));
      g.AttachControl(new IBSwitchControl(IRECT(20, 20, 60, 60), g.LoadBitmap(strip.c_str(), 2), kToggle));
      g.AttachControl(new PromptKnob(IRECT(100, 20, 140, 60), kMix));
      g.AttachCornerResizer(EUIResizerMode::Scale, false, COLOR_GRAY, COLOR_GRAY, COLOR_GRAY, 17.f);
      g.SetScaleConstraints(0.67f, 1.5f);
      g.EnableMouseOver(true);
    };
  }
  void TearDown() override
  {
    // The editor closes before its parent is destroyed, since X destroys child windows together
    // with their parent.
    delegate.CloseWindow();
    if (display)
    {
      XDestroyWindow(display, parent);
      XCloseDisplay(display);
    }
    RemoveDir(tempDir);
  }

  // Runs the host's editor idle until the condition holds (or a few seconds pass).
  bool IdleUntil(const std::function<bool()>& condition)
  {
    // False means the five seconds ran out, so callers that need the condition must assert the
    // result.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < end)
    {
      delegate.OnEditorIdle();
      if (condition())
        return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  void IdleFor(int ms)
  {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    // The deadline is itself the condition, so IdleUntil's limit applies here too: a wait above
    // 5000 ms would end early.
    IdleUntil([&] { return std::chrono::steady_clock::now() >= end; });
  }
  // A failed command is a fatal failure, but ASSERT returns only from this function and the caller
  // goes on. The editor gets no idle while the command runs, so a whole gesture waits in the queue
  // until idling resumes.
  static void Run(const std::string& command) { ASSERT_EQ(std::system(command.c_str()), 0) << command; }

  // The screen as ImageMagick's import sees it; the pixel at (x, y).
  IColor ScreenPixel(int x, int y, const char* keepAs = nullptr)
  {
    // Idling first lets pending drawing reach the screen before it is captured.
    IdleFor(100);
    const std::string file = tempDir + "/screen.png";
    // The capture covers the whole screen; with the parent placed at (0, 0), screen coordinates
    // equal those of the editor at scale 1.
    Run("import -window root " + file);
    if (keepAs)
      Run("cp " + file + " " + keepAs);
    cairo_surface_t* image = cairo_image_surface_create_from_png(file.c_str());
    EXPECT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
    // The stride counts bytes, so the row offset is added before the cast to 32-bit pixels. Red
    // sits in bits 16 to 23: kBackdrop reads as 0x142878 below the top byte, giving 20, 40, 120.
    const auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(image) +
                                                        y * cairo_image_surface_get_stride(image));
    // The pixel is copied out first because row points into memory that the surface owns.
    const uint32_t p = row[x];
    cairo_surface_destroy(image);
    return IColor(255, (p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  }
  // Children of the parent window and the first one's size.
  int ChildCount(int* width = nullptr, int* height = nullptr)
  {
    Window root = 0, up = 0, *children = nullptr;
    unsigned int n = 0;
    XQueryTree(display, parent, &root, &up, &children, &n);
    // Without a child, or with either pointer null, the caller's sizes stay as they were.
    if (n > 0 && width && height)
    {
      XWindowAttributes attributes;
      XGetWindowAttributes(display, children[0], &attributes);
      *width = attributes.width;
      *height = attributes.height;
    }
    if (children)
      XFree(children);
    return static_cast<int>(n);
  }

  TestDelegate delegate;
  Display* display = nullptr;
  Window parent = 0;
  std::string tempDir;
  std::string strip;
};

TEST_F(X11Test, ChildWindowDrawsTakesClicksKeysAndZoomAndGoesAwayOnClose)
{
  void* view = delegate.OpenWindow(reinterpret_cast<void*>(static_cast<uintptr_t>(parent)));
  ASSERT_NE(view, nullptr);
  int w = 0, h = 0;
  EXPECT_EQ(ChildCount(&w, &h), 1);
  EXPECT_EQ(w, 200);
  EXPECT_EQ(h, 100);
  EXPECT_EQ(ScreenPixel(10, 90), kBackdrop);
  EXPECT_EQ(ScreenPixel(40, 40), kOff);

  delegate.hostEvents.clear();
  Run("xdotool mousemove 40 40 click 1");
  // One click makes three events, and they arrive only as the editor idles.
  ASSERT_TRUE(IdleUntil([&] { return delegate.hostEvents.size() >= 3; }));
  const std::vector<HostEvent> toggled = {{HostEvent::kBegin, kToggle, 0.}, {HostEvent::kValue, kToggle, 1.},
                                          {HostEvent::kEnd, kToggle, 0.}};
  EXPECT_EQ(delegate.hostEvents, toggled);
  EXPECT_EQ(ScreenPixel(40, 40), kOn);

  // Double-click the knob, type a value, Return.
  Run("xdotool mousemove 120 40 click --repeat 2 --delay 60 1");
  ASSERT_TRUE(IdleUntil([&] { return delegate.GetUI()->IsTextEntryOpen(); }));
  EXPECT_EQ(ScreenPixel(102, 34), DEFAULT_TEXTENTRY_BGCOLOR);
  // The entry refuses the x, and the 7 then replaces the selected old value, leaving "75".
  Run("xdotool type --delay 20 x75 && xdotool key Return");
  ASSERT_TRUE(IdleUntil([&] { return !delegate.GetUI()->IsTextEntryOpen(); }));
  EXPECT_EQ(delegate.GetParam(kMix)->Value(), 75.);

  // Drag the corner: the zoom follows, the host is asked to resize, the window grows.
  Run("xdotool mousemove 195 95 mousedown 1 mousemove 250 130 mousemove 300 150 mouseup 1");
  // A resize request alone could come from the middle of the drag; no captured control shows that
  // the release was handled too.
  ASSERT_TRUE(IdleUntil([&] { return !delegate.resizes.empty() && delegate.GetUI()->GetCapturedControl() == nullptr; }));
  EXPECT_EQ(delegate.GetUI()->GetDrawScale(), 1.5f);
  EXPECT_EQ(delegate.resizes.back(), std::make_pair(300, 150));
  IdleFor(50);
  EXPECT_EQ(ChildCount(&w, &h), 1);
  EXPECT_EQ(w, 300);
  EXPECT_EQ(h, 150);
  // At 1.5 the switch spans 30 to 90, so (60, 60) is its middle, a point just past the unzoomed
  // switch's edge.
  EXPECT_EQ(ScreenPixel(60, 60, "kit_graphics_x11_zoomed.png"), kOn); // the switch at 1.5 times its place

  delegate.CloseWindow();
  XSync(display, False);
  EXPECT_EQ(ChildCount(), 0);
  EXPECT_EQ(delegate.GetUI(), nullptr);
}

TEST_F(X11Test, RightAndSuperClicksDoNothingWheelAndShiftWheelStepTheKnob)
{
  ASSERT_NE(delegate.OpenWindow(reinterpret_cast<void*>(static_cast<uintptr_t>(parent))), nullptr);
  IdleFor(50);
  delegate.hostEvents.clear();
  Run("xdotool mousemove 40 40 click 3 sleep 0.6 keydown super click 1 keyup super");
  // When nothing should happen there is no condition to wait for, so a fixed time is given for
  // stray events to arrive.
  IdleFor(300);
  EXPECT_TRUE(delegate.hostEvents.empty());

  // Up 1 then down 1 finely: 0.5 + 0.01 - 0.001.
  Run("xdotool mousemove 120 40 click 4 keydown shift click 5 keyup shift");
  ASSERT_TRUE(IdleUntil([&] { return delegate.hostEvents.size() >= 2; }));
  const std::vector<HostEvent> stepped = {{HostEvent::kValue, kMix, 0.51}, {HostEvent::kValue, kMix, 0.509}};
  EXPECT_EQ(delegate.hostEvents, stepped);
}

TEST_F(X11Test, AnotherButtonClickedDuringADragLeavesTheDragGoing)
{
  ASSERT_NE(delegate.OpenWindow(reinterpret_cast<void*>(static_cast<uintptr_t>(parent))), nullptr);
  IdleFor(50);
  delegate.hostEvents.clear();
  Run("xdotool mousemove 120 40 mousedown 1 mousemove 120 30 click 3 mousemove 120 20 mouseup 1");
  ASSERT_TRUE(IdleUntil([&] {
    return !delegate.hostEvents.empty() && delegate.hostEvents.back().kind == HostEvent::kEnd;
  }));
  // Extra idling after the end event lets any late event spoil the exact count below.
  IdleFor(100);
  ASSERT_EQ(delegate.hostEvents.size(), 4u);
  EXPECT_EQ(delegate.hostEvents.front().kind, HostEvent::kBegin);
  EXPECT_EQ(delegate.hostEvents[2].kind, HostEvent::kValue);
  EXPECT_GT(delegate.hostEvents[2].value, delegate.hostEvents[1].value); // the second movement still drags
}

// A press whose release never came (a lost grab) ends when the next press finds the button up.
TEST_F(X11Test, PressAfterALostReleaseEndsTheEarlierPressFirst)
{
  void* view = delegate.OpenWindow(reinterpret_cast<void*>(static_cast<uintptr_t>(parent)));
  ASSERT_NE(view, nullptr);
  IdleFor(50);
  delegate.hostEvents.clear();
  // An X button event's state holds the buttons as they were before it. The second press carries
  // 0, which tells the view that the first press is over although no release came.
  auto send = [&](int type) {
    XEvent event = {};
    event.xbutton.type = type;
    event.xbutton.window = static_cast<Window>(reinterpret_cast<uintptr_t>(view));
    event.xbutton.button = Button1;
    event.xbutton.state = type == ButtonRelease ? Button1Mask : 0;
    event.xbutton.x = 40;
    event.xbutton.y = 40;
    event.xbutton.time = type == ButtonPress ? 1000 : 5000;
    XSendEvent(display, event.xbutton.window, False, NoEventMask, &event);
    XSync(display, False);
    IdleFor(50);
  };
  send(ButtonPress);
  send(ButtonPress);
  send(ButtonRelease);
  // The second press first completes the earlier click, 0 to 1, and then starts its own, back to
  // 0.
  const std::vector<HostEvent> twoClicks = {{HostEvent::kBegin, kToggle, 0.}, {HostEvent::kValue, kToggle, 1.},
                                            {HostEvent::kEnd, kToggle, 0.},   {HostEvent::kBegin, kToggle, 0.},
                                            {HostEvent::kValue, kToggle, 0.}, {HostEvent::kEnd, kToggle, 0.}};
  EXPECT_EQ(delegate.hostEvents, twoClicks);
}

TEST_F(X11Test, HostWindowDestroyedBeforeTheEditorClosesEndsNothing)
{
  ASSERT_NE(delegate.OpenWindow(reinterpret_cast<void*>(static_cast<uintptr_t>(parent))), nullptr);
  IdleFor(50);
  // This takes the editor's child window with it. Xlib's default error handler exits the process,
  // so later requests on the dead window must not reach it.
  XDestroyWindow(display, parent);
  XSync(display, False);
  parent = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 10, 10, 0, 0, 0); // for TearDown
  delegate.GetUI()->Resize(200, 100, 1.2f);
  IdleFor(100);
  delegate.CloseWindow();
  EXPECT_EQ(delegate.GetUI(), nullptr);
}

TEST_F(X11Test, HostWindowDestroyedAndEditorClosedWithoutAnIdleInBetween)
{
  ASSERT_NE(delegate.OpenWindow(reinterpret_cast<void*>(static_cast<uintptr_t>(parent))), nullptr);
  // With no idle before the close, CloseWindow is the first editor call made after the window has
  // gone.
  XDestroyWindow(display, parent);
  XSync(display, False);
  parent = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 10, 10, 0, 0, 0);
  delegate.CloseWindow();
  EXPECT_EQ(delegate.GetUI(), nullptr);
}

TEST_F(X11Test, AParentThatDoesNotExistFailsTheOpeningWithoutEndingTheProcess)
{
  // X ids keep their top three bits clear, so no window can have this one.
  void* const missing = reinterpret_cast<void*>(static_cast<uintptr_t>(0x7ffffff0));
  EXPECT_EQ(delegate.OpenWindow(missing), nullptr);
  EXPECT_EQ(delegate.GetUI(), nullptr);

  // Reopening an open editor there fails too, and the next opening still has its zoom.
  ASSERT_NE(delegate.OpenWindow(nullptr), nullptr);
  delegate.GetUI()->Resize(200, 100, 1.25f);
  // The failed opening also closes the editor that was open, yet the zoom of 1.25 outlives it and
  // returns with the next opening.
  EXPECT_EQ(delegate.OpenWindow(missing), nullptr);
  EXPECT_EQ(delegate.GetUI(), nullptr);
  ASSERT_NE(delegate.OpenWindow(nullptr), nullptr);
  EXPECT_EQ(delegate.GetUI()->GetDrawScale(), 1.25f);
}

} // namespace
} // namespace kittest
