#pragma once
// The editor's two hooks, installed by the plug-in's constructor.

namespace iplug
{
namespace igraphics
{
class IGraphics;
class IGEditorDelegate;
} // namespace igraphics
} // namespace iplug

// The graphics factory: a new graphics context of 363 by 231 points at 60 frames a second.
iplug::igraphics::IGraphics* MakeAmbreluneGraphics(iplug::igraphics::IGEditorDelegate& delegate);

// The layout function: background, font, corner resizer, the seven controls, zoom limits, mouse-over.
void LayoutAmbreluneEditor(iplug::igraphics::IGraphics* pGraphics);
