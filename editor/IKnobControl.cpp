/*
 * Adapts the kit's knob: mouse presses and double-clicks are handled here, dragging stays with the
 * base class, and each draw rebuilds the caption from the linked parameter.
 */
#include "IKnobControl.h"

#include "ControlGeometry.h"
#include "IGraphics.h"
#include "IPlugParameter.h"

using namespace iplug::igraphics;

namespace
{
// Divides the drag movement, so a larger number makes the knob turn more slowly.
constexpr double kKnobGearing = 4.0;
}

IKnobControl::IKnobControl(const IRECT& bounds, const IBitmap& bitmap, int paramIdx, const IText& text)
: IBKnobControl(bounds, bitmap, paramIdx, EDirection::Vertical, kKnobGearing)
{
  SetText(text);
  SetRECT(bounds);
  mCaptionRect = CaptionRectFor(bounds);
  mBitmapRect = FrameRectAt(bounds.L, bounds.T, mBitmap);
  // PromptUserInput does nothing while this flag is set, so the double-click depends on clearing
  // it.
  mDisablePrompt = false;
}

void IKnobControl::OnMouseDown(float x, float y, const IMouseMod& mod)
{
  mMouseDown = true;
  mMouseDragValue = GetValue(0);
  if (mod.A)
    SetValueToDefault(GetValIdxForPos(x, y));
}

void IKnobControl::OnMouseDblClick(float x, float y, const IMouseMod&) { PromptUserInput(GetValIdxForPos(x, y)); }

void IKnobControl::OnMouseOver(float, float, const IMouseMod&) {}

std::string IKnobControl::GetCaption() const
{
  WDL_String caption;
  if (const iplug::IParam* pParam = GetParam(0))
    pParam->GetDisplayWithLabel(caption, true);
  return caption.Get();
}

void IKnobControl::Draw(IGraphics& g)
{
  g.DrawBitmap(mBitmap, mBitmapRect, FrameForValue(GetValue(0), mBitmap.N()), &mBlend);
  // The local string keeps the text alive while DrawText uses its pointer.
  const std::string caption = GetCaption();
  if (!caption.empty())
    g.DrawText(mText, caption.c_str(), mCaptionRect, nullptr);
}
