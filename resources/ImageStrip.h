#pragma once
// Renders the frames of an image into a vertical strip and writes it as a PNG.

#include "ResourceLayout.h"

#include <cairo.h>

#include <functional>
#include <string>

namespace ambrelune::resources {

// Draws frame `frame` (0-based) of an image, in points, clipped to the frame.
using FrameDrawer = std::function<void(cairo_t* cr, int frame)>;

// The file name of an image at a pixel scale: "Name.png", or "Name@2x.png" at scale 2.
std::string ScaledFileName(const char* file, int scale);

// Writes `dir`/ScaledFileName(image.file, scale); throws std::runtime_error on failure.
void WriteStrip(const std::string& dir, const ImageSpec& image, int scale, const FrameDrawer& draw);

}  // namespace ambrelune::resources
