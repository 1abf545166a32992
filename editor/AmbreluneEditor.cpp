// Placeholder until the editor lands: no graphics context, nothing to lay out.
#include "AmbreluneEditor.h"

iplug::igraphics::IGraphics* MakeAmbreluneGraphics(iplug::igraphics::IGEditorDelegate&) { return nullptr; }

void LayoutAmbreluneEditor(iplug::igraphics::IGraphics*) {}
