/*
 * Keeps the editor's controls, size and zoom, routes mouse and key events, and collects what must
 * be redrawn. A press captures a control and, if it is bound to a parameter, opens a gesture with
 * the host; drags go to that control until the release ends both. An open value entry takes the
 * keys and the presses inside it. Draw turns dirty flags into pixel rectangles for DrawRegions.
 * The control list runs from back to front, so hit tests walk it in reverse.
 */
#include "IGraphics.h"

#include <algorithm>
#include <cmath>

#include "IBitmapControl.h"
#include "ICornerResizerControl.h"
#include "IFont.h"
#include "IGEditorDelegate.h"
#include "IPlugParameter.h"
#include "ITextEntry.h"
#include "NumberText.h"

namespace iplug
{
namespace igraphics
{

namespace
{
constexpr float kDoubleClickDistance = 4.f;
} // namespace

IGraphics::IGraphics(IGEditorDelegate& dlg, int w, int h, int fps, float scale)
: mDelegate(dlg), mWidth(std::max(w, 1)), mHeight(std::max(h, 1)), mFPS(std::max(fps, 1)),
  mDrawScale(scale > 0.f ? scale : 1.f)
{
  RecreateBackBuffer();
}

IGraphics::~IGraphics()
{
  // The entry refers to a control, so it goes before the controls do.
  mTextEntry.reset();
  mControls.clear();
  mCornerResizer.reset();
  ReleaseBackBuffer();
}

int IGraphics::WindowWidthPixels() const
{
  return static_cast<int>(std::lround(static_cast<float>(mWidth) * mDrawScale * mScreenScale));
}

int IGraphics::WindowHeightPixels() const
{
  return static_cast<int>(std::lround(static_cast<float>(mHeight) * mDrawScale * mScreenScale));
}

void IGraphics::Resize(int w, int h, float scale)
{
  // Zero or a negative scale counts as 1 before clamping. With the default limits, 0 gives 1, 0.1
  // gives 0.25 and 9 gives 4.
  const float clamped = std::clamp(scale > 0.f ? scale : 1.f, mMinScale, mMaxScale);
  w = std::max(w, 1);
  h = std::max(h, 1);
  if (w == mWidth && h == mHeight && clamped == mDrawScale)
    return;
  mWidth = w;
  mHeight = h;
  mDrawScale = clamped;
  // The new size and zoom must be stored by now, because OnRescale reads them, as the corner
  // resizer does to find its place.
  ForAllControls([](IControl& control) { control.OnRescale(); });
  RecreateBackBuffer();
  OnPixelSizeChanged();
  // Before the view is open, as when the delegate restores a remembered size, the host is not
  // asked to resize anything.
  if (WindowIsOpen())
    mDelegate.EditorResizeFromUI(WindowWidthPixels(), WindowHeightPixels());
}

void IGraphics::SetScaleConstraints(float minScale, float maxScale)
{
  // Written as negated tests so that NaN is refused too. New limits leave the current zoom alone
  // until the next Resize.
  if (!(minScale > 0.f) || !(maxScale >= minScale))
    return;
  mMinScale = minScale;
  mMaxScale = maxScale;
}

void IGraphics::AttachBackground(const char* fileName)
{
  auto control = std::make_unique<IBitmapControl>(0.f, 0.f, LoadBitmap(fileName, 1, false, 0));
  control->SetGraphics(this, -1, "");
  IControl* pControl = control.get();
  // The front of the list is drawn first and hit last, so the image lies under the other controls.
  // Inserting it moves the index of each control already attached up by one.
  mControls.insert(mControls.begin(), std::move(control));
  pControl->OnInit();
  pControl->OnResize();
  pControl->OnRescale();
  mFullRedraw = true;
}

IControl* IGraphics::AttachControl(IControl* pControl, int tag, const char* group)
{
  if (!pControl)
    return nullptr;
  // Ownership passes to the list here, so the caller must not delete the control.
  mControls.emplace_back(pControl);
  pControl->SetGraphics(this, tag, group);
  pControl->OnInit();
  pControl->OnResize();
  pControl->OnRescale();
  return pControl;
}

void IGraphics::AttachCornerResizer(EUIResizerMode, bool layoutOnResize, const IColor& color,
                                    const IColor& mouseOverColor, const IColor& dragColor, float size)
{
  // A second resizer replaces the first; nothing may keep pointing at the old one.
  if (mCapturedControl && mCapturedControl == mCornerResizer.get())
    ReleaseCapture();
  if (mMouseOverControl && mMouseOverControl == mCornerResizer.get())
    mMouseOverControl = nullptr;
  mCornerResizer = std::make_unique<ICornerResizerControl>(size, color, mouseOverColor, dragColor, layoutOnResize);
  // This must come before OnRescale, which needs the context to place the square.
  mCornerResizer->SetGraphics(this, -1, "");
  mCornerResizer->OnInit();
  mCornerResizer->OnRescale();
  mFullRedraw = true;
}

void IGraphics::RemoveAllControls()
{
  // The entry, the capture and the hover all point at controls, so they are dropped before the
  // list is cleared. ReleaseCapture also ends a gesture that is still open with the host.
  mTextEntry.reset();
  ReleaseCapture();
  mMouseOverControl = nullptr;
  mControls.clear();
  mCornerResizer.reset();
  mFullRedraw = true;
}

IControl* IGraphics::GetControl(int idx) const
{
  return idx >= 0 && idx < NControls() ? mControls[static_cast<size_t>(idx)].get() : nullptr;
}

IControl* IGraphics::GetControlWithParamIdx(int paramIdx) const
{
  for (const auto& control : mControls)
  {
    // Unbound controls carry kNoParameter, so a search for it must not match them.
    if (paramIdx != kNoParameter && control->GetParamIdx(0) == paramIdx)
      return control.get();
  }
  return nullptr;
}

void IGraphics::ForControlWithParam(int paramIdx, const std::function<void(IControl&)>& func) const
{
  if (paramIdx == kNoParameter)
    return;
  for (const auto& control : mControls)
  {
    if (control->GetParamIdx(0) == paramIdx)
      func(*control);
  }
}

void IGraphics::DisableControl(int paramIdx, bool disable)
{
  ForControlWithParam(paramIdx, [disable](IControl& control) { control.SetDisabled(disable); });
  // Like a held control, a disabled one takes no more input: its value entry closes unsent.
  if (mTextEntry && mTextEntry->GetControl().IsDisabled())
    EndTextEntry(false);
}

void IGraphics::EnableMouseOver(bool enable)
{
  mMouseOverEnabled = enable;
  // The control under the pointer gets its OnMouseOut now, since later moves are no longer
  // reported.
  if (!enable)
    OnMouseOut();
}

void IGraphics::SetAllControlsDirty() { mFullRedraw = true; }

void IGraphics::ForAllControls(const std::function<void(IControl&)>& func) const
{
  for (const auto& control : mControls)
    func(*control);
  if (mCornerResizer)
    func(*mCornerResizer);
}

IControl* IGraphics::GetMouseControl(float x, float y) const
{
  if (mCornerResizer && !mCornerResizer->IsHidden() && !mCornerResizer->IsDisabled() && mCornerResizer->IsHit(x, y))
    return mCornerResizer.get();
  // Attached last means drawn on top, so the last match in the list is the front-most.
  for (auto it = mControls.rbegin(); it != mControls.rend(); ++it)
  {
    IControl& control = **it;
    if (!control.IsHidden() && !control.IsDisabled() && control.IsHit(x, y))
      return &control;
  }
  return nullptr;
}

bool IGraphics::ContinuesClickSeries(float x, float y, const IMouseMod& mod, double timeMs) const
{
  // The distance is tested on each axis, so 4 points right and 4 down still count. A clock that
  // runs backwards ends the series.
  return mClickCount > 0 && mod.R == mLastClickRight && timeMs >= mLastClickMs && timeMs - mLastClickMs <= kDoubleClickMs &&
         std::fabs(x - mLastClickX) <= kDoubleClickDistance && std::fabs(y - mLastClickY) <= kDoubleClickDistance;
}

void IGraphics::ReleaseCapture()
{
  if (mGestureParamIdx != kNoParameter)
  {
    const int paramIdx = mGestureParamIdx;
    // Cleared before the delegate is called, so a nested release cannot end the same gesture
    // twice.
    mGestureParamIdx = kNoParameter;
    mDelegate.EndInformHostOfParamChangeFromUI(paramIdx);
  }
  mCapturedControl = nullptr;
}

void IGraphics::OnMouseDown(float x, float y, const IMouseMod& mod, double timeMs)
{
  if (mTextEntry)
  {
    if (mTextEntry->GetBounds().Contains(x, y))
    {
      mTextEntry->OnMouseDown(x, y);
      mFullRedraw = true;
      return;
    }
    // A press outside the entry commits it and then carries on as an ordinary press.
    EndTextEntry(true);
  }
  if (mCapturedControl)
    return; // a second button while one is held

  mClickCount = ContinuesClickSeries(x, y, mod, timeMs) ? mClickCount + 1 : 1;
  mLastClickRight = mod.R;
  mLastClickMs = timeMs;
  mLastClickX = x;
  mLastClickY = y;

  IControl* pControl = GetMouseControl(x, y);
  if (!pControl)
    return;
  const int paramIdx = pControl->GetParamIdx(0);
  // An index the delegate does not know counts as unbound, so it opens no gesture.
  const bool bound = paramIdx != kNoParameter && mDelegate.GetParam(paramIdx);
  // A right press (or Super+left) on a bound control opens its context menu, which holds no entries.
  if (mod.R && bound)
    return;

  // Even presses are double-clicks: four quick ones arrive as press, double, press, double. A
  // double-click captures nothing, so the drag and release after it do not reach the control.
  if (mClickCount % 2 == 0 && !pControl->GetMouseDblAsSingleClick())
  {
    pControl->OnMouseDblClick(x, y, mod);
    return;
  }
  // Capture and gesture are set up before the control sees the press, so a value it sends at once
  // already lies inside the gesture.
  mCapturedControl = pControl;
  if (bound)
  {
    mGestureParamIdx = paramIdx;
    mDelegate.BeginInformHostOfParamChangeFromUI(paramIdx);
  }
  pControl->OnMouseDown(x, y, mod);
}

void IGraphics::OnMouseUp(float x, float y, const IMouseMod& mod)
{
  if (!mCapturedControl)
    return;
  // A control disabled while it is held gets nothing more; its gesture still closes.
  if (!mCapturedControl->IsDisabled())
    mCapturedControl->OnMouseUp(x, y, mod);
  ReleaseCapture();
}

void IGraphics::OnMouseDrag(float x, float y, float dX, float dY, const IMouseMod& mod)
{
  // If a control opens the entry during its own press, it stays captured and keeps its drags until
  // the release.
  if (mTextEntry && !mCapturedControl)
  {
    mTextEntry->OnMouseDrag(x, y);
    mFullRedraw = true;
    return;
  }
  if (mCapturedControl && !mCapturedControl->IsDisabled() && (dX != 0.f || dY != 0.f))
    mCapturedControl->OnMouseDrag(x, y, dX, dY, mod);
}

void IGraphics::OnMouseWheel(float x, float y, const IMouseMod& mod, float d)
{
  // The wheel is ignored while a value is being typed or a control is held.
  if (mTextEntry || mCapturedControl)
    return;
  if (IControl* pControl = GetMouseControl(x, y))
    pControl->OnMouseWheel(x, y, mod, d);
}

void IGraphics::OnMouseOver(float x, float y, const IMouseMod& mod)
{
  if (!mMouseOverEnabled || mCapturedControl)
    return;
  IControl* pControl = GetMouseControl(x, y);
  // The control being left is told before the new one. Moves within one control repeat its
  // OnMouseOver without an OnMouseOut between.
  if (pControl != mMouseOverControl && mMouseOverControl)
    mMouseOverControl->OnMouseOut();
  mMouseOverControl = pControl;
  if (pControl)
    pControl->OnMouseOver(x, y, mod);
}

void IGraphics::OnMouseOut()
{
  if (mMouseOverControl)
    mMouseOverControl->OnMouseOut();
  mMouseOverControl = nullptr;
}

bool IGraphics::OnKeyDown(const IKeyPress& key)
{
  if (!mTextEntry)
    return false;
  switch (mTextEntry->OnKeyDown(key))
  {
    case ITextEntry::EResult::kCommit: EndTextEntry(true); break;
    case ITextEntry::EResult::kCancel: EndTextEntry(false); break;
    case ITextEntry::EResult::kEditing: mFullRedraw = true; break;
  }
  // While the entry is open each key counts as taken, whatever the entry did with it.
  return true;
}

void IGraphics::CreateTextEntry(IControl& control, const IText& text, const IRECT& bounds, const char* str,
                                int valIdx)
{
  // An entry that is still open is dropped unsent. The measuring function below holds its own copy
  // of the text style, so it does not depend on the caller's reference.
  mTextEntry.reset();
  mTextEntry = std::make_unique<ITextEntry>(control, text, bounds, str, valIdx, control.GetTextEntryLength(),
                                            [this, text](const char* s) { return MeasureText(text, s); });
  mFullRedraw = true;
}

void IGraphics::EndTextEntry(bool commit)
{
  if (!mTextEntry)
    return;
  // Moved out first, so no entry counts as open while the control receives its value, and the
  // object still lives until this method returns.
  const std::unique_ptr<ITextEntry> entry = std::move(mTextEntry);
  mFullRedraw = true;
  IControl& control = entry->GetControl();
  const IParam* pParam = control.GetParam(entry->GetValIdx());
  if (!commit || !pParam)
    return;
  // Typing 150 for a parameter from 0 to 100 gives 100, which is sent as 1.
  const double value = pParam->Constrain(ParseLeadingNumber(entry->GetString().c_str()));
  const double normalized = pParam->ToNormalized(value);
  // An unchanged value is not sent.
  if (normalized != control.GetValue(entry->GetValIdx()))
    control.SetValueFromUserInput(normalized, entry->GetValIdx());
}

bool IGraphics::IsDirty() const
{
  if (mFullRedraw)
    return true;
  bool dirty = false;
  // The value entry is not asked, because its edits set mFullRedraw instead.
  ForAllControls([&dirty](IControl& control) { dirty = dirty || control.IsDirty(); });
  return dirty;
}

IRECT IGraphics::ToPixelsOutward(const IRECT& bounds) const
{
  const float s = mDrawScale * mScreenScale;
  // At a scale of 1.5, an extent from 10.3 to 20.2 points covers pixels 15.45 to 30.3 and becomes
  // 15 to 31.
  return IRECT(std::floor(bounds.L * s), std::floor(bounds.T * s), std::ceil(bounds.R * s), std::ceil(bounds.B * s));
}

IRECT IGraphics::GetClipRectPixels(const IControl& control) const
{
  // At zoom 1, an extent from 10 to 20 points is widened to 9.25 to 20.75 and becomes pixels 9 to
  // 21.
  return ToPixelsOutward(control.GetRECT().GetPadded(0.75f));
}

bool IGraphics::Draw()
{
  std::vector<IRECT> dirty;
  const IRECT all(0.f, 0.f, static_cast<float>(WindowWidthPixels()), static_cast<float>(WindowHeightPixels()));
  if (mFullRedraw)
    dirty.push_back(all);
  else
  {
    ForAllControls([&](IControl& control) {
      if (control.IsDirty())
        dirty.push_back(GetClipRectPixels(control).Intersect(all));
    });
    // The entry has no dirty flag here, so its rectangle joins each partial redraw while it is
    // open.
    if (mTextEntry)
      dirty.push_back(ToPixelsOutward(mTextEntry->GetBounds()).Intersect(all));
  }
  // Rectangles wholly outside the window are empty after the intersection and are dropped.
  dirty.erase(std::remove_if(dirty.begin(), dirty.end(), [](const IRECT& r) { return r.Empty(); }), dirty.end());
  mFullRedraw = false;
  // Flags are cleared before drawing, so a control that marks itself dirty while it draws is
  // picked up by the next frame.
  ForAllControls([](IControl& control) { control.SetClean(); });
  if (dirty.empty())
    return false;
  DrawRegions(dirty);
  return true;
}

} // namespace igraphics
} // namespace iplug
