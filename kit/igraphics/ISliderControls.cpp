#include "ISliderControls.h"

#include <algorithm>

#include "IGraphics.h"
#include "IPlugParameter.h"

namespace iplug
{
namespace igraphics
{

namespace
{
IRECT SliderBounds(float x, float y, float trackLength, const IBitmap& handle, EDirection direction)
{
  if (direction == EDirection::Horizontal)
    return IRECT(x, y, x + trackLength, y + static_cast<float>(handle.FH()));
  return IRECT(x, y, x + static_cast<float>(handle.FW()), y + trackLength);
}
} // namespace

ISliderControlBase::ISliderControlBase(const IRECT& bounds, int paramIdx, EDirection direction, double gearing,
                                       float handleSize)
: IControl(bounds, paramIdx), mDirection(direction), mGearing(gearing), mHandleSize(handleSize),
  mTrackBounds(bounds)
{
}

void ISliderControlBase::OnMouseDown(float x, float y, const IMouseMod&)
{
  mMouseDown = true;
  if (mHideCursorOnDrag && GetUI())
    GetUI()->HideMouseCursor(true, false);
  const IParam* pParam = GetParam(0);
  if (!pParam || !pParam->GetStepped())
    SnapToMouse(x, y, mDirection, mTrackBounds);
  mMouseDragValue = GetValue(0);
}

void ISliderControlBase::OnMouseUp(float, float, const IMouseMod&)
{
  if (mHideCursorOnDrag && GetUI())
    GetUI()->HideMouseCursor(false, true);
  mMouseDown = false;
  SetDirty(false);
}

void ISliderControlBase::OnMouseDrag(float, float, float dX, float dY, const IMouseMod& mod)
{
  const bool horizontal = mDirection == EDirection::Horizontal;
  const float travel = (horizontal ? mTrackBounds.W() : mTrackBounds.H()) - mHandleSize;
  if (!(travel > 0.f))
    return; // a handle that fills its track has nowhere to go
  const double gearing = mod.S || mod.C ? mGearing * 10. : mGearing;
  if (horizontal)
    mMouseDragValue += static_cast<double>(dX) / static_cast<double>(travel) / gearing;
  else
    mMouseDragValue -= static_cast<double>(dY) / static_cast<double>(travel) / gearing;
  mMouseDragValue = std::clamp(mMouseDragValue, 0., 1.);
  SetValue(RoundToParamStep(mMouseDragValue), 0);
  SetDirty(true, kNoValIdx);
}

void ISliderControlBase::OnMouseWheel(float, float, const IMouseMod& mod, float d)
{
  const double step = mod.S || mod.C ? 0.001 : 0.01;
  SetValue(GetValue(0) + static_cast<double>(d) * step, 0);
  SetDirty(true, kNoValIdx);
}

IBSliderControl::IBSliderControl(float x, float y, float trackLength, const IBitmap& handleBitmap,
                                 const IBitmap& trackBitmap, int paramIdx, EDirection direction, double gearing)
: ISliderControlBase(SliderBounds(x, y, trackLength, handleBitmap, direction), paramIdx, direction, gearing,
                     static_cast<float>(direction == EDirection::Horizontal ? handleBitmap.W() : handleBitmap.H())),
  IBitmapBase(handleBitmap), mTrackBitmap(trackBitmap)
{
}

void IBSliderControl::OnResize()
{
  mTrackBounds = mTrackBitmap.IsValid() ? mRECT.GetCentredInside(static_cast<float>(mTrackBitmap.FW()),
                                                                 static_cast<float>(mTrackBitmap.FH()))
                                        : mRECT;
}

IRECT IBSliderControl::GetHandleBounds(double value) const
{
  const float v = static_cast<float>(value < 0. ? GetValue(0) : value);
  const float fw = static_cast<float>(mBitmap.FW());
  const float fh = static_cast<float>(mBitmap.FH());
  if (mDirection == EDirection::Horizontal)
  {
    const float offset = (mTrackBounds.R - mTrackBounds.L - static_cast<float>(mBitmap.W())) * v;
    return IRECT(mTrackBounds.L + offset, mTrackBounds.T, mTrackBounds.L + offset + fw, mTrackBounds.T + fh);
  }
  const float offset = (mTrackBounds.B - mTrackBounds.T - static_cast<float>(mBitmap.H())) * v;
  return IRECT(mTrackBounds.L, mTrackBounds.B - offset - fh, mTrackBounds.L + fw, mTrackBounds.B - offset);
}

void IBSliderControl::Draw(IGraphics& g)
{
  if (mTrackBitmap.IsValid())
  {
    const IRECT track =
      mRECT.GetCentredInside(static_cast<float>(mTrackBitmap.FW()), static_cast<float>(mTrackBitmap.FH()));
    g.DrawBitmap(mTrackBitmap, track, 0, 0, &mBlend);
  }
  g.DrawBitmap(mBitmap, GetHandleBounds(-1.), 1, &mBlend);
}

} // namespace igraphics
} // namespace iplug
