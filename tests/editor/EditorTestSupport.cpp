/*
 * Drives the plug-in's editor in process and watches both what it tells the host and what it
 * draws. SetUp lays out a resource folder, then builds the plug-in on a recording callback; Open
 * creates the view that the input and pixel helpers work on, so it must come before them. Input
 * goes straight into the graphics object on a made-up clock, and pixels are read back after a
 * draw. The recorded messages sit in one process-wide list, which SetUp and Open both empty.
 */
#include "EditorTestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <ostream>

#include <cairo.h>

namespace editortest
{

namespace fs = std::filesystem;

namespace
{
std::vector<HostMessage> gHostMessages;
std::mutex gHostMessagesMutex;

// The effect pointer is ignored, so messages from several instances would land in the same list.
// Begin and end carry no value and store 0; other opcodes are not recorded.
intptr_t RecordingHostCallback(vst::AEffect*, int32_t opcode, int32_t index, intptr_t, void*, float opt)
{
  std::lock_guard<std::mutex> lock(gHostMessagesMutex);
  switch (opcode)
  {
    case vst::HostOp::kAutomate: gHostMessages.push_back({HostMessage::kAutomate, index, opt}); break;
    case vst::HostOp::kBeginEdit: gHostMessages.push_back({HostMessage::kBegin, index, 0.f}); break;
    case vst::HostOp::kEndEdit: gHostMessages.push_back({HostMessage::kEnd, index, 0.f}); break;
    default: break;
  }
  return 0;
}

iplug::InstanceInfo RecordingHost()
{
  iplug::InstanceInfo info;
  info.hostCallback = RecordingHostCallback;
  return info;
}
} // namespace

std::ostream& operator<<(std::ostream& os, const HostMessage& m)
{
  // Indexed by Kind, so the order must match the enum.
  static const char* names[] = {"automate", "begin", "end"};
  os << names[m.kind] << "(" << m.paramIdx;
  if (m.kind == HostMessage::kAutomate)
    os << ", " << m.value;
  return os << ")";
}

HostMessage Automate(int paramIdx, float value) { return {HostMessage::kAutomate, paramIdx, value}; }
HostMessage Begin(int paramIdx) { return {HostMessage::kBegin, paramIdx, 0.f}; }
HostMessage End(int paramIdx) { return {HostMessage::kEnd, paramIdx, 0.f}; }

TestAmbrelune::TestAmbrelune() : Ambrelune(RecordingHost()) {}

SharedResources::SharedResources(const std::vector<std::string>& leaveOut)
{
  // mkdtemp writes the real name over the X's in place, so it needs a mutable buffer, and pattern
  // is the folder's path afterwards.
  std::string pattern = (fs::temp_directory_path() / "ambrelune-editor-XXXXXX").string();
  mRoot = mkdtemp(pattern.data()) ? pattern : std::string();
  const fs::path folder = fs::path(mRoot) / "Ambrelune" / "Resources";
  fs::create_directories(folder);
  for (const fs::directory_entry& entry : fs::directory_iterator(AMBRELUNE_RESOURCES_DIR))
  {
    const std::string name = entry.path().filename().string();
    bool skip = false;
    for (const std::string& left : leaveOut)
      skip = skip || name == left || name.rfind(left.substr(0, left.rfind('.')) + "@", 0) == 0;
    if (!skip)
      fs::create_symlink(entry.path(), folder / name);
  }
  setenv("XDG_MUSIC_DIR", mRoot.c_str(), 1);
}

SharedResources::~SharedResources()
{
  unsetenv("XDG_MUSIC_DIR");
  std::error_code ec;
  // Deletes the links, not the bundle's files behind them; the error code keeps a failed removal
  // from throwing out of the destructor.
  fs::remove_all(mRoot, ec);
}

void EditorTest::SetUp()
{
  // A folder that is already set is kept, so a derived fixture can create its own first, with
  // files left out.
  if (!resources)
    resources = std::make_unique<SharedResources>();
  gHostMessages.clear();
  plug = std::make_unique<TestAmbrelune>();
  plug->GetAEffect().dispatcher(&plug->GetAEffect(), vst::EffectOp::kOpen, 0, 0, nullptr, 0.f);
}

void EditorTest::TearDown()
{
  // The view goes before the plug-in, and the plug-in before the folder its resources come from.
  Close();
  plug.reset();
  resources.reset();
  if (!mTempDir.empty())
  {
    std::error_code ec;
    fs::remove_all(mTempDir, ec);
  }
}

void EditorTest::Open()
{
  // No parent window: the offscreen view.
  ASSERT_NE(plug->OpenWindow(nullptr), nullptr);
  ASSERT_NE(plug->GetUI(), nullptr);
  G().Draw();
  gHostMessages.clear();
}

void EditorTest::Close()
{
  if (plug)
    plug->GetAEffect().dispatcher(&plug->GetAEffect(), vst::EffectOp::kEditClose, 0, 0, nullptr, 0.f);
}

void EditorTest::Press(float x, float y, const IMouseMod& mod, bool series)
{
  // Test time, not real time: from the initial 10000 a double click presses at 11000 and then, as
  // part of the series, at 11050.
  mClockMs += series ? 50. : 1000.;
  G().OnMouseDown(x, y, mod, mClockMs);
}

void EditorTest::Release(float x, float y, const IMouseMod& mod) { G().OnMouseUp(x, y, mod); }

void EditorTest::Click(float x, float y, const IMouseMod& mod)
{
  Press(x, y, mod);
  Release(x, y, mod);
}

void EditorTest::DoubleClick(float x, float y)
{
  Click(x, y);
  Press(x, y, IMouseMod(true), true);
  Release(x, y);
}

// x and y are where the movement starts; the kit gets the end point and the delta, so a caller
// making several movements must advance its own position.
void EditorTest::Drag(float x, float y, float dX, float dY, const IMouseMod& mod)
{
  G().OnMouseDrag(x + dX, y + dY, dX, dY, mod);
}

void EditorTest::Type(const std::string& text)
{
  // One Backspace has to empty the whole entry: "75" typed over "50.0" must give 75, not 50.75.
  G().OnKeyDown(IKeyPress(kVK_BACK));
  for (char c : text)
    G().OnKeyDown(IKeyPress::Char(static_cast<unsigned char>(c)));
  G().OnKeyDown(IKeyPress(kVK_RETURN));
}

void EditorTest::HostSetsAndTick(int paramIdx, double normalised)
{
  plug->HostSets(paramIdx, normalised);
  Tick();
}

IColor EditorTest::Pixel(int x, int y)
{
  G().Draw();
  return G().GetPixel(x, y);
}

IColor EditorTest::PixelAfterFullDraw(int x, int y)
{
  G().SetAllControlsDirty();
  return Pixel(x, y);
}

std::string EditorTest::WriteFrameStrip(int frameW, int frameH, int nFrames)
{
  if (mTempDir.empty())
  {
    std::string pattern = (fs::temp_directory_path() / "ambrelune-strips-XXXXXX").string();
    mTempDir = mkdtemp(pattern.data()) ? pattern : std::string();
  }
  // Named by frame count alone, so a second strip with the same count in one test replaces the
  // first.
  const std::string path = mTempDir + "/strip" + std::to_string(nFrames) + ".png";
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, frameW, frameH * nFrames);
  cairo_t* cr = cairo_create(surface);
  for (int k = 1; k <= nFrames; ++k)
  {
    const IColor c = FrameColor(k);
    cairo_set_source_rgb(cr, c.R / 255., c.G / 255., c.B / 255.);
    cairo_rectangle(cr, 0, (k - 1) * frameH, frameW, frameH);
    cairo_fill(cr);
  }
  cairo_destroy(cr);
  EXPECT_EQ(cairo_surface_write_to_png(surface, path.c_str()), CAIRO_STATUS_SUCCESS);
  cairo_surface_destroy(surface);
  return path;
}

int EditorTest::CaptionPixels(const IRECT& r)
{
  G().Draw();
  int n = 0;
  for (int y = std::max(0, static_cast<int>(r.T)); y < std::min(G().Height(), static_cast<int>(r.B)); ++y)
  {
    for (int x = std::max(0, static_cast<int>(r.L)); x < std::min(G().Width(), static_cast<int>(r.R)); ++x)
    {
      const IColor c = G().GetPixel(x, y);
      n += c.R >= 200 && c.G <= 60 && c.B <= 60 ? 1 : 0;
    }
  }
  return n;
}

IColor EditorTest::ImagePixel(const std::string& file, int x, int y)
{
  const std::string path = std::string(AMBRELUNE_RESOURCES_DIR) + "/" + file;
  cairo_surface_t* image = cairo_image_surface_create_from_png(path.c_str());
  EXPECT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS) << path;
  const auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(image) +
                                                      y * cairo_image_surface_get_stride(image));
  const uint32_t p = row[x];
  cairo_surface_destroy(image);
  const int a = static_cast<int>(p >> 24);
  // Cairo stores colours multiplied by alpha; this undoes it with rounding. With a = 128 and c =
  // 64: (64 * 255 + 64) / 128 = 128. A fully transparent pixel gives 0 instead of a division by
  // zero.
  auto unpremultiply = [a](uint32_t c) { return a ? static_cast<int>((c * 255 + a / 2) / a) : 0; };
  return IColor(a, unpremultiply((p >> 16) & 0xFF), unpremultiply((p >> 8) & 0xFF), unpremultiply(p & 0xFF));
}

std::vector<HostMessage>& EditorTest::HostMessages() { return gHostMessages; }

IColor Over(const IColor& top, float weight, const IColor& below)
{
  // The top colour's own alpha counts as well as the weight: an opaque 200 at weight 0.25 over 40
  // gives 50 + 30 = 80.
  const float a = weight * static_cast<float>(top.A) / 255.f;
  auto mix = [a](int t, int b) { return static_cast<int>(std::lround(a * t + (1.f - a) * b)); };
  return IColor(255, mix(top.R, below.R), mix(top.G, below.G), mix(top.B, below.B));
}

bool Near(const IColor& a, const IColor& b, int tolerance)
{
  return std::abs(a.A - b.A) <= tolerance && std::abs(a.R - b.R) <= tolerance && std::abs(a.G - b.G) <= tolerance &&
         std::abs(a.B - b.B) <= tolerance;
}

} // namespace editortest
