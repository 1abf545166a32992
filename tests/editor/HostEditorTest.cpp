// The editor of the built Ambrelune.so as a host sees it (run under with-xvfb.sh): opened in a window
// of ours by the project's host, clicked, dragged and typed into with xdotool, the gestures and
// automation read from the host-callback log, and looked at with ImageMagick's import.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <X11/Xlib.h>
#include <cairo.h>

#include "HostLocale.h"
#include "VstHost.h"

namespace
{

enum Param { kBypass, kCenterSideMix, kLeftRightBalance, kOutputTrim, kOutputMode, kSpread, kRingSuppress };

// A gesture or an automation message, as the host got it.
struct Message
{
  int32_t opcode;
  int32_t index;
  float value; // automation only
  bool operator==(const Message& o) const
  {
    return opcode == o.opcode && index == o.index && (opcode != vst::HostOp::kAutomate || value == o.value);
  }
};

std::ostream& operator<<(std::ostream& os, const Message& m)
{
  if (m.opcode == vst::HostOp::kAutomate)
    return os << "automate(" << m.index << ", " << m.value << ")";
  return os << (m.opcode == vst::HostOp::kBeginEdit ? "begin(" : "end(") << m.index << ")";
}

Message Begin(int idx) { return {vst::HostOp::kBeginEdit, idx, 0.f}; }
Message End(int idx) { return {vst::HostOp::kEndEdit, idx, 0.f}; }
Message Automate(int idx, float v) { return {vst::HostOp::kAutomate, idx, v}; }

float RowY(int i) { return 38.f + (116.f / 6.f) * (static_cast<float>(i) + 0.5f); }

class HostEditorTest : public ::testing::Test
{
protected:
  // One connection for the whole suite: the server resets, and refuses connections for a moment,
  // whenever its last client leaves.
  static void SetUpTestSuite()
  {
    if (std::getenv("DISPLAY"))
      display = XOpenDisplay(nullptr);
  }
  static void TearDownTestSuite()
  {
    if (display)
      XCloseDisplay(display);
    display = nullptr;
  }

  void SetUp() override
  {
    if (!std::getenv("DISPLAY"))
      GTEST_SKIP() << "run through with-xvfb.sh";
    ASSERT_NE(display, nullptr);
    parent = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 363, 231, 0, 0, 0);
    XMapWindow(display, parent);
    XSync(display, False);

    std::string error;
    host = vsthost::Instance::Create(AMBRELUNE_SO, vsthost::InstanceOptions(), error);
    ASSERT_TRUE(host) << error;
    host->Open();
    host->SetSampleRate(44100.f);
    host->SetBlockSize(512);
    host->Resume();
    ASSERT_EQ(host->Dispatch(vst::EffectOp::kEditOpen, 0, 0, reinterpret_cast<void*>(static_cast<uintptr_t>(parent))),
              1);
    IdleFor(150);
    host->ClearCalls();
  }

  void TearDown() override
  {
    if (host)
    {
      host->Dispatch(vst::EffectOp::kEditClose);
      host->Suspend();
      host->Close();
      host.reset();
    }
    if (display && parent)
    {
      XDestroyWindow(display, parent);
      XSync(display, False);
    }
  }

  // The host's editor idle, every 10 ms, for the time given.
  void IdleFor(int ms)
  {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end)
    {
      host->Dispatch(vst::EffectOp::kEditIdle);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }

  // An xdotool command, then enough idle for the editor to take its events and redraw.
  void Xdotool(const std::string& arguments)
  {
    const std::string command = "xdotool " + arguments;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    IdleFor(150);
  }

  static std::string At(float x, float y)
  {
    return "mousemove " + std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(y));
  }

  // The gestures and automation the host was told of since the last call, once there are at least
  // `atLeast` of them (or a few seconds have passed).
  std::vector<Message> TakeMessages(size_t atLeast = 0)
  {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (Count() < atLeast && std::chrono::steady_clock::now() < end)
      IdleFor(20);
    std::vector<Message> messages;
    for (const vsthost::HostCall& call : host->Calls())
    {
      if (call.opcode == vst::HostOp::kAutomate || call.opcode == vst::HostOp::kBeginEdit ||
          call.opcode == vst::HostOp::kEndEdit)
        messages.push_back({call.opcode, call.index, call.opt});
    }
    host->ClearCalls();
    return messages;
  }

  size_t Count() const
  {
    size_t n = 0;
    for (const vsthost::HostCall& call : host->Calls())
      n += call.opcode == vst::HostOp::kAutomate || call.opcode == vst::HostOp::kBeginEdit ||
           call.opcode == vst::HostOp::kEndEdit;
    return n;
  }

  // The mean brightness (0..255) of a rectangle of the window as import sees it; keeps the file.
  double Brightness(int l, int t, int r, int b, const std::string& file)
  {
    const std::string command = "import -window " + std::to_string(parent) + " " + file;
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    cairo_surface_t* image = cairo_image_surface_create_from_png(file.c_str());
    EXPECT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
    double sum = 0.;
    for (int y = t; y < b; ++y)
    {
      const auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(image) +
                                                          y * cairo_image_surface_get_stride(image));
      for (int x = l; x < r; ++x)
        sum += (((row[x] >> 16) & 0xFF) + ((row[x] >> 8) & 0xFF) + (row[x] & 0xFF)) / 3.;
    }
    cairo_surface_destroy(image);
    return sum / ((r - l) * (b - t));
  }

  static Display* display;
  Window parent = 0;
  std::unique_ptr<vsthost::Instance> host;
};

Display* HostEditorTest::display = nullptr;

TEST_F(HostEditorTest, BalanceClickIsSentTwiceInsideOneGesture)
{
  Xdotool(At(92, 120) + " click 1"); // the snap range's middle
  EXPECT_EQ(TakeMessages(4), (std::vector<Message>{Begin(kLeftRightBalance), Automate(kLeftRightBalance, 0.5f),
                                                  Automate(kLeftRightBalance, 0.5f), End(kLeftRightBalance)}));
}

TEST_F(HostEditorTest, KnobDragSendsEveryMovementInsideOneGesture)
{
  Xdotool(At(92, 60) + " mousedown 1 " + At(92, 49) + " " + At(92, 38) + " mouseup 1");
  const std::vector<Message> messages = TakeMessages(4);
  ASSERT_EQ(messages.size(), 4u);
  EXPECT_EQ(messages.front(), Begin(kCenterSideMix));
  EXPECT_EQ(messages[1], Automate(kCenterSideMix, 0.53125f)); // 11 of 88 points over a gearing of 4
  EXPECT_EQ(messages[2], Automate(kCenterSideMix, 0.5625f));
  EXPECT_EQ(messages.back(), End(kCenterSideMix));
  EXPECT_EQ(host->GetParameter(kCenterSideMix), 0.5625f);
}

TEST_F(HostEditorTest, BypassDoubleClickIsTwoClicks)
{
  Xdotool(At(328, 210) + " click --repeat 2 --delay 60 1");
  EXPECT_EQ(TakeMessages(6), (std::vector<Message>{Begin(kBypass), Automate(kBypass, 1.f), End(kBypass), Begin(kBypass),
                                                  Automate(kBypass, 0.f), End(kBypass)}));
}

TEST_F(HostEditorTest, KnobValueEntryIsSentWithoutAGesture)
{
  Xdotool(At(92, 55) + " click --repeat 2 --delay 60 1");
  Xdotool("type --delay 20 75");
  Xdotool("key Return");
  EXPECT_EQ(TakeMessages(3), (std::vector<Message>{Begin(kCenterSideMix), End(kCenterSideMix),
                                                  Automate(kCenterSideMix, 0.75f)}));
  EXPECT_EQ(host->ParamDisplay(kCenterSideMix), "75.0");
}

// Under a host whose locale writes "50,0": the entry opens with "50.0", and Return on it leaves 50 %.
TEST_F(HostEditorTest, UneditedValueEntryUnderADecimalCommaLocaleKeepsTheValue)
{
  const testlocale::ScopedHostLocale locale(testlocale::kDecimalComma);
  ASSERT_TRUE(locale.InForce());
  Xdotool(At(92, 55) + " click --repeat 2 --delay 60 1");
  Xdotool("key Return");
  EXPECT_EQ(TakeMessages(2), (std::vector<Message>{Begin(kCenterSideMix), End(kCenterSideMix)}));
  EXPECT_EQ(host->GetParameter(kCenterSideMix), 0.5f);
  EXPECT_EQ(host->ParamDisplay(kCenterSideMix), "50.0");
}

// Every begin-edit gets its end-edit, also when the host closes the plug-in while a knob is held.
TEST_F(HostEditorTest, ClosingThePlugInWithAKnobHeldEndsItsGesture)
{
  Xdotool(At(92, 60) + " mousedown 1 " + At(92, 49));
  const std::vector<Message> held = TakeMessages(2);
  host->Close();
  Xdotool("mouseup 1");
  ASSERT_FALSE(held.empty());
  EXPECT_EQ(held.front(), Begin(kCenterSideMix));
  std::vector<Message> gestures;
  for (const vsthost::HostCall& call : host->Calls())
  {
    if (call.opcode == vst::HostOp::kBeginEdit || call.opcode == vst::HostOp::kEndEdit)
      gestures.push_back({call.opcode, call.index, 0.f});
  }
  EXPECT_EQ(gestures, std::vector<Message>{End(kCenterSideMix)});
}

TEST_F(HostEditorTest, PowerMonoTellsTheHostSpreadIsPowerAndDimsItsSwitch)
{
  Xdotool(At(207, 67) + " click 1");
  TakeMessages(3);
  ASSERT_EQ(host->GetParameter(kSpread), 1.f);
  const double enabled = Brightness(180, 50, 234, 66, "editor_host_spread_linear.png");

  Xdotool(At(243, RowY(5)) + " click 1");
  EXPECT_EQ(TakeMessages(4), (std::vector<Message>{Begin(kOutputMode), Automate(kOutputMode, 1.f),
                                                  Automate(kSpread, 0.f), End(kOutputMode)}));
  EXPECT_EQ(host->GetParameter(kSpread), 0.f);
  const double disabled = Brightness(180, 50, 234, 66, "editor_host_power_mono.png");
  EXPECT_LT(disabled, enabled * 0.8) << "the spread switch is not dimmed";
}

TEST_F(HostEditorTest, HostAutomationReachesTheEditorOnItsIdle)
{
  const double before = Brightness(89, 22, 95, 42, "editor_host_adjustable.png");
  host->SetParameter(kOutputMode, 0.2f); // "Middle/Center": the mix knob is disabled
  IdleFor(150);
  const double after = Brightness(89, 22, 95, 42, "editor_host_middle.png");
  EXPECT_LT(after, before * 0.6) << "the mix knob is not dimmed";
  EXPECT_TRUE(TakeMessages().empty());
}

} // namespace
