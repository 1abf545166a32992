/*
 * Divides the control's rectangle into one row per option and uses those rows for both painting
 * and hit testing, so what is drawn and what can be pressed stay in step. A press finds its row
 * through GetIdxForPos and stores the row's index as a normalised value; Draw turns that value
 * back into an index, so the selection has no member of its own. Pointer moves touch only the
 * hover index and mark the control dirty when it changes.
 */
#include "IVRadioButtonControl.h"

#include <algorithm>

#include "IGraphics.h"

namespace iplug
{
namespace igraphics
{

IVRadioButtonControl::IVRadioButtonControl(const IRECT& bounds, int paramIdx,
                                           const std::initializer_list<const char*>& options, const char*,
                                           const IVStyle& style, EVShape, EDirection direction, float buttonSize)
: ISwitchControlBase(bounds, paramIdx, static_cast<int>(options.size())), mStyle(style), mDirection(direction),
  mButtonSize(buttonSize)
{
  for (const char* option : options)
    mOptions.emplace_back(option ? option : "");
  mText = style.valueText;
}

IRECT IVRadioButtonControl::GetRowRect(int i) const
{
  // At least 1, so that the width below is not divided by zero when there are no options.
  const int n = std::max(NOptions(), 1);
  if (mDirection == EDirection::Vertical)
    return mRECT.SubRectVertical(n, i);
  const float w = mRECT.W() / static_cast<float>(n);
  // Both edges are computed from the index, so neighbours meet exactly: a width of 90 with three
  // options puts the edges at 0, 30, 60 and 90 from mRECT.L.
  return IRECT(mRECT.L + w * static_cast<float>(i), mRECT.T, mRECT.L + w * static_cast<float>(i + 1), mRECT.B);
}

IRECT IVRadioButtonControl::GetButtonRect(int i) const
{
  const IRECT row = GetRowRect(i);
  const float area = 1.5f * mButtonSize;
  // The button is centred in its area: a size of 10 gives an area 15 wide and a button from 2.5 to
  // 12.5 right of row.L.
  const float cx = row.L + 0.5f * area;
  const float cy = row.MH();
  const float half = 0.5f * mButtonSize;
  return IRECT(cx - half, cy - half, cx + half, cy + half);
}

int IVRadioButtonControl::GetIdxForPos(float x, float y) const
{
  // The whole row is tested, so a press on the label counts as well as one on the button.
  for (int i = 0; i < NOptions(); ++i)
  {
    if (GetRowRect(i).Contains(x, y))
      return i;
  }
  return -1;
}

void IVRadioButtonControl::Draw(IGraphics& g)
{
  const IVColorSpec& colors = mStyle.colorSpec;
  const int selected = StateIndexForValue(GetValue(0), NOptions());
  for (int i = 0; i < NOptions(); ++i)
  {
    const bool isSelected = i == selected;
    const IRECT button = GetButtonRect(i);
    if (mStyle.drawShadows)
      g.FillRect(colors.GetColor(kSH), button.GetTranslated(mStyle.shadowOffset, mStyle.shadowOffset), &mBlend);
    g.FillRect(colors.GetColor(isSelected ? kPR : kFG), button, &mBlend);
    if (i == mMouseOverIdx)
      g.FillRect(colors.GetColor(kHL), button, &mBlend);
    if (mStyle.drawFrame)
      g.DrawRect(colors.GetColor(kFR), button, &mBlend, mStyle.frameThickness);

    if (mStyle.showValue)
    {
      const IRECT row = GetRowRect(i);
      IText text = mStyle.valueText;
      text.mFGColor = colors.GetColor(isSelected ? kPR : kX1);
      // The label starts where the button area of GetButtonRect ends; the factor 1.5 must match
      // there.
      g.DrawText(text, mOptions[static_cast<size_t>(i)].c_str(), IRECT(row.L + 1.5f * mButtonSize, row.T, row.R, row.B),
                 &mBlend);
    }
  }
}

void IVRadioButtonControl::OnMouseDown(float x, float y, const IMouseMod&)
{
  const int idx = GetIdxForPos(x, y);
  if (idx < 0)
    return;
  mMouseDown = true;
  // Indices are spread evenly over 0 to 1: index 2 of four options gives 2/3. A single option
  // would divide by zero and gets 0.
  SetValue(NOptions() > 1 ? static_cast<double>(idx) / static_cast<double>(NOptions() - 1) : 0., 0);
  SetDirty(true, kNoValIdx);
}

void IVRadioButtonControl::OnMouseOver(float x, float y, const IMouseMod&)
{
  const int idx = GetIdxForPos(x, y);
  if (idx != mMouseOverIdx)
  {
    mMouseOverIdx = idx;
    SetDirty(false);
  }
  mMouseIsOver = true;
}

void IVRadioButtonControl::OnMouseOut()
{
  if (mMouseOverIdx != -1)
  {
    mMouseOverIdx = -1;
    SetDirty(false);
  }
  mMouseIsOver = false;
}

} // namespace igraphics
} // namespace iplug
