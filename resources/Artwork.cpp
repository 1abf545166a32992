/*
 * Paints the editor's background, knobs, switches, power button and slider parts with cairo, in
 * points within one frame. The control functions derive their geometry from the ImageSpec they are
 * given, then paint back to front, so bodies cover shadows and pointers cover bodies. The shape
 * helpers hand over through the context's current path: they leave an outline there, and
 * FillVertical fills it without clearing it, so the same outline can be stroked next. Source and
 * line settings stay changed on return; a caller that needs the old ones has to save and restore
 * the context.
 */
#include "Artwork.h"

#include <algorithm>
#include <cmath>

namespace ambrelune::resources {
namespace {

struct Color {
  double r, g, b, a;
};

// Splits 0xRRGGBB into channels from 0 to 1: 0xe8342e gives 232, 52 and 46 over 255, about 0.91,
// 0.20 and 0.18. Bits above the low 24 are masked off, so alpha has to come as the second
// argument.
constexpr Color Hex(unsigned rgb, double a = 1.0) {
  return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, a};
}

constexpr Color kBackdropTop = Hex(0x272a30);
constexpr Color kBackdropBottom = Hex(0x17181c);
constexpr Color kPanel = Hex(0x1b1d21);
constexpr Color kPanelEdge = Hex(0xffffff, 0.07);
constexpr Color kLabel = Hex(0x8a9099);
constexpr Color kTagline = Hex(0x666c75);
constexpr Color kTitle = Hex(0xe4e7eb);
constexpr Color kAccent = Hex(0xe8342e);
constexpr Color kAccentDark = Hex(0xa81f1b);
constexpr Color kArcTrack = Hex(0x34383f);
constexpr Color kGroove = Hex(0x111215);
constexpr Color kTick = Hex(0x4b5058);
constexpr Color kBodyLight = Hex(0x555a63);
constexpr Color kBodyDark = Hex(0x26292e);
constexpr Color kFaceLight = Hex(0x41454c);
constexpr Color kFaceDark = Hex(0x34373d);
constexpr Color kPointer = Hex(0xf3f3f3);
constexpr Color kIconIdle = Hex(0x7d838c);
constexpr Color kShadow = Hex(0x000000, 0.45);

constexpr double kPi = 3.14159265358979323846;
// The turn to either side of twelve o'clock: 270 degrees in all, leaving a 90 degree gap at the
// bottom.
constexpr double kSweepDegrees = 135.0;

void SetColor(cairo_t* cr, const Color& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

// Angle in degrees clockwise from twelve o'clock, as cairo's radians.
double Radians(double degrees) { return (degrees - 90.0) * kPi / 180.0; }

// cairo_arc joins its start to the current point with a line, so four quarter arcs taken clockwise
// also yield the straight sides. The new sub-path prevents a stray line from an earlier point. r
// may be at most half the shorter side; at exactly half the height the ends become semicircles.
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

// The gradient is tied to the coordinates top and bottom, not to the shape, so a shape smaller
// than that span shows only part of it. The context holds its own reference to the pattern, which
// is why it can be destroyed here.
void FillVertical(cairo_t* cr, double top, double bottom, const Color& a, const Color& b) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, top, 0, bottom);
  cairo_pattern_add_color_stop_rgba(p, 0, a.r, a.g, a.b, a.a);
  cairo_pattern_add_color_stop_rgba(p, 1, b.r, b.g, b.b, b.a);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
}

void Circle(cairo_t* cr, double x, double y, double r) {
  cairo_new_path(cr);
  cairo_arc(cr, x, y, r, 0, 2 * kPi);
}

// Draws a line of lettering as one run, aligned on its x.
void Letters(cairo_t* cr, const FontFace& font, const Lettering& l, const Color& color) {
  const TextRun run = font.Layout(l.text, l.size, l.tracking);
  // The run's width includes its tracking. A centred run 40 points wide at x = 293 therefore
  // starts at 273.
  double x = l.x;
  if (l.align == TextAlign::kCentre) x -= run.width / 2;
  if (l.align == TextAlign::kRight) x -= run.width;
  SetColor(cr, color);
  font.Fill(cr, run, x, l.baseline);
}

const Color& ToneColor(TextTone tone) {
  switch (tone) {
    case TextTone::kTitle: return kTitle;
    case TextTone::kTagline: return kTagline;
    case TextTone::kLabel: break;
  }
  return kLabel;
}

void Panel(cairo_t* cr, const Rect& r) {
  // A stroke covers half its width on each side of the path, so the half-point inset puts the
  // 1-point border on whole pixels.
  RoundedRect(cr, r.left + 0.5, r.top + 0.5, r.right - r.left - 1, r.bottom - r.top - 1, 6);
  SetColor(cr, kPanel);
  cairo_fill_preserve(cr);
  SetColor(cr, kPanelEdge);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

// A soft round shadow under a raised part.
void DropShadow(cairo_t* cr, double x, double y, double r) {
  // The discs reach 2.4, 1.6 and 0.8 points beyond r. Where all three overlap their alpha builds
  // up to about 0.32, which fades the edge outwards without a blur.
  for (int i = 3; i >= 1; --i) {
    Circle(cr, x, y + 1.5, r + i * 0.8);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.12);
    cairo_fill(cr);
  }
  Circle(cr, x, y + 1.0, r + 0.3);
  SetColor(cr, kShadow);
  cairo_fill(cr);
}

// A raised round cap: body, rim light and a slightly recessed face.
void KnobBody(cairo_t* cr, double x, double y, double r) {
  DropShadow(cr, x, y, r);
  Circle(cr, x, y, r);
  FillVertical(cr, y - r, y + r, kBodyLight, kBodyDark);
  cairo_new_path(cr);
  Circle(cr, x, y, r - 0.5);
  // Light from above: white fades out by mid-height, then black grows towards the bottom edge.
  cairo_pattern_t* rim = cairo_pattern_create_linear(0, y - r, 0, y + r);
  cairo_pattern_add_color_stop_rgba(rim, 0, 1, 1, 1, 0.22);
  cairo_pattern_add_color_stop_rgba(rim, 0.5, 1, 1, 1, 0.0);
  cairo_pattern_add_color_stop_rgba(rim, 1, 0, 0, 0, 0.35);
  cairo_set_source(cr, rim);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  cairo_pattern_destroy(rim);
  Circle(cr, x, y, r * 0.8);
  // The face runs dark to light, the reverse of the body, which makes it look recessed. The
  // gradient spans the full cap, so the face at 0.8 r shows only its middle 80 percent.
  FillVertical(cr, y - r, y + r, kFaceDark, kFaceLight);
  // FillVertical left the face's circle as the path; without clearing it, the caller's next stroke
  // would outline the face too.
  cairo_new_path(cr);
}

}  // namespace

void DrawBackground(cairo_t* cr, const FontFace& font) {
  cairo_rectangle(cr, 0, 0, kEditorWidth, kEditorHeight);
  FillVertical(cr, 0, kEditorHeight, kBackdropTop, kBackdropBottom);
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, 0, kEditorWidth, 1);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.06);
  cairo_fill(cr);

  // A calm panel behind the output-mode list.
  const Rect& list = kOutputModeRect;
  Panel(cr, {list.left - 4, list.top - 20, list.right + 6, list.bottom + 5});

  // The product name's accent bar, bottom left.
  cairo_rectangle(cr, 10, 182, 3, 22);
  SetColor(cr, kAccent);
  cairo_fill(cr);

  for (const Lettering& l : kLettering) Letters(cr, font, l, ToneColor(l.tone));
}

// For the 80 by 88 mix knob without headroom, the caption strip leaves h = 70, so the centre is
// (40, 35.5), the arc's radius 30 and the cap's 23.5. For the 58 by 96 trim knob with 14 points of
// headroom, the width is the smaller side and the arc's radius is 24.
void DrawKnob(cairo_t* cr, const ImageSpec& image, double value, double headroom) {
  const double w = image.frameWidth;
  const double h = image.frameHeight - kCaptionStrip - headroom;
  const double x = w / 2;
  const double y = headroom + h / 2 + 0.5;
  const double arc = std::min(w, h) / 2 - 5;
  const double body = arc - 6.5;
  // Value 0 gives -135 degrees, 0.5 gives 0 and 1 gives 135; values outside 0..1 stop at the ends.
  const double angle = -kSweepDegrees + 2 * kSweepDegrees * std::clamp(value, 0.0, 1.0);

  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 3);
  cairo_new_path(cr);
  cairo_arc(cr, x, y, arc, Radians(-kSweepDegrees), Radians(kSweepDegrees));
  SetColor(cr, kArcTrack);
  cairo_stroke(cr);
  // At the centre there is no arc to show, and the round caps would still leave a red dot. With
  // 101 frames a step is 2.7 degrees, so only the middle frame falls under this limit.
  if (std::fabs(angle) > 0.5) {
    cairo_new_path(cr);
    // cairo_arc runs towards increasing angles, so the smaller angle must come first; swapped, it
    // would go the long way round.
    if (angle > 0)
      cairo_arc(cr, x, y, arc, Radians(0), Radians(angle));
    else
      cairo_arc(cr, x, y, arc, Radians(angle), Radians(0));
    SetColor(cr, kAccent);
    cairo_stroke(cr);
  }
  // The centre mark above the arc.
  cairo_set_line_width(cr, 1.2);
  cairo_move_to(cr, x, y - arc - 2.5);
  cairo_line_to(cr, x, y - arc - 4.5);
  SetColor(cr, kLabel);
  cairo_stroke(cr);

  KnobBody(cr, x, y, body);
  // Unit vector of the pointer with y growing downwards: angle 0 gives (0, -1), straight up, and
  // 90 gives (1, 0).
  const double s = std::sin(angle * kPi / 180.0);
  const double c = -std::cos(angle * kPi / 180.0);
  cairo_set_line_width(cr, 2.2);
  cairo_move_to(cr, x + s * body * 0.3, y + c * body * 0.3);
  cairo_line_to(cr, x + s * body * 0.86, y + c * body * 0.86);
  SetColor(cr, kPointer);
  cairo_stroke(cr);
}

void DrawToggle(cairo_t* cr, const ImageSpec& image, bool on) {
  const double area = image.frameHeight - kCaptionStrip;
  const double ph = 14, pw = 30;
  // In a 54 by 34 frame the area above the caption is 16 high, so the 30 by 14 pill starts at (12,
  // 1) and the thumb's centre is at x = 35 when on, 19 when off.
  const double px = (image.frameWidth - pw) / 2;
  const double py = (area - ph) / 2;
  RoundedRect(cr, px, py, pw, ph, ph / 2);
  if (on)
    FillVertical(cr, py, py + ph, kAccent, kAccentDark);
  else
    FillVertical(cr, py, py + ph, kGroove, Hex(0x1c1e22));
  cairo_set_source_rgba(cr, 0, 0, 0, 0.6);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  RoundedRect(cr, px + 0.5, py + 0.5, pw - 1, ph - 1, (ph - 1) / 2);
  cairo_set_source_rgba(cr, 1, 1, 1, on ? 0.18 : 0.07);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);

  const double r = ph / 2 - 2;
  const double tx = on ? px + pw - ph / 2 : px + ph / 2;
  const double ty = py + ph / 2;
  Circle(cr, tx, ty + 0.6, r + 0.4);
  SetColor(cr, kShadow);
  cairo_fill(cr);
  Circle(cr, tx, ty, r);
  if (on)
    FillVertical(cr, ty - r, ty + r, Hex(0xffffff), Hex(0xd3d6da));
  else
    FillVertical(cr, ty - r, ty + r, Hex(0x9aa0a8), Hex(0x6a7078));
  cairo_new_path(cr);
}

void DrawBypassButton(cairo_t* cr, const ImageSpec& image, bool on) {
  const double x = image.frameWidth / 2.0;
  const double y = image.frameHeight / 2.0 - 0.5;
  const double r = std::min(image.frameWidth, image.frameHeight) / 2.0 - 3;
  if (on) {
    Circle(cr, x, y, r + 2);
    // The glow starts just inside the cap's edge and reaches zero alpha at r + 2.5. It has to come
    // before the cap, which covers its inner part.
    cairo_pattern_t* glow = cairo_pattern_create_radial(x, y, r - 1, x, y, r + 2.5);
    cairo_pattern_add_color_stop_rgba(glow, 0, kAccent.r, kAccent.g, kAccent.b, 0.55);
    cairo_pattern_add_color_stop_rgba(glow, 1, kAccent.r, kAccent.g, kAccent.b, 0.0);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
  }
  KnobBody(cr, x, y, r);

  // Power symbol: an open ring and a stem.
  const double ir = r * 0.42;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 1.8);
  cairo_new_path(cr);
  // Starting at 40 and ending at 320 degrees leaves an 80 degree opening at the top, where the
  // stem goes.
  cairo_arc(cr, x, y + 0.5, ir, Radians(40), Radians(320));
  cairo_move_to(cr, x, y + 0.5 - ir - 1.2);
  cairo_line_to(cr, x, y + 0.5 - ir * 0.25);
  SetColor(cr, on ? kAccent : kIconIdle);
  cairo_stroke(cr);
}

void DrawSliderTrack(cairo_t* cr, const ImageSpec& track, const ImageSpec& handle) {
  const double w = track.frameWidth;
  // The groove is centred on the handle's height, not the track's: with a 28-point handle it lies
  // around y = 14, and the rest of the 46-point image stays free for the caption.
  const double mid = handle.frameHeight / 2.0;
  const double half = handle.frameWidth / 2.0;

  RoundedRect(cr, half - 4, mid - 3, w - 2 * half + 8, 6, 3);
  SetColor(cr, kGroove);
  cairo_fill_preserve(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.07);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);

  // Ticks where the handle's centre stands at 0, 25, 50, 75 and 100 %.
  cairo_set_line_width(cr, 1);
  SetColor(cr, kTick);
  for (int i = 0; i <= 4; ++i) {
    // The handle's centre can only travel from half to w - half. For widths 168 and 14 the ticks
    // fall at 7.5, 46.5, 84.5, 123.5 and 161.5; the added 0.5 keeps each 1-point line on a whole
    // pixel column.
    const double x = std::round(half + (w - 2 * half) * i / 4.0) + 0.5;
    const double reach = i == 2 ? 4.5 : 3.0;
    cairo_move_to(cr, x, mid - 6 - reach);
    cairo_line_to(cr, x, mid - 6);
    cairo_move_to(cr, x, mid + 6);
    cairo_line_to(cr, x, mid + 6 + reach);
  }
  cairo_stroke(cr);
}

void DrawSliderHandle(cairo_t* cr, const ImageSpec& handle) {
  const double w = handle.frameWidth;
  const double h = handle.frameHeight;
  // The same shape one point lower than the body, so only its bottom edge shows as a shadow.
  RoundedRect(cr, 1, 1.5, w - 2, h - 2, 3);
  SetColor(cr, kShadow);
  cairo_fill(cr);
  RoundedRect(cr, 1, 0.5, w - 2, h - 2, 3);
  FillVertical(cr, 0, h, Hex(0xdcdfe3), Hex(0x8e959e));
  cairo_set_source_rgba(cr, 0, 0, 0, 0.55);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 2);
  cairo_move_to(cr, w / 2, 6);
  cairo_line_to(cr, w / 2, h - 7);
  SetColor(cr, kAccent);
  cairo_stroke(cr);
}

}  // namespace ambrelune::resources
