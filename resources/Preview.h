#pragma once
// Composes the written images into a picture of the whole editor, the way the kit will draw it:
// the background, one frame of each control at its place, red captions in the bottom strip of each
// captioned control and the output-mode list in gray and white.

#include "FontFace.h"

#include <string>

namespace ambrelune::resources {

enum class PreviewState {
  kDefaults,  // every parameter at its default
  kOpposite,  // the other ends, "Stereo Sides" with its dimmed controls, bypassed
};

// Reads the 1x images from `dir` and writes the picture to `path` at `scale` pixels per point.
void WritePreview(const std::string& dir, const FontFace& font, PreviewState state, int scale,
                  const std::string& path);

}  // namespace ambrelune::resources
