/*
 * Stacks an image's frames from top to bottom on one surface, calling the drawer once per frame,
 * and saves the result under a name that carries the scale.
 */
#include "ImageStrip.h"

#include <stdexcept>

namespace ambrelune::resources {

std::string ScaledFileName(const char* file, int scale) {
  std::string name(file);
  if (scale == 1) return name;
  const std::size_t dot = name.rfind('.');
  return name.substr(0, dot) + "@" + std::to_string(scale) + "x" + name.substr(dot);
}

void WriteStrip(const std::string& dir, const ImageSpec& image, int scale, const FrameDrawer& draw) {
  // The 101 frames of 96 points make 19392 pixels at scale 2; cairo's image surfaces end at 32767
  // a side.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.frameWidth * scale,
                                                        image.frameHeight * image.frames * scale);
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, scale, scale);
  for (int frame = 0; frame < image.frames; ++frame) {
    cairo_save(cr);
    cairo_translate(cr, 0, double(frame) * image.frameHeight);
    cairo_rectangle(cr, 0, 0, image.frameWidth, image.frameHeight);
    cairo_clip(cr);
    cairo_new_path(cr);
    draw(cr, frame);
    cairo_restore(cr);
  }
  // Errors stick to the context, so one check after the loop covers the drawing calls. It must be
  // read before the context is destroyed.
  cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  const std::string path = dir + "/" + ScaledFileName(image.file, scale);
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_write_to_png(surface, path.c_str());
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("cannot write " + path + ": " + cairo_status_to_string(status));
}

}  // namespace ambrelune::resources
