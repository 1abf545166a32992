#pragma once
// The editor delegate of the graphics layer: owns the graphics context while the
// editor is open and builds it through the plug-in's two hooks.

#include <functional>

#include "IPlugEditorDelegate.h"

namespace iplug
{
namespace igraphics
{

class IGraphics;

class IGEditorDelegate : public IEditorDelegate
{
public:
  explicit IGEditorDelegate(int nParams);
  ~IGEditorDelegate() override;

  // Filled by the plug-in's constructor.
  std::function<IGraphics*()> mGraphicsFactory;
  std::function<void(IGraphics*)> mEditorLayout;

  // The host opens the editor in pParent (an X11 Window id; nullptr opens an offscreen view).
  // Creates the context if there is none, reapplies the size and zoom remembered at the last
  // close, opens the view, runs the layout, then OnUIOpen. Returns the view, or nullptr.
  void* OpenWindow(void* pParent);
  // Remembers size and zoom, closes the view and deletes the context with its controls.
  void CloseWindow();
  // The graphics context; non-null exactly while an editor is open.
  IGraphics* GetUI() const { return mGraphics; }

  void SendParameterValueFromDelegate(int paramIdx, double value, bool normalized) override;

  // Host's editor thread, on every editor idle: window events and redraw.
  void OnEditorIdle();
  // The editor's size in pixels at the current zoom; false while no editor can be shown.
  bool GetEditorSizePixels(int& width, int& height) const;
  // The editor asks the host to resize its frame (the zoom changed); true if the host did.
  virtual bool EditorResizeFromUI(int widthPixels, int heightPixels);

protected:
  IGraphics* CreateGraphics();
  void LayoutUI(IGraphics* pGraphics);

private:
  IGraphics* mGraphics = nullptr;
  // The size and zoom at the last close (or as measured for the host before the first opening).
  mutable bool mHasEditorSize = false;
  mutable int mEditorWidth = 0;
  mutable int mEditorHeight = 0;
  mutable float mEditorScale = 1.f;
};

} // namespace igraphics
} // namespace iplug
