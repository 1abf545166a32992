#pragma once
// Shared pieces of the graphics-layer tests: a delegate with four parameters that records
// what the editor sends, an offscreen editor around it, probe controls, and test images.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GraphicsPrinters.h"
#include "IControls.h"
#include "IGEditorDelegate.h"
#include "IGraphicsLinux.h"
#include "IPlugParameter.h"

namespace kittest
{

using namespace iplug;
using namespace iplug::igraphics;

enum ETestParams { kMix = 0, kToggle, kTrim, kMode, kNumTestParams };

// What the host would see, in order: gestures and values.
struct HostEvent
{
  enum Kind { kBegin, kValue, kEnd } kind;
  int paramIdx;
  double value;
  bool operator==(const HostEvent& o) const { return kind == o.kind && paramIdx == o.paramIdx && value == o.value; }
};
std::ostream& operator<<(std::ostream& os, const HostEvent& e);

class TestDelegate : public IGEditorDelegate
{
public:
  TestDelegate();

  void SendParameterValueFromUI(int paramIdx, double normalizedValue) override;
  void BeginInformHostOfParamChangeFromUI(int paramIdx) override;
  void EndInformHostOfParamChangeFromUI(int paramIdx) override;
  void OnParamChangeUI(int paramIdx, EParamSource source) override;
  bool EditorResizeFromUI(int widthPixels, int heightPixels) override;

  std::vector<HostEvent> hostEvents;
  std::vector<std::pair<int, EParamSource>> uiChanges;
  std::vector<std::pair<int, int>> resizes;
};

// A control that fills paint (its rectangle by default) and records every call it gets.
class ProbeControl : public IControl
{
public:
  ProbeControl(const IRECT& bounds, const IColor& color = COLOR_RED, int paramIdx = kNoParameter);

  void Draw(IGraphics& g) override;
  void OnMouseDown(float x, float y, const IMouseMod& mod) override;
  void OnMouseUp(float x, float y, const IMouseMod& mod) override;
  void OnMouseDrag(float x, float y, float dX, float dY, const IMouseMod& mod) override;
  void OnMouseDblClick(float x, float y, const IMouseMod& mod) override;
  void OnMouseWheel(float x, float y, const IMouseMod& mod, float d) override;
  void OnMouseOver(float x, float y, const IMouseMod& mod) override;
  void OnMouseOut() override;

  IColor color;
  IRECT paint;
  int draws = 0;
  std::vector<std::string> calls;
  std::function<void()> onMouseUp;
};

// An editor of 200 x 100 points, opened offscreen by the fixture with the layout it is given.
class OffscreenEditor : public ::testing::Test
{
protected:
  void SetUp() override;
  void TearDown() override;
  // Opens the editor; layout runs on the fresh context.
  void Open(std::function<void(IGraphics&)> layout);
  IGraphics& G() { return *delegate.GetUI(); }
  template <class T>
  T* Attach(T* pControl)
  {
    G().AttachControl(pControl);
    return pControl;
  }
  // A press and release at one point.
  void Click(float x, float y, double timeMs, const IMouseMod& mod = IMouseMod(true));
  // Redraws everything and reads a pixel.
  IColor PixelAfterFullDraw(int x, int y);

  TestDelegate delegate;
  std::string tempDir;
};

// A temporary folder, removed with its files at destruction.
std::string MakeTempDir();
void RemoveDir(const std::string& dir);

// A PNG of a strip of frames, each filled with its own colour (premultiplied as cairo writes it).
void WriteStripPNG(const std::string& path, int frameW, int frameH, const std::vector<IColor>& frameColors,
                   bool horizontal = false);

// A TrueType font of the system, used as "Poppins-Medium" so the tests do not need the editor's.
const char* TestFontPath();

bool SameColor(const IColor& a, const IColor& b, int tolerance = 0);

} // namespace kittest
