// The editor's graphics factory. The layout is still empty.
#include "AmbreluneEditor.h"

#include "IGraphicsLinux.h"

iplug::igraphics::IGraphics* MakeAmbreluneGraphics(iplug::igraphics::IGEditorDelegate& delegate)
{
  return iplug::igraphics::MakeGraphics(delegate, 363, 231, 60, 1.f);
}

void LayoutAmbreluneEditor(iplug::igraphics::IGraphics*) {}
