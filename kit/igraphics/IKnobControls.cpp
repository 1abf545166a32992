#include "IKnobControls.h"

#include <algorithm>
#include <cmath>

#include "IGraphics.h"

namespace iplug
{
namespace igraphics
{

IKnobControlBase::IKnobControlBase(const IRECT& bounds, int paramIdx, EDirection direction, double gearing)
: IControl(bounds, paramIdx), mDirection(direction), mGearing(gearing)
{
}

void IKnobControlBase::OnMouseDown(float, float, const IMouseMod&)
{
  mMouseDown = true;
  mMouseDragValue = GetValue(0);
  if (mHideCursorOnDrag && GetUI())
    GetUI()->HideMouseCursor(true, true);
}

void IKnobControlBase::OnMouseUp(float, float, const IMouseMod&)
{
  if (mHideCursorOnDrag && GetUI())
    GetUI()->HideMouseCursor(false, true);
  mMouseDown = false;
  SetDirty(false);
}

void IKnobControlBase::OnMouseDrag(float, float, float dX, float dY, const IMouseMod& mod)
{
  const IRECT bounds = GetKnobDragBounds();
  const bool vertical = mDirection == EDirection::Vertical;
  const float span = vertical ? bounds.T - bounds.B : bounds.R - bounds.L;
  if (span == 0.f)
    return;
  const double gearing = IsFineControl(mod) ? mGearing * 10. : mGearing;
  const double delta = static_cast<double>(vertical ? dY : dX) / static_cast<double>(span) / gearing;
  mMouseDragValue = std::clamp(mMouseDragValue + delta, 0., 1.);
  SetValue(RoundToParamStep(mMouseDragValue), 0);
  SetDirty(true, kNoValIdx);
}

void IKnobControlBase::OnMouseWheel(float, float, const IMouseMod& mod, float d)
{
  const double step = IsFineControl(mod) ? 0.001 : 0.01;
  SetValue(GetValue(0) + static_cast<double>(d) * step, 0);
  SetDirty(true, kNoValIdx);
}

IBKnobControl::IBKnobControl(const IRECT& bounds, const IBitmap& bitmap, int paramIdx, EDirection direction,
                             double gearing)
: IKnobControlBase(bounds.GetCentredInside(static_cast<float>(bitmap.FW()), static_cast<float>(bitmap.FH())),
                   paramIdx, direction, gearing),
  IBitmapBase(bitmap)
{
}

void IBKnobControl::Draw(IGraphics& g)
{
  const IRECT frame = mRECT.GetCentredInside(static_cast<float>(mBitmap.FW()), static_cast<float>(mBitmap.FH()));
  g.DrawBitmap(mBitmap, frame, StateIndexForValue(GetValue(0), mBitmap.N()) + 1, &mBlend);
}

} // namespace igraphics
} // namespace iplug
