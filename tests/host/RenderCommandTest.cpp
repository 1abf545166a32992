// vsthost render through the test plug-in: files, alignment, parameters, errors and the input's safety.
#include "RenderTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

using rendertest::ReadWav;
using rendertest::RunVsthost;
using rendertest::TempDir;
using rendertest::Wav;

// Runs the tool's render command on real files in a temporary folder and compares the written
// buses with the input sample by sample. A typical test writes a generated signal, runs the tool,
// then reads back the three files named here, whose order (main, mid, side) the tests index by
// number. Failing runs are checked by exit code, message and the state of the files. The Ambrelune
// tests share a fixture that does the same round trip and allow small tolerances instead of exact
// equality.
const char* kBuses[] = {"main.wav", "mid.wav", "side.wav"};

// Gives an empty string when the file cannot be opened, so compare only against content known to
// exist.
std::string FileBytes(const std::string& path)
{
  std::ifstream file(path, std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// A second of a deterministic stereo signal with different left and right channels.
std::vector<float> TestSignal(int rate)
{
  // Interleaved, so one second takes two values per frame.
  std::vector<float> samples(2 * rate);
  uint32_t state = 1;
  for (size_t i = 0; i < samples.size(); ++i)
  {
    // Unsigned arithmetic wraps at 32 bits, and the state starts at 1 on each call, so equal rates
    // give equal signals. The first state is 1015568748.
    state = state * 1664525u + 1013904223u;
    // The upper 24 bits fit a float exactly. The first state gives 3967065 / 16777216 - 0.5, about
    // -0.2635. Left samples (even index) lie in -0.5 to 0.5, right ones in half that range.
    samples[i] = (float(state >> 8) / float(1 << 24) - 0.5f) * (i % 2 ? 0.5f : 1.f);
  }
  return samples;
}

TEST(RenderCommandTest, DefaultMixGivesThreeStereoFloatFilesInHostOrder)
{
  TempDir dir;
  std::string log = dir / "opcodes.txt";
  // The assignment stands in front of the command, so the shell sets the variable for this run
  // alone and the plug-in writes its log there.
  auto result = RunVsthost({"render", TEST_PLUGIN, "--out-dir", dir / "out"}, "TEST_PLUGIN_LOG=" + log);
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_NE(result.output.find("latency: 64 samples"), std::string::npos) << result.output;

  std::vector<Wav> buses;
  for (const char* bus : kBuses)
  {
    buses.push_back(ReadWav(dir / (std::string("out/") + bus)));
    const Wav& wav = buses.back();
    ASSERT_TRUE(wav.ok) << bus;
    EXPECT_EQ(wav.rate, 44100);
    EXPECT_EQ(wav.channels, 2);
    EXPECT_EQ(wav.format, SF_FORMAT_WAV | SF_FORMAT_FLOAT);
    // Without --in the tool renders its own mix, six seconds long at 44100 Hz.
    EXPECT_EQ(wav.Frames(), 6u * 44100u);
  }
  // The mix has a centre and distinct sides: both the Mid and the Side bus carry sound, the Side
  // bus different sound on its two channels.
  double midEnergy = 0, sideDifference = 0;
  for (size_t i = 0; i < buses[1].Frames(); ++i)
  {
    midEnergy += buses[1].samples[2 * i] * buses[1].samples[2 * i];
    sideDifference += std::abs(buses[2].samples[2 * i] - buses[2].samples[2 * i + 1]);
  }
  EXPECT_GT(midEnergy, 100.0);
  EXPECT_GT(sideDifference, 100.0);

  // Open, sample rate, block size, mains on, mains off, close, in this order, each once.
  std::ifstream opcodes(log);
  // Pairs of opcode and integer value, as the plug-in logs them, one pair per line.
  std::vector<std::pair<int, long>> calls;
  int opcode;
  long value;
  while (opcodes >> opcode >> value)
    calls.emplace_back(opcode, value);
  // The sample rate is logged with value 0 because it travels in the float argument, which the log
  // leaves out. The block size travels in the integer value, so 512 shows. Other opcodes, such as
  // name queries, are passed over and may come in between.
  const std::pair<int, long> kOrder[] = {{0, 0}, {10, 0}, {11, 512}, {12, 1}, {12, 0}, {1, 0}};
  size_t next = 0;
  for (const auto& call : calls)
    if (next < std::size(kOrder) && (call.first == 0 || call.first == 1 || call.first == 10 ||
                                     call.first == 11 || call.first == 12))
    {
      EXPECT_EQ(call, kOrder[next]) << "call " << next;
      ++next;
    }
  // Catches calls that never came: without the final close, for example, next would stop at 5.
  EXPECT_EQ(next, std::size(kOrder));
}

// The test plug-in's main bus is the input times its gain, Mid and Side add up to the input, and the
// tool compensates the plug-in's 64 samples of latency.
class RenderInputTest : public testing::TestWithParam<const char*>
{
};

// The 100-frame block is larger than the 64-frame latency and no multiple of it, so the delay ends
// inside a block: of the plug-in's first 100 output frames, 64 are silence and 36 are input. The
// rate differs from the 44100 Hz used without an input, which shows that the file's own rate is
// taken.
TEST_P(RenderInputTest, OutputIsTheInputAlignedAtTheInputsRate)
{
  TempDir dir;
  const int kRate = 48000;
  std::vector<float> input = TestSignal(kRate);
  ASSERT_TRUE(rendertest::WriteWav(dir / "in.wav", input, 2, kRate));
  auto result = RunVsthost({"render", TEST_PLUGIN, "--in", dir / "in.wav", "--out-dir", dir.Path(), "--block", "100",
                            "--precision", GetParam()});
  ASSERT_EQ(result.exitCode, 0) << result.output;

  Wav main = ReadWav(dir / "main.wav"), mid = ReadWav(dir / "mid.wav"), side = ReadWav(dir / "side.wav");
  ASSERT_TRUE(main.ok && mid.ok && side.ok);
  EXPECT_EQ(main.rate, kRate);
  ASSERT_EQ(main.samples.size(), input.size());
  for (size_t i = 0; i < input.size(); ++i)
  {
    // Exact equality holds because the default gain is 2 × 0.5 = 1 and the samples are floats
    // throughout. Mid and side come from a halved sum and a difference, which round, so their sum
    // gets a tolerance.
    ASSERT_EQ(main.samples[i], input[i]) << "sample " << i;
    ASSERT_NEAR(mid.samples[i] + side.samples[i], input[i], 1e-6f) << "sample " << i;
  }
}

// The strings go to --precision unchanged, so each must be a value the tool accepts.
INSTANTIATE_TEST_SUITE_P(Precisions, RenderInputTest, testing::Values("single", "double"));

TEST(RenderCommandTest, SetsParametersByNameWithTextOrNormalisedValue)
{
  // Text is a gain from 0 to 2, while norm: takes the plug-in's 0 to 1 scale. So "0.5" and
  // "norm:0.25" both mean a gain of 0.5, and 2 and norm:0 are the ends of the range.
  const struct
  {
    const char* assignment;
    const char* shown;
    float gain;
  } kCases[] = {{"Gain=0.5", "Gain = 0.50 x", 0.5f}, {"Gain=norm:0.25", "Gain = 0.50 x", 0.5f},
                {"Gain=2", "Gain = 2.00 x", 2.f}, {"Gain=norm:0", "Gain = 0.00 x", 0.f}};
  TempDir dir;
  std::vector<float> input = TestSignal(8000);
  ASSERT_TRUE(rendertest::WriteWav(dir / "in.wav", input, 2, 8000));
  for (const auto& c : kCases)
  {
    SCOPED_TRACE(c.assignment);
    auto result =
      RunVsthost({"render", TEST_PLUGIN, "--in", dir / "in.wav", "--out-dir", dir / "out", "--set", c.assignment});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find(c.shown), std::string::npos) << result.output;
    Wav main = ReadWav(dir / "out/main.wav");
    ASSERT_EQ(main.samples.size(), input.size());
    // The odd step lands on left and right samples in turn: 0, 97, 194 and so on.
    for (size_t i = 0; i < input.size(); i += 97)
      ASSERT_FLOAT_EQ(main.samples[i], c.gain * input[i]) << "sample " << i;
  }
}

TEST(RenderCommandTest, RejectsBadArgumentsWithAMessageAndNoOutput)
{
  TempDir dir;
  // A file that exists but holds no audio, to tell a parse failure from a missing file.
  std::ofstream(dir / "text.wav") << "not a sound file";
  ASSERT_TRUE(rendertest::WriteWav(dir / "in.wav", TestSignal(8000), 2, 8000));
  const struct
  {
    // Appended to a command that is valid without them, so a failure comes from these arguments.
    std::vector<std::string> args;
    const char* message;
  } kCases[] = {
    {{"--in", dir / "missing.wav"}, "cannot read input"},
    {{"--in", dir / "text.wav"}, "cannot read input"},
    {{"--in", dir / "in.wav", "--rate", "44100"}, "keeps the input's rate"},
    {{"--set", "Volume=1"}, "no parameter \"Volume\" (it has \"Gain\")"},
    {{"--set", "Gain=loud"}, "did not accept \"loud\""},
    {{"--set", "Gain=norm:1.5"}, "from 0 to 1"},
    {{"--set", "Gain"}, "NAME=VALUE"},
    {{"--block", "0"}, "invalid block size"},
    {{"--precision", "half"}, "single or double"},
    {{"--bogus"}, "unknown option"},
  };
  for (const auto& c : kCases)
  {
    std::vector<std::string> args = {"render", TEST_PLUGIN, "--out-dir", dir / "out"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    auto result = RunVsthost(args);
    SCOPED_TRACE(c.message);
    EXPECT_NE(result.exitCode, 0);
    EXPECT_NE(result.output.find(c.message), std::string::npos) << result.output;
    // The output folder is shared by the cases, so a file left by any earlier case would show here
    // too.
    for (const char* bus : kBuses)
      EXPECT_NE(access((dir / (std::string("out/") + bus)).c_str(), F_OK), 0) << bus << " was written";
  }
  // Run apart from the table, whose cases all load the test plug-in.
  auto missingPlugin = RunVsthost({"render", dir / "none.so", "--out-dir", dir / "out"});
  EXPECT_NE(missingPlugin.exitCode, 0);
  EXPECT_NE(missingPlugin.output.find("cannot load"), std::string::npos) << missingPlugin.output;
}

TEST(RenderCommandTest, NeverOverwritesItsInput)
{
  TempDir dir;
  ASSERT_TRUE(rendertest::WriteWav(dir / "main.wav", TestSignal(8000), 2, 8000));
  mkdir((dir / "linked").c_str(), 0777);
  // The link bears the name of an output file, so opening linked/side.wav for writing would reach
  // the input although the two paths differ.
  ASSERT_EQ(symlink((dir / "main.wav").c_str(), (dir / "linked/side.wav").c_str()), 0);
  mkdir((dir / "hard").c_str(), 0777);
  // A second name for the same file data.
  ASSERT_EQ(link((dir / "main.wav").c_str(), (dir / "hard/mid.wav").c_str()), 0);
  // Taken before the first run, as the reference for every case.
  const std::string original = FileBytes(dir / "main.wav");

  // The input named as itself, through a symbolic link and through a hard link.
  const std::pair<std::string, std::string> kCases[] = {
    {dir / "main.wav", dir.Path()}, {dir / "main.wav", dir / "linked"}, {dir / "hard/mid.wav", dir / "hard"}};
  for (const auto& c : kCases)
  {
    SCOPED_TRACE(c.second);
    auto result = RunVsthost({"render", TEST_PLUGIN, "--in", c.first, "--out-dir", c.second});
    EXPECT_NE(result.exitCode, 0);
    EXPECT_NE(result.output.find("refusing to overwrite the input"), std::string::npos) << result.output;
    // All the names lead to the same data, so a write in place through any of them would change
    // what is read here.
    EXPECT_EQ(FileBytes(dir / "main.wav"), original);
  }
}

TEST(RenderCommandTest, ReplacesEarlierOutputsWhole)
{
  TempDir dir;
  ASSERT_TRUE(rendertest::WriteWav(dir / "in.wav", TestSignal(8000), 2, 8000));
  // One MiB, against 64000 bytes of samples for 8000 stereo float frames. The temporary stream
  // closes at the end of this statement, so the file is complete before the tool runs.
  std::ofstream(dir / "main.wav") << std::string(1 << 20, 'x'); // an old, longer file
  auto result = RunVsthost({"render", TEST_PLUGIN, "--in", dir / "in.wav", "--out-dir", dir.Path()});
  ASSERT_EQ(result.exitCode, 0) << result.output;
  Wav main = ReadWav(dir / "main.wav");
  ASSERT_TRUE(main.ok);
  EXPECT_EQ(main.Frames(), 8000u);
  struct stat info;
  ASSERT_EQ(stat((dir / "main.wav").c_str(), &info), 0);
  // A temporary file made by mkstemp has mode 0600, so moving one into place without widening its
  // mode would fail here.
  EXPECT_NE(info.st_mode & S_IRGRP, 0u) << "an ordinary file, readable like any other";
}

TEST(RenderCommandTest, MonoInputFeedsBothChannels)
{
  TempDir dir;
  std::vector<float> stereo = TestSignal(70000); // more than one file chunk
  // Takes the first 70000 of the 140000 interleaved values as mono frames, one second at this
  // rate.
  std::vector<float> mono(stereo.begin(), stereo.begin() + stereo.size() / 2);
  ASSERT_TRUE(rendertest::WriteWav(dir / "mono.wav", mono, 1, 70000));
  auto result = RunVsthost({"render", TEST_PLUGIN, "--in", dir / "mono.wav", "--out-dir", dir.Path()});
  ASSERT_EQ(result.exitCode, 0) << result.output;
  Wav main = ReadWav(dir / "main.wav");
  ASSERT_EQ(main.Frames(), mono.size());
  for (size_t i = 0; i < mono.size(); ++i)
  {
    ASSERT_EQ(main.samples[2 * i], mono[i]) << "frame " << i;
    ASSERT_EQ(main.samples[2 * i + 1], mono[i]) << "frame " << i;
  }
}

TEST(RenderCommandTest, LongInputShowsProgressAndDiscardWritesNothing)
{
  TempDir dir;
  std::vector<float> input;
  // Makes 25 seconds, or 200000 frames, by repeating the same second.
  for (int second = 0; second < 25; ++second)
  {
    std::vector<float> part = TestSignal(8000);
    input.insert(input.end(), part.begin(), part.end());
  }
  ASSERT_TRUE(rendertest::WriteWav(dir / "long.wav", input, 2, 8000));
  auto result = RunVsthost({"render", TEST_PLUGIN, "--in", dir / "long.wav", "--out-dir", dir / "out", "--discard"});
  ASSERT_EQ(result.exitCode, 0) << result.output;
  // The carriage return redraws the line in place, and only the final 100% ends with a newline.
  EXPECT_NE(result.output.find("\rrendering  50%"), std::string::npos);
  EXPECT_NE(result.output.find("\rrendering 100%\n"), std::string::npos);
  // Even the folder named by --out-dir must not be created.
  EXPECT_NE(access((dir / "out").c_str(), F_OK), 0) << "nothing written";
}

} // namespace

#ifdef AMBRELUNE_SO
namespace
{

// Ambrelune's own buses through the tool, with its latency of half the FFT size compensated.
class AmbreluneRenderTest : public testing::Test
{
protected:
  // Renders `input` (interleaved stereo at 44.1 kHz) with the given --set assignments.
  void Render(const std::vector<float>& input, const std::vector<std::string>& sets)
  {
    ASSERT_TRUE(rendertest::WriteWav(mDir / "in.wav", input, 2, 44100));
    std::vector<std::string> args = {"render", AMBRELUNE_SO, "--in", mDir / "in.wav", "--out-dir", mDir / "out"};
    for (const std::string& set : sets)
    {
      // Each assignment follows its own --set as one quoted argument, so spaces in parameter names
      // survive the shell.
      args.push_back("--set");
      args.push_back(set);
    }
    auto result = RunVsthost(args);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("latency: 4096 samples"), std::string::npos) << result.output;
    for (int bus = 0; bus < 3; ++bus)
    {
      mBuses[bus] = ReadWav(mDir / (std::string("out/") + kBuses[bus]));
      ASSERT_TRUE(mBuses[bus].ok);
      // Equal sizes are what lets MaxDifference index both vectors together.
      ASSERT_EQ(mBuses[bus].samples.size(), input.size());
    }
  }

  // Largest absolute difference between a and scale × b. The loop runs over the length of a, so b
  // must be at least as long.
  static double MaxDifference(const std::vector<float>& a, const std::vector<float>& b, float scale = 1.f)
  {
    double worst = 0;
    for (size_t i = 0; i < a.size(); ++i)
      worst = std::max(worst, double(std::abs(a[i] - scale * b[i])));
    return worst;
  }

  TempDir mDir;
  Wav mBuses[3];
};

TEST_F(AmbreluneRenderTest, DefaultParametersGiveTheInputBackAligned)
{
  std::vector<float> input = TestSignal(44100);
  Render(input, {});
  EXPECT_LT(MaxDifference(mBuses[0].samples, input), 1e-5);
}

TEST_F(AmbreluneRenderTest, MiddleCenterOfAMonoInputIsTheInputWithSilentSides)
{
  std::vector<float> input = TestSignal(44100);
  // Copies each left sample over the right one, which leaves nothing that differs between the
  // channels.
  for (size_t i = 0; i < input.size(); i += 2)
    input[i + 1] = input[i];
  Render(input, {"Output Mode=Middle/Center"});
  EXPECT_LT(MaxDifference(mBuses[0].samples, input), 1e-3);
  // A zero-filled vector stands for silence, so this bounds the side bus's peak.
  EXPECT_LT(MaxDifference(mBuses[2].samples, std::vector<float>(input.size())), 1e-3);
}

TEST_F(AmbreluneRenderTest, OutputTrimScalesTheMainBus)
{
  std::vector<float> input = TestSignal(44100);
  Render(input, {"Output Trim=-3"});
  // -3 dB is a factor of 10^(-3/20), about 0.708, so an input sample of 0.5 should come out near
  // 0.354.
  EXPECT_LT(MaxDifference(mBuses[0].samples, input, std::pow(10.f, -3.f / 20.f)), 1e-5);
}

TEST_F(AmbreluneRenderTest, AnOptionTextThePluginDoesNotKnowIsRefused)
{
  // Goes around Render, which demands a successful run.
  auto result = RunVsthost({"render", AMBRELUNE_SO, "--out-dir", mDir / "out", "--set", "Output Mode=Sideways"});
  EXPECT_NE(result.exitCode, 0);
  EXPECT_NE(result.output.find("did not accept \"Sideways\""), std::string::npos) << result.output;
}

} // namespace
#endif
