/*
 * Replaces the host with a delegate that appends the editor's calls to lists, and gives tests a
 * control that logs its mouse calls and counts its draws. The fixture ties them together: it makes
 * a temporary folder, opens the editor on request, and closes it before deleting the folder.
 * Opening loads the test font, runs the test's layout, then empties the gesture and change lists,
 * so a test sees what happens after the opening. The resize list is not emptied.
 */
#include "GraphicsTestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <ostream>

#include <cairo.h>

namespace kittest
{

std::ostream& operator<<(std::ostream& os, const HostEvent& e)
{
  // Indexed by HostEvent::Kind, so the names must stay in the order of that enum.
  static const char* names[] = {"begin", "value", "end"};
  return os << names[e.kind] << "(" << e.paramIdx << ", " << e.value << ")";
}

TestDelegate::TestDelegate() : IGEditorDelegate(kNumTestParams)
{
  GetParam(kMix)->InitDouble("Mix", 50., 0., 100., 0.1, "%");
  GetParam(kToggle)->InitEnum("Toggle", 0, 2, "", 0, "", "Off", "On");
  GetParam(kTrim)->InitDouble("Trim", 0., -6., 6., 0.1, "dB");
  GetParam(kMode)->InitEnum("Mode", 0, 6, "", 0, "", "A", "B", "C", "D", "E", "F");
  // Each call makes a new context bound to this object, so the delegate must stay at its address
  // while the factory is in use.
  mGraphicsFactory = [this]() { return MakeGraphics(*this, 200, 100, 60, 1.f); };
}

void TestDelegate::SendParameterValueFromUI(int paramIdx, double normalizedValue)
{
  // The parameter is set before the event is recorded and the change reported, so code reacting to
  // the report reads the new value.
  GetParam(paramIdx)->SetNormalized(normalizedValue);
  hostEvents.push_back({HostEvent::kValue, paramIdx, normalizedValue});
  OnParamChangeUI(paramIdx, kUI);
}

void TestDelegate::BeginInformHostOfParamChangeFromUI(int paramIdx)
{
  hostEvents.push_back({HostEvent::kBegin, paramIdx, 0.});
}

void TestDelegate::EndInformHostOfParamChangeFromUI(int paramIdx)
{
  hostEvents.push_back({HostEvent::kEnd, paramIdx, 0.});
}

void TestDelegate::OnParamChangeUI(int paramIdx, EParamSource source) { uiChanges.emplace_back(paramIdx, source); }

bool TestDelegate::EditorResizeFromUI(int widthPixels, int heightPixels)
{
  resizes.emplace_back(widthPixels, heightPixels);
  return true;
}

ProbeControl::ProbeControl(const IRECT& bounds, const IColor& c, int paramIdx)
: IControl(bounds, paramIdx), color(c), paint(bounds)
{
}

void ProbeControl::Draw(IGraphics& g)
{
  ++draws;
  g.FillRect(color, paint, &mBlend);
}

void ProbeControl::OnMouseDown(float, float, const IMouseMod&) { calls.push_back("down"); }

void ProbeControl::OnMouseUp(float, float, const IMouseMod&)
{
  calls.push_back("up");
  // Tests set this callback when they need it; calling an empty std::function would throw.
  if (onMouseUp)
    onMouseUp();
}

void ProbeControl::OnMouseDrag(float, float, float dX, float dY, const IMouseMod&)
{
  // The distances are cut to whole numbers, so a drag of 2.7 is logged as 2.
  calls.push_back("drag " + std::to_string(static_cast<int>(dX)) + " " + std::to_string(static_cast<int>(dY)));
}

void ProbeControl::OnMouseDblClick(float, float, const IMouseMod&) { calls.push_back("dbl"); }

void ProbeControl::OnMouseWheel(float, float, const IMouseMod&, float) { calls.push_back("wheel"); }

void ProbeControl::OnMouseOver(float, float, const IMouseMod&) { calls.push_back("over"); }

void ProbeControl::OnMouseOut() { calls.push_back("out"); }

void OffscreenEditor::SetUp() { tempDir = MakeTempDir(); }

void OffscreenEditor::TearDown()
{
  // This also runs after tests that closed the editor themselves, so closing twice has to be
  // harmless.
  delegate.CloseWindow();
  RemoveDir(tempDir);
}

void OffscreenEditor::Open(std::function<void(IGraphics&)> layout)
{
  // The layout is copied because the delegate keeps it for later openings. What the test captured
  // by reference must live as long as it may run. If the font fails to load, the assertion leaves
  // this lambda before the layout.
  delegate.mEditorLayout = [layout](IGraphics* pGraphics) {
    ASSERT_TRUE(pGraphics->LoadFont("Poppins-Medium", TestFontPath()));
    layout(*pGraphics);
  };
  ASSERT_NE(delegate.OpenWindow(nullptr), nullptr);
  delegate.hostEvents.clear();
  delegate.uiChanges.clear();
}

void OffscreenEditor::Click(float x, float y, double timeMs, const IMouseMod& mod)
{
  G().OnMouseDown(x, y, mod, timeMs);
  G().OnMouseUp(x, y, mod);
}

IColor OffscreenEditor::PixelAfterFullDraw(int x, int y)
{
  G().SetAllControlsDirty();
  G().Draw();
  return G().GetPixel(x, y);
}

std::string MakeTempDir()
{
  std::string pattern = (std::filesystem::temp_directory_path() / "kitgfx-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's, so it needs a writable string. On failure the
  // result is empty, which RemoveDir skips.
  const char* dir = mkdtemp(pattern.data());
  return dir ? std::string(dir) : std::string();
}

void RemoveDir(const std::string& dir)
{
  if (!dir.empty())
  {
    // Passing an error code keeps a failed removal from throwing during teardown.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
}

void WriteStripPNG(const std::string& path, int frameW, int frameH, const std::vector<IColor>& frameColors,
                   bool horizontal)
{
  const int n = static_cast<int>(frameColors.size());
  // Two frames of 10 x 10 give 20 x 10 when horizontal and 10 x 20 otherwise.
  const int w = horizontal ? frameW * n : frameW;
  const int h = horizontal ? frameH : frameH * n;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(surface);
  // SOURCE stores the colour with its alpha as given instead of blending it over what is there.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  for (int i = 0; i < n; ++i)
  {
    const IColor& c = frameColors[static_cast<size_t>(i)];
    cairo_set_source_rgba(cr, c.R / 255., c.G / 255., c.B / 255., c.A / 255.);
    if (horizontal)
      cairo_rectangle(cr, i * frameW, 0, frameW, frameH);
    else
      cairo_rectangle(cr, 0, i * frameH, frameW, frameH);
    cairo_fill(cr);
  }
  cairo_destroy(cr);
  ASSERT_EQ(cairo_surface_write_to_png(surface, path.c_str()), CAIRO_STATUS_SUCCESS);
  cairo_surface_destroy(surface);
}

const char* TestFontPath() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"; }

bool SameColor(const IColor& a, const IColor& b, int tolerance)
{
  return std::abs(a.A - b.A) <= tolerance && std::abs(a.R - b.R) <= tolerance && std::abs(a.G - b.G) <= tolerance &&
         std::abs(a.B - b.B) <= tolerance;
}

} // namespace kittest
