#include "ISwitchControls.h"

#include <algorithm>

namespace iplug
{
namespace igraphics
{

ISwitchControlBase::ISwitchControlBase(const IRECT& bounds, int paramIdx, int nStates)
: IControl(bounds, paramIdx), mNumStates(std::max(nStates, 1))
{
  mDblAsSingleClick = true;
}

void ISwitchControlBase::OnMouseDown(float, float, const IMouseMod&)
{
  mMouseDown = true;
  const double step = mNumStates >= 2 ? 1. / static_cast<double>(mNumStates - 1) : 1.;
  SetValue(GetValue(0) + step, 0);
  if (GetValue(0) > 1.001)
    SetValue(0., 0);
  SetDirty(true, kNoValIdx);
}

void ISwitchControlBase::OnMouseUp(float, float, const IMouseMod&)
{
  mMouseDown = false;
  SetDirty(false);
}

int ISwitchControlBase::GetSelectedIdx() const { return StateIndexForValue(GetValue(0), mNumStates); }

IBSwitchControl::IBSwitchControl(const IRECT& bounds, const IBitmap& bitmap, int paramIdx)
: ISwitchControlBase(bounds.GetCentredInside(static_cast<float>(bitmap.FW()), static_cast<float>(bitmap.FH())),
                     paramIdx, bitmap.N()),
  IBitmapBase(bitmap)
{
}

void IBSwitchControl::Draw(IGraphics& g)
{
  const IRECT frame = mRECT.GetCentredInside(static_cast<float>(mBitmap.FW()), static_cast<float>(mBitmap.FH()));
  g.DrawBitmap(mBitmap, frame, GetSelectedIdx() + 1, &mBlend);
}

} // namespace igraphics
} // namespace iplug
