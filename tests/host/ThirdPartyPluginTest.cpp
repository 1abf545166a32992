// Third-party VST 2.4 plug-ins from Debian load and run in our host as they would in any other.
#include "VstHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <unistd.h>
#include <vector>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

namespace
{

// Takes installed plug-ins through a whole host session: load, open, query, process, suspend and
// close. A table gives what each plug-in should report, and the parameterised test runs once per
// entry, skipping those not installed. Audio goes through in blocks whose results are checked for
// finite values and, where the table says so, for sound. Double precision runs as a second pass
// where the plug-in offers it.
struct ThirdParty
{
  const char* path;
  const char* effectName;
  const char* vendor;
  int inputs;
  int outputs;
  bool passesSignal; // at its defaults the effect lets a test tone through
};

const ThirdParty kPlugins[] = {
  {"/usr/lib/vst/3BandEQ-vst.so", "3 Band EQ", "DISTRHO", 2, 2, true},
  {"/usr/lib/vst/MVerb-vst.so", "MVerb", "Martin Eastwood, falkTX", 2, 2, true},
  {"/usr/lib/vst/PingPongPan-vst.so", "Ping Pong Pan", "DISTRHO", 2, 2, true},
  {"/usr/lib/vst/lsp-plugins/compressor-stereo.so", "Compressor Stereo", "LSP VST", 2, 2, true},
  {"/usr/lib/vst/lsp-plugins/comp-delay-mono.so", "Delay Compensator Mono", "LSP VST", 1, 1, false},
};

class ThirdPartyPluginTest : public testing::TestWithParam<ThirdParty>
{
};

// Channel buffers of one block for `channels` channels, the inputs holding a tone.
template <typename T>
struct Block
{
  // The pointers refer to the vectors' own storage, so data must not be resized afterwards. The
  // tone starts at phase 0 in every block; without it the channels stay zero.
  Block(int channels, int frames, bool tone) : data(channels, std::vector<T>(frames))
  {
    for (auto& channel : data)
    {
      for (int i = 0; tone && i < frames; ++i)
        channel[i] = static_cast<T>(0.25 * std::sin(2.0 * M_PI * 440.0 * i / 44100.0));
      pointers.push_back(channel.data());
    }
  }
  bool AllFinite() const
  {
    for (const auto& channel : data)
      for (T v : channel)
        if (!std::isfinite(v))
          return false;
    return true;
  }
  double Energy() const
  {
    double sum = 0;
    for (const auto& channel : data)
      for (T v : channel)
        sum += double(v) * v;
    return sum;
  }
  std::vector<std::vector<T>> data;
  std::vector<T*> pointers;
};

// T picks the sample type and must match the pointers that process takes; the callers name it
// explicitly.
template <typename T, typename Process>
void RunBlocks(vsthost::Instance& host, const ThirdParty& plugin, Process process)
{
  constexpr int kFrames = 512;
  double energy = 0;
  for (int round = 0; round < 20; ++round) // long enough for smoothed gains and reverbs to settle
  {
    Block<T> in(plugin.inputs, kFrames, true);
    // Fresh and zero-filled each round, so any energy in it was written by the plug-in.
    Block<T> out(plugin.outputs, kFrames, false);
    process(host, in.pointers.data(), out.pointers.data(), kFrames);
    ASSERT_TRUE(out.AllFinite());
    energy += out.Energy();
  }
  // Judged over all 20 rounds, 10240 frames or about 0.23 seconds, so an effect that starts late
  // still passes.
  if (plugin.passesSignal)
  {
    EXPECT_GT(energy, 0.0);
  }
}

TEST_P(ThirdPartyPluginTest, LoadsOpensProcessesAndCloses)
{
  const ThirdParty& plugin = GetParam();
  if (access(plugin.path, R_OK) != 0)
    GTEST_SKIP() << plugin.path << " is not installed";
#ifdef __SANITIZE_ADDRESS__
  // Declared before the host, so it is destroyed after it and also covers what happens during
  // unloading.
  __lsan::ScopedDisabler thirdPartyLeaks; // LSP's plug-ins leak a few blocks of their own
#endif

  std::string error;
  auto host = vsthost::Instance::Create(plugin.path, {}, error);
  ASSERT_TRUE(host) << error;
  vst::AEffect* effect = host->Effect();
  EXPECT_EQ(effect->magic, vst::kEffectMagic);
  EXPECT_EQ(effect->user, host.get()); // the host's own field, for its callback

  host->Open();
  EXPECT_EQ(host->EffectName(), plugin.effectName);
  EXPECT_EQ(host->VendorString(), plugin.vendor);
  EXPECT_EQ(effect->numInputs, plugin.inputs);
  EXPECT_EQ(effect->numOutputs, plugin.outputs);
  EXPECT_EQ(host->VstVersion(), 2400);
  for (int i = 0; i < effect->numParams; ++i)
    EXPECT_FALSE(host->ParamName(i).empty()) << "parameter " << i;

  host->SetSampleRate(44100.f);
  // Matches kFrames in RunBlocks; a host must not process more frames than it has announced.
  host->SetBlockSize(512);
  host->Resume();
  ASSERT_TRUE(effect->flags & vst::EffectFlag::kCanReplacing);
  RunBlocks<float>(*host, plugin, [](vsthost::Instance& h, float** in, float** out, int n) {
    h.ProcessReplacing(in, out, n);
  });
  if (effect->flags & vst::EffectFlag::kCanDoubleReplacing)
  {
    // The precision is changed while the plug-in is suspended, then processing resumes with double
    // buffers.
    host->Suspend();
    host->SetProcessPrecision(vst::ProcessPrecision::kDouble);
    host->Resume();
    RunBlocks<double>(*host, plugin, [](vsthost::Instance& h, double** in, double** out, int n) {
      h.ProcessDoubleReplacing(in, out, n);
    });
  }
  host->Suspend();
  host->Close();
  EXPECT_TRUE(host->IsClosed());
  // The same query gave 2400 while the instance was open, so the 0 comes from the closed state.
  EXPECT_EQ(host->Dispatch(vst::EffectOp::kGetVstVersion), 0); // a closed instance is not called
}

INSTANTIATE_TEST_SUITE_P(Debian, ThirdPartyPluginTest, testing::ValuesIn(kPlugins),
                         [](const testing::TestParamInfo<ThirdParty>& info) {
                           // Test names may hold only letters, digits and underscores, so "3 Band
                           // EQ" becomes "3BandEQ". The results must differ between entries.
                           std::string name;
                           for (const char* c = info.param.effectName; *c; ++c)
                             if (isalnum(static_cast<unsigned char>(*c)))
                               name += *c;
                           return name;
                         });

} // namespace
