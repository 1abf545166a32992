/*
 * Creates and deletes the graphics context as the editor opens and closes, and passes parameter
 * values on to its controls. OpenWindow opens the view before it runs the layout. CloseWindow
 * saves the size and zoom, which the next OpenWindow applies and GetEditorSizePixels reports while
 * no context exists.
 */
#include "IGEditorDelegate.h"

#include <cmath>

#include "IGraphics.h"

namespace iplug
{
namespace igraphics
{

IGEditorDelegate::IGEditorDelegate(int nParams)
: IEditorDelegate(nParams)
{
}

IGEditorDelegate::~IGEditorDelegate() { delete mGraphics; }

void* IGEditorDelegate::OpenWindow(void* pParent)
{
  if (mGraphics)
  {
    // Opening again while a view exists: keep the context, empty it and lay it out anew.
    mGraphics->CloseWindow();
    // LayoutUI below attaches the controls again, so old ones left here would appear twice.
    mGraphics->RemoveAllControls();
  }
  else
  {
    mGraphics = CreateGraphics();
    if (!mGraphics)
      return nullptr;
    if (mHasEditorSize)
      mGraphics->Resize(mEditorWidth, mEditorHeight, mEditorScale);
  }
  void* pView = mGraphics->OpenWindow(pParent);
  if (!pView)
  {
    // Deletes the context as well, so GetUI gives nullptr after a failed opening.
    CloseWindow();
    return nullptr;
  }
  LayoutUI(mGraphics);
  OnUIOpen();
  return pView;
}

void IGEditorDelegate::CloseWindow()
{
  if (!mGraphics)
    return;
  mHasEditorSize = true;
  mEditorWidth = mGraphics->Width();
  mEditorHeight = mGraphics->Height();
  mEditorScale = mGraphics->GetDrawScale();
  mGraphics->CloseWindow();
  mGraphics->RemoveAllControls();
  delete mGraphics;
  mGraphics = nullptr;
}

void IGEditorDelegate::SendParameterValueFromDelegate(int paramIdx, double value, bool normalized)
{
  const IParam* pParam = GetParam(paramIdx);
  if (mGraphics && pParam)
  {
    const double v = normalized ? value : pParam->ToNormalized(value);
    const IControl* pHeld = mGraphics->GetCapturedControl();
    mGraphics->ForControlWithParam(paramIdx, [v, pHeld](IControl& control) {
      // The control the user holds is skipped, so an incoming value does not move it under the
      // pointer. Equal values cause no redraw.
      if (&control != pHeld && control.GetValue(0) != v)
      {
        control.SetValue(v, 0);
        control.SetDirty(false);
      }
    });
  }
  // Runs with no editor open too.
  OnParamChangeUI(paramIdx, kDelegate);
}

void IGEditorDelegate::OnEditorIdle()
{
  if (mGraphics)
    mGraphics->OnEditorIdle();
}

bool IGEditorDelegate::GetEditorSizePixels(int& width, int& height) const
{
  if (mGraphics)
  {
    width = mGraphics->WindowWidthPixels();
    height = mGraphics->WindowHeightPixels();
    return true;
  }
  if (!mHasEditorSize)
  {
    // Hosts ask for the size before they open the editor: measure a context made for it.
    IGraphics* pGraphics = mGraphicsFactory ? mGraphicsFactory() : nullptr;
    if (!pGraphics)
      return false;
    mHasEditorSize = true;
    mEditorWidth = pGraphics->Width();
    mEditorHeight = pGraphics->Height();
    mEditorScale = pGraphics->GetDrawScale();
    // This context served only to measure; OpenWindow makes its own and resizes it to these
    // numbers.
    delete pGraphics;
  }
  // Rounds to the nearest pixel: 333 points at zoom 1.5 are 499.5, so 500.
  width = static_cast<int>(std::lround(static_cast<float>(mEditorWidth) * mEditorScale));
  height = static_cast<int>(std::lround(static_cast<float>(mEditorHeight) * mEditorScale));
  return true;
}

bool IGEditorDelegate::EditorResizeFromUI(int, int) { return false; }

IGraphics* IGEditorDelegate::CreateGraphics() { return mGraphicsFactory ? mGraphicsFactory() : nullptr; }

void IGEditorDelegate::LayoutUI(IGraphics* pGraphics)
{
  if (mEditorLayout)
    mEditorLayout(pGraphics);
}

} // namespace igraphics
} // namespace iplug
