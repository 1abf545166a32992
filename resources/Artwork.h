#pragma once
// The editor's artwork, drawn in points with the origin at the top-left corner of one frame.

#include "FontFace.h"
#include "ResourceLayout.h"

#include <cairo.h>

namespace ambrelune::resources {

void DrawBackground(cairo_t* cr, const FontFace& font);
// value 0..1; the arc runs from the top to the pointer. The knob sits below `headroom` points.
void DrawKnob(cairo_t* cr, const ImageSpec& image, double value, double headroom);
void DrawToggle(cairo_t* cr, const ImageSpec& image, bool on);
void DrawBypassButton(cairo_t* cr, const ImageSpec& image, bool on);
void DrawSliderTrack(cairo_t* cr, const ImageSpec& track, const ImageSpec& handle);
void DrawSliderHandle(cairo_t* cr, const ImageSpec& handle);

}  // namespace ambrelune::resources
