#pragma once
// The Linux graphics context. Its view is either offscreen (the backing image only: a test
// reads its pixels and injects events) or an X11 child window of the host's window, with its
// own display connection, its events pumped and its redraw timed from OnEditorIdle.

#include <chrono>
#include <memory>

#include "IGraphics.h"

union _XEvent;

namespace iplug
{
namespace igraphics
{

class IGraphicsLinux : public IGraphics
{
public:
  IGraphicsLinux(IGEditorDelegate& dlg, int w, int h, int fps, float scale);
  ~IGraphicsLinux() override;

  // pParent: the host's X11 Window id; nullptr opens the offscreen view. Returns the view
  // (the child window's id, or this context for the offscreen view), nullptr on failure.
  void* OpenWindow(void* pParent) override;
  void CloseWindow() override;
  bool WindowIsOpen() const override;
  void OnEditorIdle() override;
  void HideMouseCursor(bool hide = true, bool lock = true) override;

  // The child window's id, 0 without one.
  unsigned long GetWindow() const;

protected:
  void OnPixelSizeChanged() override;

private:
  struct X11View;
  void PumpEvents();
  void HandleEvent(::_XEvent& event);
  // Positions in pixels become points by toPoints.
  void HandleButtonPress(const ::_XEvent& event, float toPoints);
  void HandleMotion(const ::_XEvent& event, float toPoints);
  void Present();

  std::unique_ptr<X11View> mX11;
  bool mOffscreenOpen = false;
  std::chrono::steady_clock::time_point mLastFrame;
};

// A new graphics context for the delegate: w by h points, fps frames a second, zoom scale.
// Its bundle ID is "com.Quillmere.vst.Ambrelune" and its shared-resources sub-path "Ambrelune".
IGraphics* MakeGraphics(IGEditorDelegate& dlg, int w, int h, int fps = 60, float scale = 1.f);

} // namespace igraphics
} // namespace iplug
