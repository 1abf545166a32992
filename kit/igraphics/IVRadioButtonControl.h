#pragma once
// A column of option buttons, each with its label: the selected option's button is filled
// in the pressed colour, the one under the pointer highlighted. A press in row i selects option i.

#include <initializer_list>
#include <string>
#include <vector>

#include "ISwitchControls.h"

namespace iplug
{
namespace igraphics
{

class IVRadioButtonControl : public ISwitchControlBase
{
public:
  // One row per option, of equal height, top to bottom: a square button of buttonSize points in
  // a button area 1.5 times as wide, then the option's label. The control's own label is not drawn.
  IVRadioButtonControl(const IRECT& bounds, int paramIdx = kNoParameter,
                       const std::initializer_list<const char*>& options = {}, const char* label = "",
                       const IVStyle& style = DEFAULT_STYLE, EVShape shape = EVShape::Rectangle,
                       EDirection direction = EDirection::Vertical, float buttonSize = 10.f);

  void Draw(IGraphics& g) override;
  // Selects the row under the point: value i/(N-1), sent.
  void OnMouseDown(float x, float y, const IMouseMod& mod) override;
  void OnMouseOver(float x, float y, const IMouseMod& mod) override;
  void OnMouseOut() override;

  int NOptions() const { return static_cast<int>(mOptions.size()); }
  // The row (or column) of option i.
  IRECT GetRowRect(int i) const;
  IRECT GetButtonRect(int i) const;
  // The option under the pointer, -1 for none.
  int GetMouseOverIdx() const { return mMouseOverIdx; }

private:
  int GetIdxForPos(float x, float y) const;

  std::vector<std::string> mOptions;
  IVStyle mStyle;
  EDirection mDirection;
  float mButtonSize;
  int mMouseOverIdx = -1;
};

} // namespace igraphics
} // namespace iplug
