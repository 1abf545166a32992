/*
 * Creates the editor's drawing context and fills it with controls bound to the plug-in's
 * parameters. The factory fixes the base size and frame rate. The layout then loads each image
 * before building the control that uses it, because the size of one frame feeds the control's
 * rectangle. Positions are in unscaled points, and zooming scales the whole layout between the two
 * limits.
 */
#include "AmbreluneEditor.h"

#include "AmbreluneParams.h"
#include "ControlGeometry.h"
#include "IAlgoControl.h"
#include "IControls.h"
#include "IGraphicsLinux.h"
#include "IKnobControl.h"
#include "IRingGateControl.h"
#include "ISliderControl.h"

using namespace iplug::igraphics;

namespace
{

constexpr int kEditorWidth = 363;
constexpr int kEditorHeight = 231;
constexpr int kEditorFPS = 60;
constexpr float kCornerResizerSize = 17.f;
// Applied to 363 by 231 points, the limits give about 243 by 155 and 544.5 by 346.5.
constexpr float kMinZoom = 0.67f;
constexpr float kMaxZoom = 1.5f;
constexpr double kSliderGearing = 1.0;
// With the slider placed at x = 8, its track ends at x = 183.
constexpr float kSliderTrackLength = 175.f;
constexpr float kOutputModeButtonSize = 12.f;

// The output-mode list: gray square buttons, the selected one and its label white, no shadow.
IVStyle OutputModeStyle()
{
  const IText optionText(17.f, DEFAULT_TEXT_FGCOLOR, "Poppins-Medium", EAlign::Near, EVAlign::Middle, 0.f,
                         DEFAULT_TEXTENTRY_BGCOLOR, DEFAULT_TEXTENTRY_FGCOLOR);
  // Background, foreground, pressed, frame, highlight, shadow, extra 1 to 3.
  const IVColorSpec colors{COLOR_TRANSPARENT, COLOR_GRAY, COLOR_WHITE,     COLOR_GRAY,     DEFAULT_HLCOLOR,
                           COLOR_TRANSPARENT, COLOR_GRAY, DEFAULT_X2COLOR, DEFAULT_X3COLOR};
  // The shadow disappears through its transparent colour above, and both text slots share one
  // style.
  return IVStyle(true, false, true, true, true, false, 0.f, 1.f, 3.f, 1.f, 0.f, colors, optionText, optionText);
}

} // namespace

IGraphics* MakeAmbreluneGraphics(IGEditorDelegate& delegate)
{
  return MakeGraphics(delegate, kEditorWidth, kEditorHeight, kEditorFPS, 1.f);
}

void LayoutAmbreluneEditor(IGraphics* pGraphics)
{
  IGraphics& g = *pGraphics;
  g.AttachBackground("Background.png");
  // The first string is the ID that IText refers to, so it must match the font name in both text
  // styles.
  g.LoadFont("Poppins-Medium", "Poppins-Medium.ttf");
  g.AttachCornerResizer(EUIResizerMode::Scale, false, COLOR_GRAY, COLOR_GRAY, COLOR_GRAY, kCornerResizerSize);

  const IBitmap bypass = g.LoadBitmap("BypassBtn.png", 2, false, 0);
  // The graphics context owns every control attached to it, hence the bare new.
  g.AttachControl(new IBSwitchControl(FrameRectAt(312.f, 194.f, bypass), bypass, kBypass), -1, "");

  const IText kCaptionText(17.f, COLOR_RED, "Poppins-Medium", EAlign::Center, EVAlign::Bottom, 0.f,
                           DEFAULT_TEXTENTRY_BGCOLOR, DEFAULT_TEXTENTRY_FGCOLOR);

  const IBitmap algo = g.LoadBitmap("AlgoBtn.png", 2, false, 0);
  g.AttachControl(new IAlgoControl(FrameRectAt(180.f, 50.f, algo), algo, kSpread, kCaptionText), -1, "");

  const IBitmap ringGate = g.LoadBitmap("RingGateBtn.png", 2, false, 0);
  g.AttachControl(new IRingGateControl(FrameRectAt(246.f, 194.f, ringGate), ringGate, kRingSuppress, kCaptionText), -1,
                  "");

  // 101 frames give steps of 0.01: a value of 0.5 shows frame 51.
  const IBitmap midSide = g.LoadBitmap("MidSideKnob.png", 101, false, 0);
  g.AttachControl(new IKnobControl(FrameRectAt(52.f, 11.f, midSide), midSide, kCenterSideMix, kCaptionText), -1, "");

  const IBitmap handle = g.LoadBitmap("Slider.png", 1, false, 0);
  const IBitmap track = g.LoadBitmap("SliderBkg.png", 1, false, 0);
  g.AttachControl(new ISliderControl(8.f, 108.f, kSliderTrackLength, handle, track, kLeftRightBalance,
                                     EDirection::Horizontal, kSliderGearing, kCaptionText),
                  -1, "");

  const IBitmap trim = g.LoadBitmap("TrimKnob.png", 101, false, 0);
  g.AttachControl(new IKnobControl(FrameRectAt(176.f, 97.f, trim), trim, kOutputTrim, kCaptionText), -1, "");

  // The labels follow the parameter's value order: the third of six, Stereo Sides, is index 2, or
  // 2 / 5 = 0.4 normalised. Reordering them would put names on the wrong modes.
  g.AttachControl(new IVRadioButtonControl(IRECT(234.f, 38.f, 352.f, 154.f), kOutputMode,
                                           {"Adjustable", "Middle/Center", "Stereo Sides", "Left Side", "Right Side",
                                            "Power Mono"},
                                           "", OutputModeStyle(), EVShape::Rectangle, EDirection::Vertical,
                                           kOutputModeButtonSize),
                  -1, "");

  g.SetScaleConstraints(kMinZoom, kMaxZoom);
  g.EnableMouseOver(true);
}
