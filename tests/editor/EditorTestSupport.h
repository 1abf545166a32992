#pragma once
// The plug-in object in this process with its editor opened offscreen: the real layout on the
// bundle's images and font, mouse and keys injected, pixels read back, and what the host is told
// recorded from the host callback.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Ambrelune.h"
#include "GraphicsPrinters.h"
#include "IAlgoControl.h"
#include "IControls.h"
#include "IGraphics.h"
#include "IKnobControl.h"
#include "IRingGateControl.h"
#include "ISliderControl.h"
#include "ITextEntry.h"

namespace editortest
{

using namespace iplug::igraphics;

// A message to the host: automation, gesture begin or gesture end.
struct HostMessage
{
  enum Kind { kAutomate, kBegin, kEnd } kind;
  int paramIdx;
  float value; // automation only
  bool operator==(const HostMessage& o) const
  {
    return kind == o.kind && paramIdx == o.paramIdx && (kind != kAutomate || value == o.value);
  }
};
std::ostream& operator<<(std::ostream& os, const HostMessage& m);
HostMessage Automate(int paramIdx, float value);
HostMessage Begin(int paramIdx);
HostMessage End(int paramIdx);

// The plug-in with the members the tests look at opened up.
class TestAmbrelune : public Ambrelune
{
public:
  TestAmbrelune();
  using Ambrelune::mEditorLaidOut;
  using Ambrelune::mEditorResyncPending;
  using Ambrelune::mOutputMode;
  using Ambrelune::mSpreadLinear;
  // What VST 2.4 set-parameter does from the host's thread.
  void HostSets(int paramIdx, double normalised) { SetParameterFromHost(paramIdx, normalised); }
};

// The seven controls in attach order, after the background at index 0.
enum EControlIdx
{
  kBackgroundIdx = 0,
  kBypassIdx,
  kSpreadIdx,
  kRingSuppressIdx,
  kMixKnobIdx,
  kBalanceIdx,
  kTrimKnobIdx,
  kOutputModeIdx,
  kNumControlsInLayout
};

// A folder laid out as the user's shared resources (<music>/Ambrelune/Resources) holding the bundle's
// files, or only some of them; XDG_MUSIC_DIR points at it while it exists.
class SharedResources
{
public:
  // Every file of the bundle's Resources folder except those named in `leaveOut`.
  explicit SharedResources(const std::vector<std::string>& leaveOut = {});
  ~SharedResources();
  SharedResources(const SharedResources&) = delete;
  SharedResources& operator=(const SharedResources&) = delete;

private:
  std::string mRoot;
};

class EditorTest : public ::testing::Test
{
protected:
  void SetUp() override;
  void TearDown() override;

  // The host opens the editor (offscreen) and the view draws its first frame.
  void Open();
  void Close();
  IGraphics& G() { return *plug->GetUI(); }
  IControl& Control(int idx) { return *G().GetControl(idx); }
  IAlgoControl& Spread() { return dynamic_cast<IAlgoControl&>(Control(kSpreadIdx)); }
  IRingGateControl& RingSuppress() { return dynamic_cast<IRingGateControl&>(Control(kRingSuppressIdx)); }
  IKnobControl& MixKnob() { return dynamic_cast<IKnobControl&>(Control(kMixKnobIdx)); }
  IKnobControl& TrimKnob() { return dynamic_cast<IKnobControl&>(Control(kTrimKnobIdx)); }
  ISliderControl& Balance() { return dynamic_cast<ISliderControl&>(Control(kBalanceIdx)); }
  IVRadioButtonControl& OutputModes() { return dynamic_cast<IVRadioButtonControl&>(Control(kOutputModeIdx)); }

  // Mouse input as the view delivers it. Each press starts a new click series unless `series` is set.
  void Press(float x, float y, const IMouseMod& mod = IMouseMod(true), bool series = false);
  void Release(float x, float y, const IMouseMod& mod = IMouseMod(true));
  void Click(float x, float y, const IMouseMod& mod = IMouseMod(true));
  void DoubleClick(float x, float y);
  void Drag(float x, float y, float dX, float dY, const IMouseMod& mod = IMouseMod(true));
  // Clears the value entry, types the characters into it, then Return.
  void Type(const std::string& text);
  // The kit's 20 ms tick.
  void Tick() { plug->OnTimer(); }
  // Sets a parameter as the host would (normalised) and lets one tick pass.
  void HostSetsAndTick(int paramIdx, double normalised);

  // Redraws what is dirty and reads a pixel of the backing image (device pixels = points at zoom 1).
  IColor Pixel(int x, int y);
  // Redraws everything first.
  IColor PixelAfterFullDraw(int x, int y);
  // Pixels of the caption's red within r (clipped to the editor), after drawing what is dirty.
  int CaptionPixels(const IRECT& r);
  // The colour at (x, y) of the image file as the kit loads it (first frame's coordinates added by the caller).
  static IColor ImagePixel(const std::string& file, int x, int y);

  // A vertical strip of n frames in a temporary folder; frame k (1-based) is filled with FrameColor(k).
  std::string WriteFrameStrip(int frameW, int frameH, int nFrames);
  static IColor FrameColor(int k) { return IColor(255, k, 255 - k, 100); }

  double Param(int paramIdx) { return plug->GetParam(paramIdx)->Value(); }
  std::vector<HostMessage>& HostMessages();

  std::unique_ptr<SharedResources> resources;
  std::unique_ptr<TestAmbrelune> plug;
  double mClockMs = 10000.;
  std::string mTempDir;
};

// A·c over what lies below, for comparing a blended pixel (all components 0..255).
IColor Over(const IColor& top, float weight, const IColor& below);
bool Near(const IColor& a, const IColor& b, int tolerance);

} // namespace editortest
