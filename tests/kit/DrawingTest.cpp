// Drawing: order and clipping, partial redraw, bitmap frames and blend, text placement,
// bitmap loading and resource lookup.
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "GraphicsTestSupport.h"
#include "IPlugPaths.h"

namespace kittest
{
namespace
{

// Renders small layouts into an offscreen editor and compares single pixels, draw counts and
// measured text with worked-out values, then checks where resources are looked up on disk. Images
// are written to the fixture's temporary folder first, loaded inside the layout function and
// handed to small controls that make one drawing call each. Tests that loop over cases close the
// window before each new layout. The lookup tests need no editor, but they change the environment
// and the working directory of the whole process and have to put them back.
const IColor kBlue(255, 0, 0, 255);
const IColor kGreen(255, 0, 255, 0);
// The three frame colours differ clearly in each channel, so a wrong frame cannot pass for the
// right one. A quarter of this one is exactly (50, 25, 10), the value expected where it is blended
// over black.
const IColor kC1(255, 200, 100, 40);
const IColor kC2(255, 40, 200, 100);
const IColor kC3(255, 100, 40, 200);

using DrawingTest = OffscreenEditor;

TEST_F(DrawingTest, AttachOrderIsDrawingOrderAndTheBackgroundGoesFirst)
{
  const std::string bg = tempDir + "/Background.png";
  WriteStripPNG(bg, 200, 100, {kGreen});
  Open([&](IGraphics& g) {
    g.AttachControl(new ProbeControl(IRECT(10, 10, 50, 50), COLOR_RED));
    g.AttachControl(new ProbeControl(IRECT(30, 30, 70, 70), kBlue));
    g.AttachBackground(bg.c_str()); // attached last, still behind everything
  });
  ASSERT_EQ(G().NControls(), 3);
  // The background becomes control 0 and takes the whole editor, so the controls attached before
  // it move up by one.
  EXPECT_EQ(G().GetControl(0)->GetRECT(), IRECT(0, 0, 200, 100));
  EXPECT_EQ(PixelAfterFullDraw(20, 20), COLOR_RED);
  // (40, 40) lies in both probes, and the one attached later wins.
  EXPECT_EQ(G().GetPixel(40, 40), kBlue);
  EXPECT_EQ(G().GetPixel(5, 5), kGreen);
  EXPECT_EQ(G().GetPixel(150, 90), kGreen);
}

// Each control is clipped to its rectangle widened by 0.75 points, rounded outward to pixels.
TEST_F(DrawingTest, ClipIsTheRectWidenedByThreeQuartersRoundedOutToDevicePixels)
{
  struct Case
  {
    float scale;
    IRECT rect;
    // Both are inclusive and in device pixels. A right edge of 40.75 is rounded out to 41, so the
    // last pixel painted is 40.
    int firstPainted, lastPainted; // along x and y alike
  };
  // The margin is in points and grows with the scale: at 1.5 the left edge is 20 · 1.5 - 1.125 =
  // 28.875, which rounds down to 28.
  const Case cases[] = {
    {1.f, IRECT(20, 20, 40, 40), 19, 40},          // 19.25 .. 40.75
    {1.f, IRECT(20.3f, 20.3f, 40.2f, 40.2f), 19, 40}, // 19.55 .. 40.95
    {1.f, IRECT(20.8f, 20.8f, 40.3f, 40.3f), 20, 41}, // 20.05 .. 41.05
    {1.5f, IRECT(20, 20, 40, 40), 28, 61},          // 28.875 .. 61.125
    {2.f, IRECT(20, 20, 40, 40), 38, 81},           // 38.5 .. 81.5
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(::testing::Message() << "scale " << c.scale << " rect " << c.rect);
    delegate.CloseWindow();
    ProbeControl* pProbe = nullptr;
    Open([&](IGraphics& g) {
      // The scale is set before the probe is attached, so the probe is drawn at the case's scale
      // from the start.
      g.Resize(200, 100, c.scale);
      pProbe = new ProbeControl(c.rect, COLOR_RED);
      // The probe paints the whole editor, so whatever stays transparent was cut off by the clip
      // and not merely left unpainted.
      pProbe->paint = IRECT(0, 0, 200, 100);
      g.AttachControl(pProbe);
    });
    PixelAfterFullDraw(0, 0);
    // Takes the last pixel outside and the first one inside at both ends, so an error of a single
    // pixel shows.
    for (int i : {c.firstPainted - 1, c.firstPainted, c.lastPainted, c.lastPainted + 1})
    {
      const bool inside = i >= c.firstPainted && i <= c.lastPainted;
      const int mid = (c.firstPainted + c.lastPainted) / 2;
      EXPECT_EQ(G().GetPixel(i, mid), inside ? COLOR_RED : COLOR_TRANSPARENT) << "x " << i;
      EXPECT_EQ(G().GetPixel(mid, i), inside ? COLOR_RED : COLOR_TRANSPARENT) << "y " << i;
    }
  }
}

TEST_F(DrawingTest, RedrawRepaintsOnlyWhatMeetsDirtyControls)
{
  ProbeControl *pBack = nullptr, *pFront = nullptr, *pFar = nullptr;
  Open([&](IGraphics&) {
    pBack = Attach(new ProbeControl(IRECT(0, 0, 100, 100), COLOR_RED));
    pFront = Attach(new ProbeControl(IRECT(40, 40, 60, 60), kBlue));
    pFar = Attach(new ProbeControl(IRECT(150, 10, 190, 50), kGreen));
  });
  EXPECT_TRUE(G().Draw());
  EXPECT_FALSE(G().IsDirty());
  // The first pass has cleared the dirty state, so a second one has nothing to do and reports that
  // by returning false.
  EXPECT_FALSE(G().Draw());
  // Counts are compared with this starting point, which makes the test independent of how often
  // the opening itself drew.
  const int back = pBack->draws, far = pFar->draws, front = pFront->draws;

  pFront->Hide(true);
  EXPECT_TRUE(G().Draw());
  EXPECT_EQ(pBack->draws, back + 1); // what lies under the hidden control shows again
  EXPECT_EQ(pFront->draws, front);
  // This rectangle does not meet the hidden control's, so the pass must leave it alone.
  EXPECT_EQ(pFar->draws, far);
  EXPECT_EQ(G().GetPixel(50, 50), COLOR_RED);

  pFront->Hide(false);
  G().Draw();
  // Showing the control again also has to mark it for redraw; otherwise the red from the last pass
  // would remain.
  EXPECT_EQ(G().GetPixel(50, 50), kBlue);
  EXPECT_EQ(G().GetPixel(20, 20), COLOR_RED);
}

TEST_F(DrawingTest, BitmapFramesAreClampedAndBlendIsOpacity)
{
  const std::string vertical = tempDir + "/v.png";
  const std::string horizontal = tempDir + "/h.png";
  WriteStripPNG(vertical, 10, 10, {kC1, kC2, kC3});
  WriteStripPNG(horizontal, 10, 10, {kC1, kC2, kC3}, true);
  struct Case
  {
    bool horizontal;
    int frame;
    float weight;
    IColor expected;
  };
  // Frames count from 1. Numbers below that show the first frame and numbers past the end the last
  // one, in strips of either direction.
  const Case cases[] = {
    {false, 1, 1.f, kC1},  {false, 2, 1.f, kC2},  {false, 3, 1.f, kC3}, {false, 0, 1.f, kC1},
    {false, -4, 1.f, kC1}, {false, 99, 1.f, kC3}, {true, 2, 1.f, kC2},  {true, 7, 1.f, kC3},
    {false, 1, 0.25f, IColor(255, 50, 25, 10)}, // a quarter of the frame over opaque black
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(::testing::Message() << "horizontal " << c.horizontal << " frame " << c.frame << " weight " << c.weight);
    delegate.CloseWindow();
    class FrameControl : public IControl
    {
    public:
      FrameControl(const IBitmap& b, int f, float w) : IControl(IRECT(20, 20, 40, 40)), bitmap(b), frame(f), blend(EBlend::Default, w) {}
      void Draw(IGraphics& g) override
      {
        // The black ground makes the weighted result predictable and shows which part of the
        // rectangle the frame leaves uncovered.
        g.FillRect(COLOR_BLACK, mRECT);
        g.DrawBitmap(bitmap, mRECT, frame, &blend);
      }
      IBitmap bitmap;
      int frame;
      IBlend blend;
    };
    Open([&](IGraphics& g) {
      const IBitmap bitmap = g.LoadBitmap((c.horizontal ? horizontal : vertical).c_str(), 3, c.horizontal);
      // A failed ASSERT leaves only the lambda, so the pixel checks below still run, then without
      // a control.
      ASSERT_EQ(bitmap.N(), 3);
      ASSERT_EQ(bitmap.FW(), 10);
      ASSERT_EQ(bitmap.FH(), 10);
      g.AttachControl(new FrameControl(bitmap, c.frame, c.weight));
    });
    // One step of difference per channel is allowed for rounding in the blend.
    EXPECT_TRUE(SameColor(PixelAfterFullDraw(20, 20), c.expected, 1)) << G().GetPixel(20, 20);
    // The frame is 10 wide and starts at 20, so 29 is its last pixel and 30 the first beyond it.
    EXPECT_TRUE(SameColor(G().GetPixel(29, 29), c.expected, 1)) << G().GetPixel(29, 29);
    // One frame at its own size: the rest of the rectangle stays as filled.
    EXPECT_EQ(G().GetPixel(30, 30), COLOR_BLACK);
  }
}

TEST_F(DrawingTest, SourcePointBitmapIsPlacedAtTheRectAndClippedToIt)
{
  const std::string quads = tempDir + "/quads.png";
  WriteStripPNG(quads, 10, 10, {kC1, kC2}); // 10 x 20: kC1 on top, kC2 below
  class SourceControl : public IControl
  {
  public:
    explicit SourceControl(const IBitmap& b) : IControl(IRECT(50, 50, 60, 55)), bitmap(b) {}
    // Starting at source (2, 8), the 10-wide image has only 8 columns left, which cover x = 50 ..
    // 57 of the rectangle.
    void Draw(IGraphics& g) override { g.DrawBitmap(bitmap, IRECT(50, 50, 60, 55), 2, 8, nullptr); }
    IBitmap bitmap;
  };
  Open([&](IGraphics& g) { g.AttachControl(new SourceControl(g.LoadBitmap(quads.c_str()))); });
  EXPECT_EQ(PixelAfterFullDraw(50, 50), kC1); // source (2, 8)
  EXPECT_EQ(G().GetPixel(50, 51), kC1);       // source (2, 9)
  EXPECT_EQ(G().GetPixel(50, 52), kC2);       // source (2, 10)
  EXPECT_EQ(G().GetPixel(57, 54), kC2);       // source (9, 12)
  EXPECT_EQ(G().GetPixel(58, 52), COLOR_TRANSPARENT); // beyond the image's right edge
  // The control's own clip is 0.75 points wider and would still let row 55 through, and the image
  // has pixels for it. Only the clip made by the bitmap call itself keeps this pixel transparent.
  EXPECT_EQ(G().GetPixel(52, 55), COLOR_TRANSPARENT); // clipped at the rect's bottom
}

TEST_F(DrawingTest, DisabledBitmapSwitchDrawsAtAQuarterAndNullBlendAtFull)
{
  const std::string strip = tempDir + "/s.png";
  WriteStripPNG(strip, 10, 10, {kC1, kC2});
  IBSwitchControl* pSwitch = nullptr;
  Open([&](IGraphics& g) {
    // The black backdrop turns opacity into a colour that can be checked: a quarter of kC1 over it
    // is (50, 25, 10).
    g.AttachControl(new ProbeControl(IRECT(0, 0, 200, 100), COLOR_BLACK));
    pSwitch = Attach(new IBSwitchControl(IRECT(20, 20, 30, 30), g.LoadBitmap(strip.c_str(), 2), kToggle));
  });
  EXPECT_EQ(PixelAfterFullDraw(25, 25), kC1);
  pSwitch->SetDisabled(true);
  EXPECT_EQ(pSwitch->GetBlend()->mWeight, 0.25f);
  EXPECT_TRUE(SameColor(PixelAfterFullDraw(25, 25), IColor(255, 50, 25, 10), 1)) << G().GetPixel(25, 25);
  pSwitch->SetDisabled(false);
  EXPECT_EQ(pSwitch->GetBlend()->mWeight, 1.f);
  EXPECT_EQ(PixelAfterFullDraw(25, 25), kC1);
}

// The bounding box of the pixels a control drew.
IRECT InkBounds(IGraphics& g, const IRECT& area)
{
  // The box starts inside out, so the first inked pixel sets all four sides. Right and bottom are
  // stored one past the last pixel. Ink means any alpha above 0, so this works only where nothing
  // else was drawn.
  int l = INT_MAX, t = INT_MAX, r = INT_MIN, b = INT_MIN;
  for (int y = static_cast<int>(area.T); y < static_cast<int>(area.B); ++y)
    for (int x = static_cast<int>(area.L); x < static_cast<int>(area.R); ++x)
      if (g.GetPixel(x, y).A > 0)
      {
        l = std::min(l, x);
        t = std::min(t, y);
        r = std::max(r, x + 1);
        b = std::max(b, y + 1);
      }
  // l is still at its starting value only if no pixel was inked, and the result is then an empty
  // rectangle.
  return l == INT_MAX ? IRECT() : IRECT(l, t, r, b);
}

// Keeps its own copy of the string, because drawing happens after the caller's argument may be
// gone.
class TextControl : public IControl
{
public:
  TextControl(const IRECT& bounds, const IText& text, const char* str) : IControl(bounds), s(str) { mText = text; }
  void Draw(IGraphics& g) override { g.DrawText(mText, s.c_str(), mRECT, nullptr); }
  std::string s;
};

TEST_F(DrawingTest, TextIsPlacedByItsAlignment)
{
  const IRECT box(20, 10, 180, 90);
  const float size = 20.f;
  for (EAlign align : {EAlign::Near, EAlign::Center, EAlign::Far})
    for (EVAlign valign : {EVAlign::Top, EVAlign::Middle, EVAlign::Bottom})
    {
      SCOPED_TRACE(::testing::Message() << "align " << static_cast<int>(align) << " valign " << static_cast<int>(valign));
      delegate.CloseWindow();
      Open([&](IGraphics& g) { g.AttachControl(new TextControl(box, IText(size, kBlue, nullptr, align, valign), "Hxg")); });
      PixelAfterFullDraw(0, 0);
      const IRECT ink = InkBounds(G(), IRECT(0, 0, 200, 100));
      ASSERT_FALSE(ink.Empty());
      const float width = G().MeasureText(IText(size), "Hxg");
      EXPECT_NEAR(ink.W(), width, 3.f);
      // The measured width places the text: from the left edge, centred with half of it on each
      // side, or ending at the right edge. The tolerance of 3 leaves room for the space around the
      // glyphs.
      const float expectedL = align == EAlign::Near ? box.L : align == EAlign::Center ? box.MW() - width / 2 : box.R - width;
      EXPECT_NEAR(ink.L, expectedL, 3.f);
      // The text's box is `size` high; the ink of "Hxg" lies within it, the "g" near its bottom.
      const float top = valign == EVAlign::Top ? box.T : valign == EVAlign::Middle ? box.MH() - size / 2 : box.B - size;
      // For a size of 20 in a box from 10 to 90, the text's top is expected at 10, 40 or 70.
      EXPECT_GE(ink.T, top - 1.f);
      EXPECT_LE(ink.B, top + size + 1.f);
      EXPECT_NEAR(ink.B, top + size, 3.f);
      // Fully covered pixels carry the style's colour.
      int solid = 0;
      for (int y = static_cast<int>(ink.T); y < static_cast<int>(ink.B); ++y)
        for (int x = static_cast<int>(ink.L); x < static_cast<int>(ink.R); ++x)
          if (G().GetPixel(x, y).A == 255)
          {
            ++solid;
            EXPECT_EQ(G().GetPixel(x, y), kBlue);
          }
      // Without this the colour check above would pass even if no pixel were fully covered.
      EXPECT_GT(solid, 0);
    }
}

TEST_F(DrawingTest, NothingIsDrawnForAnEmptyStringOrAMissingFont)
{
  Open([&](IGraphics& g) {
    g.AttachControl(new TextControl(IRECT(0, 0, 100, 50), DEFAULT_TEXT, ""));
    // An unknown font name is not an error when a default font is loaded; the text appears in that
    // one.
    IText unknown(17.f, COLOR_BLACK, "NoSuchFont");
    g.AttachControl(new TextControl(IRECT(100, 0, 200, 50), unknown, "X")); // falls back to the default font
  });
  PixelAfterFullDraw(0, 0);
  EXPECT_TRUE(InkBounds(G(), IRECT(0, 0, 100, 50)).Empty());
  EXPECT_FALSE(InkBounds(G(), IRECT(100, 0, 200, 50)).Empty());

  delegate.CloseWindow();
  // The layout is set directly instead of through Open, so that the failed load is the only font
  // load it makes. With no font at hand the text draws nothing and measures 0.
  delegate.mEditorLayout = [](IGraphics* pGraphics) {
    EXPECT_FALSE(pGraphics->LoadFont("Poppins-Medium", "/no/such/font.ttf"));
    pGraphics->AttachControl(new TextControl(IRECT(0, 0, 200, 100), DEFAULT_TEXT, "Text"));
  };
  delegate.OpenWindow(nullptr);
  PixelAfterFullDraw(0, 0);
  EXPECT_TRUE(InkBounds(G(), IRECT(0, 0, 200, 100)).Empty());
  EXPECT_EQ(G().MeasureText(DEFAULT_TEXT, "Text"), 0.f);
}

// A cut-off font file is refused, however short, and the text falls back to nothing.
TEST_F(DrawingTest, TruncatedFontFilesAreRefused)
{
  std::ifstream in(TestFontPath(), std::ios::binary);
  const std::string font((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Makes sure that the source font was really read and that the fixed lengths below are true cuts
  // of it.
  ASSERT_GT(font.size(), 1000u);
  for (const size_t length : {size_t{1}, size_t{3}, size_t{11}, size_t{12}, size_t{100}, font.size() / 2})
  {
    SCOPED_TRACE(testing::Message() << length << " bytes");
    const std::string path = tempDir + "/Cut" + std::to_string(length) + ".ttf";
    // The temporary stream closes at the end of this statement, so the cut file is complete on
    // disk before the layout tries to load it.
    std::ofstream(path, std::ios::binary).write(font.data(), static_cast<std::streamsize>(length));
    delegate.CloseWindow();
    delegate.mEditorLayout = [&path](IGraphics* pGraphics) {
      EXPECT_FALSE(pGraphics->LoadFont("Poppins-Medium", path.c_str()));
    };
    delegate.OpenWindow(nullptr);
    EXPECT_EQ(G().MeasureText(DEFAULT_TEXT, "Text"), 0.f);
  }
}

TEST_F(DrawingTest, LoadBitmapMeasuresInPointsCachesAndRefusesOtherFormats)
{
  const std::string png = tempDir + "/Knob.png";
  const std::string png2x = tempDir + "/Knob@2x.png";
  WriteStripPNG(png, 30, 20, {kC1, kC2, kC3, kC1});   // 30 x 80
  WriteStripPNG(png2x, 60, 40, {kC1, kC2, kC3, kC1}); // 60 x 160
  // These copies hold the same PNG data, so only the file name decides: the extension is matched
  // without regard to case, and .gif is refused although its contents could be decoded.
  std::filesystem::copy_file(png, tempDir + "/Upper.PNG");
  std::filesystem::copy_file(png, tempDir + "/Photo.JpEg"); // a PNG under a jpeg name still decodes
  std::filesystem::copy_file(png, tempDir + "/Anim.gif");
  Open([](IGraphics&) {});
  IGraphics& g = G();

  const IBitmap bitmap = g.LoadBitmap(png.c_str(), 4);
  EXPECT_EQ(bitmap.N(), 4);
  EXPECT_EQ(bitmap.W(), 30);
  EXPECT_EQ(bitmap.H(), 80);
  EXPECT_EQ(bitmap.FH(), 20);
  EXPECT_EQ(bitmap.GetScale(), 1);
  // The same name at the same scale returns the image already loaded.
  EXPECT_EQ(g.LoadBitmap(png.c_str(), 4).GetAPIBitmap(), bitmap.GetAPIBitmap());

  // Asking for scale 2 picks the @2x file beside the named one. Sizes stay in points, 60 / 2 = 30,
  // so a layout need not know which file was used.
  const IBitmap hiDpi = g.LoadBitmap(png.c_str(), 4, false, 2);
  EXPECT_EQ(hiDpi.GetScale(), 2);
  EXPECT_EQ(hiDpi.W(), 30); // points: 60 pixels at scale 2
  EXPECT_EQ(hiDpi.H(), 80);
  EXPECT_NE(hiDpi.GetAPIBitmap(), bitmap.GetAPIBitmap());

  EXPECT_TRUE(g.LoadBitmap((tempDir + "/Upper.PNG").c_str()).IsValid());
  EXPECT_TRUE(g.LoadBitmap((tempDir + "/Photo.JpEg").c_str()).IsValid());
  for (const std::string& refused : {tempDir + "/Anim.gif", tempDir + "/Missing.png", std::string("")})
  {
    // Two frames are asked for, yet a refused bitmap reports 0 frames and 0 for its frame size,
    // which a caller can read without checking validity first.
    const IBitmap empty = g.LoadBitmap(refused.c_str(), 2);
    EXPECT_FALSE(empty.IsValid()) << refused;
    EXPECT_EQ(empty.N(), 0);
    EXPECT_EQ(empty.W(), 0);
    EXPECT_EQ(empty.FW(), 0);
    EXPECT_EQ(empty.FH(), 0);
  }
}

TEST_F(DrawingTest, ZoomSwapsBitmapsForTheirHighDensityVariant)
{
  const std::string png = tempDir + "/Sw.png";
  WriteStripPNG(png, 10, 10, {kC1, kC2});
  // Both frames of the dense variant are kC3, a colour the plain strip lacks, so the pixel alone
  // tells which file was drawn.
  WriteStripPNG(tempDir + "/Sw@2x.png", 20, 20, {kC3, kC3});
  IBSwitchControl* pSwitch = nullptr;
  Open([&](IGraphics& g) { pSwitch = Attach(new IBSwitchControl(IRECT(0, 0, 10, 10), g.LoadBitmap(png.c_str(), 2))); });
  EXPECT_EQ(pSwitch->GetBitmap().GetScale(), 1);
  // A scale of 1.5 already needs more pixels than the plain image has, so the variant for 2 is
  // taken. Going back to 1 has to restore the plain one.
  G().Resize(200, 100, 1.5f);
  EXPECT_EQ(pSwitch->GetBitmap().GetScale(), 2);
  EXPECT_EQ(pSwitch->GetBitmap().W(), 10);
  EXPECT_EQ(PixelAfterFullDraw(3, 3), kC3);
  G().Resize(200, 100, 1.f);
  EXPECT_EQ(pSwitch->GetBitmap().GetScale(), 1);
  EXPECT_EQ(PixelAfterFullDraw(3, 3), kC1);
}

// The same name is placed in all three spots and the file just found is removed each time, so
// every lookup has to move on to the next place.
TEST(ResourceLookup, BesideTheModuleThenTheMusicFolderThenThePath)
{
  const std::string root = MakeTempDir();
  // The module's folder is shared by all runs of this program, so the process number keeps
  // parallel runs from deleting each other's file.
  const std::string name = "kit-lookup-probe-" + std::to_string(getpid()) + ".png";
  const std::string moduleDir = GetModuleFolder() + "/Resources";
  const std::string musicDir = root + "/music/Ambrelune/Resources";
  std::filesystem::create_directories(moduleDir);
  std::filesystem::create_directories(musicDir);
  const std::string inModule = moduleDir + "/" + name;
  const std::string inMusic = musicDir + "/" + name;
  const std::string inCwd = root + "/" + name;
  for (const std::string& f : {inModule, inMusic, inCwd})
    std::ofstream(f) << "x";
  setenv("XDG_MUSIC_DIR", (root + "/music").c_str(), 1);
  // Kept for the end of the test, where the process has to leave the temporary folder before that
  // is removed. The checks in between are EXPECTs, which do not return early, so the restoring
  // lines are reached after a failed check too.
  const std::filesystem::path cwd = std::filesystem::current_path();
  std::filesystem::current_path(root);

  std::string path;
  EXPECT_TRUE(LocateResource(name.c_str(), "com.Quillmere.vst.Ambrelune", "Ambrelune", path));
  EXPECT_EQ(path, inModule);
  std::filesystem::remove(inModule);
  EXPECT_TRUE(LocateResource(name.c_str(), "com.Quillmere.vst.Ambrelune", "Ambrelune", path));
  EXPECT_EQ(path, inMusic);
  std::filesystem::remove(inMusic);
  EXPECT_TRUE(LocateResource(name.c_str(), "com.Quillmere.vst.Ambrelune", "Ambrelune", path));
  // The last resort returns the name as it was given, relative to the working directory, not a
  // full path.
  EXPECT_EQ(path, name);
  std::filesystem::remove(inCwd);
  EXPECT_FALSE(LocateResource(name.c_str(), "com.Quillmere.vst.Ambrelune", "Ambrelune", path));
  // A failed lookup also clears the path, so the result of the previous one does not linger.
  EXPECT_TRUE(path.empty());

  std::filesystem::current_path(cwd);
  unsetenv("XDG_MUSIC_DIR");
  RemoveDir(root);
}

TEST(ResourceLookup, MusicFolderFromUserDirsOrHome)
{
  const std::string root = MakeTempDir();
  const char* savedHome = std::getenv("HOME");
  // Copied at once, because the pointer from getenv need not stay valid after the setenv below.
  const std::string home = savedHome ? savedHome : "";
  // A value inherited from the caller's environment could otherwise decide the result in place of
  // the two sources tested here.
  unsetenv("XDG_MUSIC_DIR");
  setenv("HOME", root.c_str(), 1);
  // This folder does not exist yet, so the first check finds no user-dirs file and falls back to
  // Music under HOME.
  setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
  EXPECT_EQ(GetUserMusicFolder(), root + "/Music");
  std::filesystem::create_directories(root + "/config");
  // The reader has to skip the comment line, strip the quotes and replace $HOME by the temporary
  // root to arrive at root + "/Musik".
  std::ofstream(root + "/config/user-dirs.dirs") << "# comment\nXDG_MUSIC_DIR=\"$HOME/Musik\"\n";
  EXPECT_EQ(GetUserMusicFolder(), root + "/Musik");
  unsetenv("XDG_CONFIG_HOME");
  setenv("HOME", home.c_str(), 1);
  RemoveDir(root);
}

} // namespace
} // namespace kittest
