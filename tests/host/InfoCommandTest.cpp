// vsthost info prints what a host reads of a plug-in.
#include "RenderTestSupport.h"

#include <gtest/gtest.h>

namespace
{

// Runs the tool's info command on one plug-in and looks for expected lines in what it prints. The
// tests supply a plug-in path and the texts, and the helper checks the exit code first, then each
// text. A text must be followed directly by a newline, so the end of a printed line is pinned,
// while other text may stand before it.
void ExpectLines(const std::string& plugin, const std::vector<std::string>& lines)
{
  auto result = rendertest::RunVsthost({"info", plugin});
  ASSERT_EQ(result.exitCode, 0) << result.output;
  for (const std::string& line : lines)
    EXPECT_NE(result.output.find(line + "\n"), std::string::npos)
      << "missing \"" << line << "\" in\n" << result.output;
}

TEST(InfoCommandTest, PrintsIdentityPinsParametersAndLatency)
{
  // The test plug-in sets its latency when it is first switched on, so the latency line needs the
  // tool to resume it before printing.
  ExpectLines(TEST_PLUGIN, {"effect:   Test Plugin", "vendor:   vsthost tests", "id:       VhTp",
                            "version:  100 (vendor version 100)", "category: effect",
                            "flags:    replacing double-replacing", "  in 0: In 1 [active] [stereo]",
                            "  out 5: Out 6 [active]", "  0: Gain = 1.00 x", "programs: 0",
                            "latency:  64 samples at 44100 Hz"});
}

#ifdef AMBRELUNE_SO
TEST(InfoCommandTest, PrintsAmbrelune)
{
  ExpectLines(AMBRELUNE_SO,
              {"effect:   Ambrelune", "vendor:   Quillmere", "product:  Ambrelune", "id:       Ablu",
               "version:  1440 (vendor version 1440)", "category: effect",
               "flags:    editor replacing double-replacing",
               "inputs:   2", "  in 0: Input-L [active] [stereo]", "  in 1: Input-R [active]", "outputs:  6",
               "  out 0: Main Out-L [active] [stereo]", "  out 2: Mid [active] [stereo]", "  out 3: Mid [active]",
               "  out 4: Side-L [active] [stereo]", "  out 5: Side-R [active]", "parameters: 7",
               "  1: Center/Side Mix = 50.0 %", "  4: Output Mode = Adjustable", "  6: RingSuppress = RingSuppress",
               "programs: 1", "  0: Default", "latency:  4096 samples at 44100 Hz"});
}
#endif

TEST(InfoCommandTest, FailsClearlyOnAMissingPlugin)
{
  // Calls the tool directly, since ExpectLines demands exit code 0.
  auto result = rendertest::RunVsthost({"info", "/nonexistent/plugin.so"});
  EXPECT_NE(result.exitCode, 0);
  EXPECT_NE(result.output.find("cannot load /nonexistent/plugin.so"), std::string::npos) << result.output;
}

} // namespace
