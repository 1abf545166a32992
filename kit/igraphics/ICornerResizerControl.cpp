/*
 * Turns drags on a square in the editor's corner into calls of IGraphics::Resize that change only
 * the zoom. The press stores the zoom and the pointer's place in pixels, and each drag is measured
 * against that press, not against the drag before it. Resize then calls OnRescale, which puts the
 * square back in the corner for the new zoom.
 */
#include "ICornerResizerControl.h"

#include <algorithm>

#include "IGraphics.h"

namespace iplug
{
namespace igraphics
{

ICornerResizerControl::ICornerResizerControl(float size, const IColor& color, const IColor& mouseOverColor,
                                             const IColor& dragColor, bool layoutOnResize)
: IControl(IRECT()), mSize(size), mColor(color), mMouseOverColor(mouseOverColor), mDragColor(dragColor),
  mLayoutOnResize(layoutOnResize)
{
}

void ICornerResizerControl::OnRescale()
{
  const IGraphics* pGraphics = GetUI();
  if (!pGraphics)
    return;
  // Size 20 at zoom 2 gives a side of 10 points, which is 20 pixels again.
  const float side = mSize / pGraphics->GetDrawScale();
  const float w = static_cast<float>(pGraphics->Width());
  const float h = static_cast<float>(pGraphics->Height());
  SetTargetAndDrawRECTs(IRECT(w - side, h - side, w, h));
  SetDirty(false);
}

void ICornerResizerControl::Draw(IGraphics& g)
{
  const IColor& color = mDragging ? mDragColor : (mMouseIsOver ? mMouseOverColor : mColor);
  g.FillTriangle(color, mRECT.R, mRECT.T, mRECT.R, mRECT.B, mRECT.L, mRECT.B);
}

void ICornerResizerControl::OnMouseDown(float x, float y, const IMouseMod&)
{
  const float scale = GetUI()->GetDrawScale();
  mDragging = true;
  mPressScale = scale;
  // OnMouseDrag divides by these, so a press at the very edge counts as one pixel, not zero.
  mPressX = std::max(x * scale, 1.f);
  mPressY = std::max(y * scale, 1.f);
  SetDirty(false);
}

void ICornerResizerControl::OnMouseUp(float, float, const IMouseMod&)
{
  mDragging = false;
  SetDirty(false);
}

void ICornerResizerControl::OnMouseDrag(float x, float y, float, float, const IMouseMod&)
{
  IGraphics* pGraphics = GetUI();
  const float scale = pGraphics->GetDrawScale();
  // Pixels stay comparable while the zoom changes under the pointer. Pressed at (400, 300) and now
  // at (600, 330), the ratio is max(1.5, 1.1) = 1.5.
  const float ratio = std::max(x * scale / mPressX, y * scale / mPressY);
  // Beyond the editor's top-left corner the ratio turns negative: that is the least zoom, not a reset.
  pGraphics->Resize(pGraphics->Width(), pGraphics->Height(), std::max(mPressScale * ratio, pGraphics->GetMinScale()));
}

void ICornerResizerControl::OnMouseDblClick(float, float, const IMouseMod&)
{
  IGraphics* pGraphics = GetUI();
  pGraphics->Resize(pGraphics->Width(), pGraphics->Height(), 1.f);
}

} // namespace igraphics
} // namespace iplug
