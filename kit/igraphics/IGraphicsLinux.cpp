/*
 * Puts the renderer's back buffer into an X11 child window of the host's, or runs with no window
 * at all when there is no parent. Each idle call drains the X events, turns them from pixels into
 * points for the mouse and key handlers, draws when a frame is due, then copies the back buffer to
 * the window if needed. The window state lives in one object that exists only while a window is
 * open. A window ID of zero in it means the host has destroyed the window, and drawing, resizing
 * and cursor changes are then skipped.
 */
#include "IGraphicsLinux.h"

#include <cstdint>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <cairo-xlib.h>
#include <cairo.h>

namespace iplug
{
namespace igraphics
{

namespace
{
// Errors on our own connection (a parent window that is gone, taking ours with it) must not end
// the host: every use of the connection runs with this handler, then the host's is put back. Errors
// on the host's own connections meanwhile still go to the host's handler.
using XErrorHandlerFunc = int (*)(Display*, XErrorEvent*);
// Globals, because Xlib keeps one error handler for the whole process.
Display* gTrappedDisplay = nullptr;
XErrorHandlerFunc gHostErrorHandler = nullptr;
int gTrapDepth = 0; // traps nest: the outermost one installs the handler and puts the host's back
int gXErrors = 0;

int CountXError(Display* display, XErrorEvent* event)
{
  if (display != gTrappedDisplay)
    return gHostErrorHandler ? gHostErrorHandler(display, event) : 0;
  ++gXErrors;
  return 0;
}

// Xlib runs the handler when some later call on the connection reads the error, not when the
// faulty request is made, so a trap has to surround each use of the connection.
class ScopedXErrorTrap
{
public:
  explicit ScopedXErrorTrap(Display* display) : mDisplay(display)
  {
    if (gTrapDepth++ > 0)
      return;
    // Reset by the outermost trap only, so a nested trap's Failed also reports errors counted
    // before it began.
    gXErrors = 0;
    gTrappedDisplay = display;
    gHostErrorHandler = XSetErrorHandler(CountXError);
  }
  ~ScopedXErrorTrap()
  {
    if (--gTrapDepth > 0)
      return;
    XSetErrorHandler(gHostErrorHandler);
    gTrappedDisplay = nullptr;
    gHostErrorHandler = nullptr;
  }
  ScopedXErrorTrap(const ScopedXErrorTrap&) = delete;
  ScopedXErrorTrap& operator=(const ScopedXErrorTrap&) = delete;
  // Waits for the server's answer to everything sent so far.
  bool Failed()
  {
    // Requests are buffered and answered later; without this round trip an error could still be on
    // its way when the count is read.
    XSync(mDisplay, False);
    return gXErrors != 0;
  }

private:
  Display* mDisplay;
};

// Super with the left button counts as a right click: L is false and R true. Passing 0 as the
// button, as hover and wheel do, sets neither.
IMouseMod ModFromState(unsigned int state, unsigned int button)
{
  const bool super = (state & Mod4Mask) != 0;
  IMouseMod mod;
  mod.L = button == Button1 && !super;
  mod.R = button == Button3 || (button == Button1 && super);
  mod.S = (state & ShiftMask) != 0;
  mod.C = (state & ControlMask) != 0;
  mod.A = (state & Mod1Mask) != 0;
  return mod;
}

IKeyPress KeyFromEvent(XKeyEvent& event)
{
  char buffer[8] = {};
  KeySym sym = NoSymbol;
  // The text comes back as Latin-1, so a single byte is already its own code point.
  const int n = XLookupString(&event, buffer, sizeof(buffer) - 1, &sym, nullptr);
  const bool s = (event.state & ShiftMask) != 0;
  const bool c = (event.state & ControlMask) != 0;
  const bool a = (event.state & Mod1Mask) != 0;
  switch (sym)
  {
    case XK_BackSpace: return IKeyPress(kVK_BACK, 0, s, c, a);
    case XK_Delete:
    case XK_KP_Delete: return IKeyPress(kVK_DELETE, 0, s, c, a);
    case XK_Left:
    case XK_KP_Left: return IKeyPress(kVK_LEFT, 0, s, c, a);
    case XK_Right:
    case XK_KP_Right: return IKeyPress(kVK_RIGHT, 0, s, c, a);
    case XK_Home:
    case XK_KP_Home: return IKeyPress(kVK_HOME, 0, s, c, a);
    case XK_End:
    case XK_KP_End: return IKeyPress(kVK_END, 0, s, c, a);
    case XK_Return:
    case XK_KP_Enter: return IKeyPress(kVK_RETURN, 0, s, c, a);
    case XK_Escape: return IKeyPress(kVK_ESCAPE, 0, s, c, a);
    default: break;
  }
  // Control turns letters into control codes; the entry wants the letter.
  uint32_t cp = n == 1 ? static_cast<unsigned char>(buffer[0]) : 0;
  // Control+C yields byte 3, but sym is still XK_c, so this gives 'a' + 2, which is 'c'.
  if (c && sym >= XK_a && sym <= XK_z)
    cp = static_cast<uint32_t>('a' + (sym - XK_a));
  return IKeyPress(kVK_NONE, cp, s, c, a);
}
} // namespace

struct IGraphicsLinux::X11View
{
  Display* display = nullptr;
  Window parent = 0;
  // Goes to 0 when DestroyNotify arrives; test it before using the window.
  Window window = 0;
  bool hasFocus = false; // taken while the value entry is open, then handed back to the parent
  cairo_surface_t* surface = nullptr;
  Cursor blankCursor = 0;
  float lastX = 0.f; // points
  float lastY = 0.f;
  unsigned int pressedButton = 0; // its release ends the press; other buttons meanwhile are ignored
  // Set when the window no longer matches the back buffer, and cleared by Present.
  bool needsPresent = true;

  // The surface, cursor and window all need the connection, so it closes last. The trap absorbs
  // the error if the host destroyed the window before its DestroyNotify was handled.
  ~X11View()
  {
    if (!display)
      return;
    ScopedXErrorTrap trap(display);
    if (surface)
      cairo_surface_destroy(surface);
    if (blankCursor)
      XFreeCursor(display, blankCursor);
    if (window)
      XDestroyWindow(display, window);
    XCloseDisplay(display);
  }
};

IGraphicsLinux::IGraphicsLinux(IGEditorDelegate& dlg, int w, int h, int fps, float scale)
: IGraphics(dlg, w, h, fps, scale)
{
}

IGraphicsLinux::~IGraphicsLinux() { CloseWindow(); }

void* IGraphicsLinux::OpenWindow(void* pParent)
{
  CloseWindow();
  // A zero time makes the first idle call find a frame due.
  mLastFrame = std::chrono::steady_clock::time_point();
  SetAllControlsDirty();
  if (!pParent)
  {
    // No X connection is made in this mode; returning this gives the caller a non-null result.
    mOffscreenOpen = true;
    return this;
  }

  auto view = std::make_unique<X11View>();
  view->display = XOpenDisplay(nullptr);
  if (!view->display)
    return nullptr;
  {
    ScopedXErrorTrap trap(view->display);
    const Window parent = static_cast<Window>(reinterpret_cast<uintptr_t>(pParent));
    view->parent = parent;
    XSetWindowAttributes attributes = {};
    attributes.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                            LeaveWindowMask | KeyPressMask | StructureNotifyMask;
    // With no background, the server does not blank the window before the next Present, which
    // avoids flicker.
    attributes.background_pixmap = None;
    view->window = XCreateWindow(view->display, parent, 0, 0, static_cast<unsigned>(WindowWidthPixels()),
                                 static_cast<unsigned>(WindowHeightPixels()), 0, CopyFromParent, InputOutput,
                                 CopyFromParent, CWEventMask | CWBackPixmap, &attributes);
    // XCreateWindow returns an ID even when the server refuses the request, so only the round trip
    // shows success. Zeroing the ID keeps the destructor from destroying a window that was never
    // made.
    if (trap.Failed())
    {
      view->window = 0;
      return nullptr;
    }
    // The host may destroy its window at any moment, ours with it.
    XWindowAttributes actual = {};
    // The window was created with CopyFromParent, while cairo needs the actual visual, so it is
    // asked for here.
    if (!XGetWindowAttributes(view->display, view->window, &actual))
      return nullptr;
    XMapWindow(view->display, view->window);
    view->surface = cairo_xlib_surface_create(view->display, view->window, actual.visual, WindowWidthPixels(),
                                              WindowHeightPixels());
    if (trap.Failed() || cairo_surface_status(view->surface) != CAIRO_STATUS_SUCCESS)
      return nullptr;
  }
  mX11 = std::move(view);
  return reinterpret_cast<void*>(static_cast<uintptr_t>(mX11->window));
}

void IGraphicsLinux::CloseWindow()
{
  mOffscreenOpen = false;
  mX11.reset();
  // The next window starts with a normal cursor. With the flag left on, HideMouseCursor(true)
  // would return early and leave it visible.
  SetCursorHidden(false);
}

bool IGraphicsLinux::WindowIsOpen() const { return mOffscreenOpen || mX11 != nullptr; }

unsigned long IGraphicsLinux::GetWindow() const { return mX11 ? mX11->window : 0; }

// Events come first so that their changes reach this frame. Drawing is limited to FPS(), about
// every 16.7 ms at 60, but presenting is not, so an Expose is answered without waiting for a
// frame.
void IGraphicsLinux::OnEditorIdle()
{
  if (!WindowIsOpen())
    return;
  std::unique_ptr<ScopedXErrorTrap> trap;
  if (mX11)
    trap = std::make_unique<ScopedXErrorTrap>(mX11->display);
  PumpEvents();
  const auto now = std::chrono::steady_clock::now();
  const auto frame = std::chrono::duration<double>(1. / FPS());
  if (now - mLastFrame >= frame)
  {
    mLastFrame = now;
    // Draw comes first in the test so that it also runs with no window.
    if (Draw() && mX11)
      mX11->needsPresent = true;
  }
  if (mX11 && mX11->needsPresent)
    Present();
}

void IGraphicsLinux::PumpEvents()
{
  if (!mX11)
    return;
  Display* display = mX11->display;
  // mX11 is tested on each pass because code run by an event may reach CloseWindow.
  while (mX11 && XPending(display) > 0)
  {
    XEvent event;
    XNextEvent(display, &event);
    HandleEvent(event);
    // Compared after each event: a click that opens the entry brings keys here, and the key that
    // closes it returns them to the parent before the next event is handled.
    if (mX11 && IsTextEntryOpen() != mX11->hasFocus)
    {
      mX11->hasFocus = IsTextEntryOpen();
      if (mX11->window)
        XSetInputFocus(display, mX11->hasFocus ? mX11->window : mX11->parent, RevertToParent, CurrentTime);
    }
  }
}

void IGraphicsLinux::HandleEvent(XEvent& event)
{
  // Per event: a drag on the corner resizer changes the zoom between two events.
  const float toPoints = 1.f / (GetDrawScale() * GetScreenScale());
  switch (event.type)
  {
    // The back buffer still holds the picture, so copying it again is enough.
    case Expose: mX11->needsPresent = true; break;
    case DestroyNotify:
      // The host destroyed its window, and ours with it: stop drawing into it.
      if (event.xdestroywindow.window == mX11->window)
        mX11->window = 0;
      break;
    case ButtonPress: HandleButtonPress(event, toPoints); break;
    case ButtonRelease:
    {
      const XButtonEvent& b = event.xbutton;
      // Wheel steps send releases too; pressedButton never holds those buttons, so they stop here.
      if (b.button != mX11->pressedButton)
        break;
      mX11->pressedButton = 0;
      OnMouseUp(static_cast<float>(b.x) * toPoints, static_cast<float>(b.y) * toPoints,
                ModFromState(b.state, b.button));
      break;
    }
    case MotionNotify: HandleMotion(event, toPoints); break;
    case LeaveNotify:
      // During a drag, X keeps sending motion from outside the window, so leaving does not end it.
      if (!(event.xcrossing.state & (Button1Mask | Button3Mask)))
        OnMouseOut();
      break;
    case KeyPress: OnKeyDown(KeyFromEvent(event.xkey)); break;
    default: break;
  }
}

void IGraphicsLinux::HandleButtonPress(const XEvent& event, float toPoints)
{
  const XButtonEvent& b = event.xbutton;
  const float x = static_cast<float>(b.x) * toPoints;
  const float y = static_cast<float>(b.y) * toPoints;
  // X delivers the wheel as presses of buttons 4 and 5, one per step.
  if (b.button == Button4 || b.button == Button5)
    OnMouseWheel(x, y, ModFromState(b.state, 0), b.button == Button4 ? 1.f : -1.f);
  else if (b.button == Button1 || b.button == Button3)
  {
    // The earlier press's button is up although we saw no release (a lost grab): that press ends first.
    const unsigned int heldMask = mX11->pressedButton == Button1 ? Button1Mask : Button3Mask;
    // The state in a press event describes the buttons just before it, so a missing bit means the
    // earlier button is already up.
    if (mX11->pressedButton && !(b.state & heldMask))
    {
      mX11->pressedButton = 0;
      OnMouseUp(x, y, ModFromState(b.state, b.button));
    }
    if (mX11->pressedButton)
      return;
    mX11->pressedButton = b.button;
    // Stored before OnMouseDown so that the first drag step is measured from the press point.
    mX11->lastX = x;
    mX11->lastY = y;
    OnMouseDown(x, y, ModFromState(b.state, b.button), static_cast<double>(b.time));
  }
}

void IGraphicsLinux::HandleMotion(const XEvent& event, float toPoints)
{
  const XMotionEvent& m = event.xmotion;
  const float x = static_cast<float>(m.x) * toPoints;
  const float y = static_cast<float>(m.y) * toPoints;
  // The step is the distance since the last event: from x = 40 to 46 it is 6. With both buttons
  // held, the left one is reported.
  if (m.state & (Button1Mask | Button3Mask))
    OnMouseDrag(x, y, x - mX11->lastX, y - mX11->lastY,
                ModFromState(m.state, (m.state & Button1Mask) ? Button1 : Button3));
  else
    OnMouseOver(x, y, ModFromState(m.state, 0));
  mX11->lastX = x;
  mX11->lastY = y;
}

// Needs mX11 to be set, which OnEditorIdle checks. SOURCE replaces the window's pixels instead of
// blending over the previous picture.
void IGraphicsLinux::Present()
{
  if (!mX11->window)
    return;
  cairo_t* cr = cairo_create(mX11->surface);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, GetBackBuffer(), 0., 0.);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(mX11->surface);
  XFlush(mX11->display);
  mX11->needsPresent = false;
}

void IGraphicsLinux::OnPixelSizeChanged()
{
  if (!mX11 || !mX11->window)
    return;
  ScopedXErrorTrap trap(mX11->display);
  XResizeWindow(mX11->display, mX11->window, static_cast<unsigned>(WindowWidthPixels()),
                static_cast<unsigned>(WindowHeightPixels()));
  // cairo does not notice that an X window changed size, so it has to be told or it would go on
  // drawing to the old extent.
  cairo_xlib_surface_set_size(mX11->surface, WindowWidthPixels(), WindowHeightPixels());
  mX11->needsPresent = true;
}

void IGraphicsLinux::HideMouseCursor(bool hide, bool)
{
  if (hide == IsCursorHidden())
    return;
  SetCursorHidden(hide);
  if (!mX11 || !mX11->window)
    return;
  ScopedXErrorTrap trap(mX11->display);
  if (hide)
  {
    // Made on first use, then kept until the window closes. The single bitmap is both shape and
    // mask, and its clear mask bit leaves nothing to show. The server keeps what the cursor needs,
    // so the pixmap can go at once.
    if (!mX11->blankCursor)
    {
      static const char empty[1] = {0};
      const Pixmap pixmap = XCreateBitmapFromData(mX11->display, mX11->window, empty, 1, 1);
      XColor black = {};
      mX11->blankCursor = XCreatePixmapCursor(mX11->display, pixmap, pixmap, &black, &black, 0, 0);
      XFreePixmap(mX11->display, pixmap);
    }
    XDefineCursor(mX11->display, mX11->window, mX11->blankCursor);
  }
  else
    XUndefineCursor(mX11->display, mX11->window);
  XFlush(mX11->display);
}

// The caller owns the returned object. LoadFont and LoadImage use both strings to locate
// resources, so they are set before anything can be loaded.
IGraphics* MakeGraphics(IGEditorDelegate& dlg, int w, int h, int fps, float scale)
{
  auto* pGraphics = new IGraphicsLinux(dlg, w, h, fps, scale);
  pGraphics->SetBundleID("com.Quillmere.vst.Ambrelune");
  pGraphics->SetSharedResourcesSubPath("Ambrelune");
  return pGraphics;
}

} // namespace igraphics
} // namespace iplug
