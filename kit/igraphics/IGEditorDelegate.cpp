// Placeholder until the graphics layer lands: no editor can be opened.
#include "IGEditorDelegate.h"

namespace iplug
{
namespace igraphics
{

IGEditorDelegate::IGEditorDelegate(int nParams)
: IEditorDelegate(nParams)
{
}

IGEditorDelegate::~IGEditorDelegate() = default;

void* IGEditorDelegate::OpenWindow(void*) { return nullptr; }

void IGEditorDelegate::CloseWindow() {}

void IGEditorDelegate::SendParameterValueFromDelegate(int paramIdx, double, bool)
{
  OnParamChangeUI(paramIdx, kDelegate);
}

void IGEditorDelegate::OnEditorIdle() {}

bool IGEditorDelegate::GetEditorSizePixels(int&, int&) const { return false; }

bool IGEditorDelegate::EditorResizeFromUI(int, int) { return false; }

IGraphics* IGEditorDelegate::CreateGraphics() { return mGraphicsFactory ? mGraphicsFactory() : nullptr; }

void IGEditorDelegate::LayoutUI(IGraphics* pGraphics)
{
  if (mEditorLayout)
    mEditorLayout(pGraphics);
}

} // namespace igraphics
} // namespace iplug
