/*
 * Adapts the kit's slider so that a press moves the handle at once and the drag carries on from
 * there. The base class still drags and draws the handle; this code adds the snap range, the
 * two-sided caption and a final send on release.
 */
#include "ISliderControl.h"

#include "ControlGeometry.h"
#include "IGraphics.h"
#include "IPlugParameter.h"

using namespace iplug::igraphics;

ISliderControl::ISliderControl(float x, float y, float trackLength, const IBitmap& handleBitmap,
                               const IBitmap& trackBitmap, int paramIdx, EDirection direction, double gearing,
                               const IText& text)
: IBSliderControl(x, y, trackLength, handleBitmap, trackBitmap, paramIdx, direction, gearing)
{
  SetText(text);
  if (mTrackBitmap.IsValid())
    SetRECT(FrameRectAt(x, y, mTrackBitmap));
  // Must follow SetRECT, since the caption hangs from the bottom of the final rectangle.
  mCaptionRect = CaptionRectFor(mRECT);
  mDisablePrompt = false;
}

IRECT ISliderControl::GetSnapBounds() const
{
  // The handle's centre can only travel between these inset ends. A track from 8 to 183 with a
  // handle size of 20 snaps between 18 and 173, so a click at 95.5 gives 0.5.
  const double half = static_cast<double>(mHandleSize) / 2.;
  IRECT snap = mTrackBounds;
  if (mDirection == EDirection::Horizontal)
  {
    snap.L = static_cast<float>(static_cast<double>(mTrackBounds.L) + half);
    snap.R = static_cast<float>(static_cast<double>(mTrackBounds.R) - half);
  }
  else
  {
    snap.T = static_cast<float>(static_cast<double>(mTrackBounds.T) + half);
    snap.B = static_cast<float>(static_cast<double>(mTrackBounds.B) - half);
  }
  return snap;
}

void ISliderControl::OnMouseDown(float x, float y, const IMouseMod& mod)
{
  mMouseDown = true;
  if (mod.A)
    SetValueToDefault(GetValIdxForPos(x, y));
  else
    SnapToMouse(x, y, mDirection, GetSnapBounds(), kNoValIdx, 0., 1.);
  // Read after the reset or snap, so that a drag starts from the new value.
  mMouseDragValue = GetValue(0);
}

void ISliderControl::OnMouseUp(float x, float y, const IMouseMod& mod)
{
  IBSliderControl::OnMouseUp(x, y, mod);
  SetDirty(true, kNoValIdx);
}

void ISliderControl::OnMouseDblClick(float x, float y, const IMouseMod&) { PromptUserInput(GetValIdxForPos(x, y)); }

std::string ISliderControl::GetCaption() const
{
  const iplug::IParam* pParam = GetParam(0);
  if (!pParam)
    return std::string();
  WDL_String right;
  pParam->GetDisplayWithLabel(right, true);
  // A value of 70 gives 100 - 70 = 30 for the left side. Append copies its text literally, so the
  // percent sign needs no escaping.
  WDL_String left;
  pParam->GetDisplay(100.0 - pParam->Value(), false, left, false);
  left.Append(" %L - ");
  left.Append(right.Get());
  return left.Get();
}

void ISliderControl::Draw(IGraphics& g)
{
  IBSliderControl::Draw(g);
  const std::string caption = GetCaption();
  if (!caption.empty())
    g.DrawText(mText, caption.c_str(), mCaptionRect, nullptr);
}
