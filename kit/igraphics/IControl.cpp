/*
 * Carries a normalised value from user input to the bound parameter. Input paths store it with
 * SetValue, then call SetDirty, which clamps it, flags a redraw and, if asked, sends it through
 * the delegate. The delegate is reached through the graphics context, so until SetGraphics
 * supplies one, GetParam returns null and nothing is sent. One value backs every slot index here.
 */
#include "IControl.h"

#include <algorithm>
#include <cmath>

#include "IGEditorDelegate.h"
#include "IGraphics.h"
#include "IPlugParameter.h"

namespace iplug
{
namespace igraphics
{

namespace
{
constexpr float kDisabledWeight = 0.25f;
}

IControl::IControl(const IRECT& bounds, int paramIdx)
: mRECT(bounds), mTargetRECT(bounds), mParamIdx(paramIdx)
{
}

void IControl::OnMouseDown(float, float, const IMouseMod&) {}

void IControl::OnMouseUp(float, float, const IMouseMod&) {}

void IControl::OnMouseDrag(float, float, float, float, const IMouseMod&) {}

void IControl::OnMouseDblClick(float, float, const IMouseMod&) { SetValueToDefault(kNoValIdx); }

void IControl::OnMouseWheel(float, float, const IMouseMod&, float) {}

void IControl::OnMouseOver(float, float, const IMouseMod&)
{
  mMouseIsOver = true;
  // Passing false redraws without sending the parameter, as for the other purely visual changes.
  SetDirty(false);
}

void IControl::OnMouseOut()
{
  if (mMouseIsOver)
  {
    mMouseIsOver = false;
    SetDirty(false);
  }
}

int IControl::GetValIdxForPos(float, float) const { return 0; }

void IControl::SetValueFromUserInput(double value, int valIdx)
{
  SetValue(value, valIdx);
  SetDirty(true, valIdx);
}

void IControl::SetDisabled(bool disable)
{
  // The weight is written on every call, but a redraw is requested only when the state changes.
  mBlend.mWeight = disable ? kDisabledWeight : 1.f;
  if (disable != mDisabled)
  {
    mDisabled = disable;
    SetDirty(false);
  }
}

double IControl::GetValue(int) const { return mValue; }

void IControl::SetValue(double value, int) { mValue = value; }

int IControl::GetParamIdx(int) const { return mParamIdx; }

const IParam* IControl::GetParam(int valIdx) const
{
  const IGEditorDelegate* pDelegate = GetDelegate();
  const int paramIdx = GetParamIdx(valIdx);
  return (pDelegate && paramIdx != kNoParameter) ? pDelegate->GetParam(paramIdx) : nullptr;
}

void IControl::SetDirty(bool triggerAction, int valIdx)
{
  // Clamping comes before the send, so a stored 1.2 goes out as 1; it also happens on plain
  // redraws.
  mValue = std::clamp(mValue, 0., 1.);
  mDirty = true;
  // A non-null parameter implies a delegate, so GetDelegate() can be dereferenced here.
  if (triggerAction && GetParam(valIdx))
    GetDelegate()->SendParameterValueFromUI(mParamIdx, mValue);
}

void IControl::SetValueToDefault(int valIdx)
{
  // kNoValIdx is no slot to look up, so slot 0 stands in; SetDirty still gets the original index.
  const IParam* pParam = GetParam(valIdx == kNoValIdx ? 0 : valIdx);
  if (!pParam)
    return;
  SetValue(pParam->ToNormalized(pParam->Constrain(pParam->GetDefault())), 0);
  SetDirty(true, valIdx);
}

void IControl::SnapToMouse(float x, float y, EDirection direction, const IRECT& bounds, int valIdx,
                           double minClip, double maxClip)
{
  // A rectangle without extent along the direction holds only the low end.
  float v = 0.f;
  if (direction == EDirection::Horizontal && bounds.R > bounds.L)
  {
    const float cx = std::clamp(x, bounds.L, bounds.R);
    v = (cx - bounds.L) / (bounds.R - bounds.L);
  }
  else if (direction == EDirection::Vertical && bounds.B > bounds.T)
  {
    const float cy = std::clamp(y, bounds.T, bounds.B);
    // y grows downwards, so the distance is taken from the bottom: T = 10, B = 110, y = 35 gives
    // 0.75.
    v = (bounds.B - cy) / (bounds.B - bounds.T);
  }
  // 0.1234 becomes 123.4 steps, then 123, then 0.123. Clipping follows, so limits that are not
  // multiples of 0.001 still hold.
  double value = std::round(static_cast<double>(v) / 0.001) * 0.001;
  // Written as a negation so that NaN also ends up at minClip.
  if (!(value >= minClip))
    value = minClip;
  if (value > maxClip)
    value = maxClip;
  SetValue(value, 0);
  SetDirty(true, valIdx);
}

void IControl::PromptUserInput(int valIdx)
{
  const IParam* pParam = GetParam(valIdx);
  if (mDisablePrompt || !pParam || pParam->NDisplayTexts() > 0 || !mGraphics)
    return;
  WDL_String text;
  pParam->GetDisplay(text, false);
  const IRECT field(mRECT.MW() - 20.f, mRECT.MH() - 8.f, mRECT.MW() + 20.f, mRECT.MH() + 8.f);
  mGraphics->CreateTextEntry(*this, mText, field, text.Get(), valIdx);
}

double IControl::RoundToParamStep(double normalized) const
{
  const IParam* pParam = GetParam(0);
  // The negated tests turn away NaN as well as zero and negative values, which keeps the divisions
  // below meaningful.
  if (!pParam || !pParam->GetStepped() || !(pParam->GetRange() > 0.) || !(pParam->GetStep() > 0.))
    return normalized;
  const double step = pParam->GetStep() / pParam->GetRange();
  // Range 10 and step 2.5 give 0.25, so 0.4 moves to 0.5. With step 6, an input of 1 rounds to
  // 1.2, hence the clamp.
  return std::clamp(std::round(normalized / step) * step, 0., 1.);
}

void IControl::Hide(bool hide)
{
  if (hide != mHide)
  {
    mHide = hide;
    SetDirty(false);
  }
}

void IControl::SetGraphics(IGraphics* pGraphics, int tag, const char* group)
{
  mGraphics = pGraphics;
  mTag = tag;
  // A std::string cannot be assigned a null pointer, so no group is stored as empty text.
  mGroup = group ? group : "";
}

IGEditorDelegate* IControl::GetDelegate() const { return mGraphics ? &mGraphics->GetDelegate() : nullptr; }

} // namespace igraphics
} // namespace iplug
