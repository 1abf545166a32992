// vsthost editor: opens a plug-in's editor in a top-level X11 window of ours and keeps it idle until
// the window is closed or the time is over. Prints the window id on stdout for scripts to drive.
#include "Commands.h"
#include "VstHost.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace vsthost
{
namespace
{

struct EditorOptions
{
  std::string plugin;
  double seconds = 0; // 0: until the window is closed
  std::string product = "vsthost";
};

// An option that comes last without its value falls through to the final branch and fails. An
// empty argument leaves the plug-in name empty, which the last check refuses.
bool ParseOptions(const Arguments& args, EditorOptions& options)
{
  for (size_t i = 0; i < args.size(); ++i)
  {
    if (args[i] == "--seconds" && i + 1 < args.size())
      options.seconds = atof(args[++i].c_str());
    else if (args[i] == "--product" && i + 1 < args.size())
      options.product = args[++i];
    else if (args[i][0] != '-' && options.plugin.empty())
      options.plugin = args[i];
    else
      return false;
  }
  return !options.plugin.empty() && options.seconds >= 0;
}

// True once the window manager asks to close the window or the window is gone.
bool PumpEvents(Display* display, Window window, Atom deleteWindow)
{
  bool closed = false;
  // XPending is asked before each XNextEvent, which would otherwise block and stop the plug-in's
  // idle calls. The loop goes on after a close request, so the queue is emptied.
  while (XPending(display))
  {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == ClientMessage && static_cast<Atom>(event.xclient.data.l[0]) == deleteWindow)
      closed = true;
    else if (event.type == DestroyNotify && event.xdestroywindow.window == window)
      closed = true;
  }
  return closed;
}

} // namespace

int RunEditor(const Arguments& args)
{
  EditorOptions options;
  if (!ParseOptions(args, options))
  {
    fputs("usage: vsthost editor PLUGIN.so [--seconds N] [--product NAME]\n", stderr);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display)
  {
    fputs("vsthost editor: cannot open the X display (is DISPLAY set?)\n", stderr);
    return 1;
  }

  InstanceOptions instanceOptions;
  instanceOptions.productName = options.product;
  std::string error;
  auto host = Instance::Create(options.plugin, instanceOptions, error);
  if (!host)
  {
    fprintf(stderr, "vsthost editor: %s\n", error.c_str());
    XCloseDisplay(display);
    return 1;
  }
  if (!(host->Effect()->flags & vst::EffectFlag::kHasEditor))
  {
    fputs("vsthost editor: the plug-in has no editor\n", stderr);
    host.reset();
    XCloseDisplay(display);
    return 1;
  }
  host->Open();
  host->SetSampleRate(44100.f);
  host->SetBlockSize(512);
  host->Resume();

  // This size stands if the plug-in gives no rectangle before its editor is open.
  int width = 400, height = 300;
  vst::EditorRect* rect = nullptr;
  if (host->Dispatch(vst::EffectOp::kEditGetRect, 0, 0, &rect) && rect)
  {
    // X refuses a window with a zero width or height, hence the minimum of 1.
    width = std::max(1, rect->right - rect->left);
    height = std::max(1, rect->bottom - rect->top);
  }

  int screen = DefaultScreen(display);
  Window window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, width, height, 0,
                                      BlackPixel(display, screen), BlackPixel(display, screen));
  XStoreName(display, window, host->EffectName().c_str());
  Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
  // With this protocol set, the window manager sends the ClientMessage that PumpEvents looks for
  // instead of cutting the connection.
  XSetWMProtocols(display, window, &deleteWindow, 1);
  // This mask is what brings the DestroyNotify event to PumpEvents.
  XSelectInput(display, window, StructureNotifyMask);
  XMapWindow(display, window);
  // The server must have handled the window's creation before the plug-in gets its id, as a
  // plug-in with an X connection of its own could otherwise ask for it too early.
  XSync(display, False);
  // The handler keeps copies of the display pointer and the window id, so it has to be removed
  // before either is destroyed.
  host->SetCallHandler([display, window](const HostCall& call) {
    const int w = call.index;
    const int h = static_cast<int>(call.value);
    if (call.opcode == vst::HostOp::kSizeWindow && w > 0 && h > 0)
    {
      XResizeWindow(display, window, w, h);
      XFlush(display);
    }
  });

  printf("window: %lu\n", static_cast<unsigned long>(window));
  printf("size:   %d x %d\n", width, height);
  // Stdout is buffered in full when piped, so without this a script would not see the id while the
  // loop runs.
  fflush(stdout);
  if (!host->Dispatch(vst::EffectOp::kEditOpen, 0, 0, reinterpret_cast<void*>(window)))
    fputs("vsthost editor: the plug-in did not open its editor\n", stderr);

  auto start = std::chrono::steady_clock::now();
  bool closed = false;
  // Each turn gives the plug-in one idle call, then handles events, then sleeps 15 ms, so the time
  // limit is noticed within about one turn.
  while (!closed)
  {
    host->Dispatch(vst::EffectOp::kEditIdle);
    closed = PumpEvents(display, window, deleteWindow);
    std::this_thread::sleep_for(std::chrono::milliseconds(15));
    double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (options.seconds > 0 && elapsed >= options.seconds)
      closed = true;
  }

  // The editor closes while its parent window still exists; the window and the display go last.
  host->Dispatch(vst::EffectOp::kEditClose);
  host->Suspend();
  host->SetCallHandler(nullptr);
  host->Close();
  XDestroyWindow(display, window);
  XCloseDisplay(display);
  return 0;
}

} // namespace vsthost
