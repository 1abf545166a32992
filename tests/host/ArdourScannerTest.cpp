// Debian's Ardour scans plug-ins with its VST2 scanner, which loads the .so in a process of its own and
// writes what it found to an XML cache file. A plug-in is usable in Ardour when that file is right.
#include "RenderTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <unistd.h>

namespace
{

// The suite runs the external scanner on one plug-in per case, with its home and cache in a
// temporary directory, then finds the cache file it wrote, splits the attributes into a map and
// compares them with the expected record. The scanner is a separate program, so the file and the
// printed output are all the test sees of it.
const char* kScanner = "/usr/lib/ardour7/ardour-vst-scanner";
const char* kArdourLibraries = "/usr/lib/ardour7";

struct Expected
{
  // Becomes the end of the test's name, so it must be unique in the list and hold only letters,
  // digits and underscores.
  const char* label;
  std::string path;
  const char* name;
  const char* creator;
  const char* uniqueId; // four characters
  int inputs;
  int outputs;
  bool hasEditor;
};

std::vector<Expected> Plugins()
{
  std::vector<Expected> plugins = {{"TestPlugin", TEST_PLUGIN, "Test Plugin", "vsthost tests", "VhTp", 2, 6, false}};
#ifdef AMBRELUNE_SO
  plugins.push_back({"Ambrelune", AMBRELUNE_SO, "Ambrelune", "Quillmere", "Ablu", 2, 6, true});
#endif
  return plugins;
}

long FourCC(const char* code)
{
  // The first character takes the highest byte: "VhTp" is 0x56685470, which is 1449677936. Going
  // through uint8_t keeps a character above 127 from spreading its sign into the higher bytes.
  return (long(uint8_t(code[0])) << 24) | (long(uint8_t(code[1])) << 16) | (long(uint8_t(code[2])) << 8) |
         long(uint8_t(code[3]));
}

// The attributes of the cache file's VST2Info element.
std::map<std::string, std::string> ReadCache(const std::string& cacheDir)
{
  std::map<std::string, std::string> attributes;
  auto found = rendertest::RunCommand("find " + rendertest::Quote(cacheDir) + " -name '*.v2i'");
  std::istringstream files(found.output);
  std::string file;
  // No match leaves the map empty, which the caller reports as a missing cache file.
  if (!std::getline(files, file))
    return attributes;
  std::ifstream in(file);
  std::stringstream xml;
  xml << in.rdbuf();
  std::string text = xml.str();
  size_t start = text.find("<VST2Info ");
  size_t end = text.find('>', start);
  if (start == std::string::npos || end == std::string::npos)
    return attributes;
  // 10 is the length of "<VST2Info " with its blank, so the list starts at the first attribute's
  // name.
  std::string list = text.substr(start + 10, end - start - 10);
  // name="value" pairs separated by blanks
  for (size_t pos = 0;;)
  {
    // In id="5" name="A" the first pass has equals at 2 and close at 5, stores "5" under "id" and
    // goes on from 6; the blank there is skipped before the next name.
    size_t equals = list.find("=\"", pos);
    size_t close = equals == std::string::npos ? equals : list.find('"', equals + 2);
    if (close == std::string::npos)
      return attributes;
    size_t nameStart = list.find_first_not_of(' ', pos);
    attributes[list.substr(nameStart, equals - nameStart)] = list.substr(equals + 2, close - equals - 2);
    pos = close + 1;
  }
}

class ArdourScannerTest : public testing::TestWithParam<Expected>
{
};

TEST_P(ArdourScannerTest, ReportsIdentityPinsAndEditor)
{
  const Expected& plugin = GetParam();
  if (access(kScanner, X_OK) != 0)
    GTEST_SKIP() << "Ardour's scanner is not installed";

#ifdef __SANITIZE_ADDRESS__
  // The scanner is not instrumented; with the sanitizer's runtime preloaded it deadlocks at exit.
  GTEST_SKIP() << "Ardour's scanner cannot load a sanitizer build";
#endif

  rendertest::TempDir home;
  std::string environment = "HOME=" + rendertest::Quote(home.Path()) +
                            " XDG_CACHE_HOME=" + rendertest::Quote(home / "cache") +
                            " LD_LIBRARY_PATH=" + kArdourLibraries;
  // A scanner that hangs is stopped after 60 seconds with a non-zero exit code, so the test fails
  // instead of waiting.
  auto scan = rendertest::RunCommand(environment + " timeout 60 " + kScanner + " -f " + rendertest::Quote(plugin.path));
  ASSERT_EQ(scan.exitCode, 0) << scan.output;
  EXPECT_NE(scan.output.find(std::string("Found Plugin: '")), std::string::npos) << scan.output;

  auto info = ReadCache(home / "cache");
  ASSERT_FALSE(info.empty()) << "no cache file written\n" << scan.output;
  // Looking up an attribute the file lacks gives an empty string, so it fails as a mismatch.
  EXPECT_EQ(info["name"], plugin.name);
  EXPECT_EQ(info["creator"], plugin.creator);
  EXPECT_EQ(info["id"], std::to_string(FourCC(plugin.uniqueId)));
  EXPECT_EQ(info["category"], "Effect");
  EXPECT_EQ(info["n_inputs"], std::to_string(plugin.inputs));
  EXPECT_EQ(info["n_outputs"], std::to_string(plugin.outputs));
  EXPECT_EQ(info["is_instrument"], "0");
  EXPECT_EQ(info["can_process_replace"], "1");
  EXPECT_EQ(info["has_editor"], plugin.hasEditor ? "1" : "0");
}

INSTANTIATE_TEST_SUITE_P(Scanned, ArdourScannerTest, testing::ValuesIn(Plugins()),
                         [](const testing::TestParamInfo<Expected>& info) { return info.param.label; });

} // namespace
