#pragma once
// The zoom handle in the editor's bottom-right corner: a square whose side stays the same
// on screen at any zoom. Dragging zooms so that the editor's corner follows the pointer;
// a double-click returns to zoom 1.

#include "IControl.h"

namespace iplug
{
namespace igraphics
{

class ICornerResizerControl : public IControl
{
public:
  ICornerResizerControl(float size, const IColor& color, const IColor& mouseOverColor, const IColor& dragColor,
                        bool layoutOnResize);

  void Draw(IGraphics& g) override;
  void OnMouseDown(float x, float y, const IMouseMod& mod) override;
  void OnMouseUp(float x, float y, const IMouseMod& mod) override;
  // New zoom = zoom at the press × the larger of the pointer's ratios (now / at the press) of its
  // distance in pixels from the editor's top-left corner, through Resize.
  void OnMouseDrag(float x, float y, float dX, float dY, const IMouseMod& mod) override;
  void OnMouseDblClick(float x, float y, const IMouseMod& mod) override;
  // Places the square in the corner at the current zoom.
  void OnRescale() override;

  float GetSize() const { return mSize; }
  bool GetLayoutOnResize() const { return mLayoutOnResize; }

private:
  float mSize;
  IColor mColor;
  IColor mMouseOverColor;
  IColor mDragColor;
  bool mLayoutOnResize;
  bool mDragging = false;
  float mPressScale = 1.f;
  float mPressX = 0.f; // pixels from the editor's top-left corner
  float mPressY = 0.f;
};

} // namespace igraphics
} // namespace iplug
