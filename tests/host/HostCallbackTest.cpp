// The host callback answers like a real host and logs every call against the right instance.
#include "VstHost.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{

namespace op = vst::HostOp;

// The tests load the test plug-in through here, then either call the host callback themselves or
// let the plug-in call it, and compare the answers and each instance's log. A failed load is
// recorded but still returns null, so callers must assert the pointer before using it.
std::unique_ptr<vsthost::Instance> Load(const vsthost::InstanceOptions& options = {})
{
  std::string error;
  auto host = vsthost::Instance::Create(TEST_PLUGIN, options, error);
  EXPECT_TRUE(host) << error;
  return host;
}

// Enters the static callback as a plug-in does, with only the effect record to tell which instance
// is meant.
intptr_t Call(vsthost::Instance& host, int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr,
              float opt = 0.f)
{
  return vsthost::Instance::HostCallback(host.Effect(), opcode, index, value, ptr, opt);
}

TEST(HostCallbackTest, AnswersLikeARealHostAndLogsEachCall)
{
  auto host = Load();
  ASSERT_TRUE(host);
  host->SetSampleRate(96000.f);
  host->SetBlockSize(256);
  // Loading has already logged a call, and the log is compared with the table entry by entry, so
  // it must start empty here.
  host->ClearCalls();

  char canDo[] = "sendVstEvents";
  // The sample rate and block size answers are the values set above. Opcode 999 stands for one the
  // host does not know: it is answered with 0 but logged all the same.
  const struct
  {
    int32_t opcode;
    int32_t index;
    intptr_t value;
    void* ptr;
    intptr_t answer;
  } kCases[] = {
    {op::kVersion, 0, 0, nullptr, 2400},       {op::kAutomate, 3, 0, nullptr, 1},
    {op::kBeginEdit, 3, 0, nullptr, 1},        {op::kEndEdit, 3, 0, nullptr, 1},
    {op::kIOChanged, 0, 0, nullptr, 1},        {op::kSizeWindow, 300, 200, nullptr, 1},
    {op::kGetSampleRate, 0, 0, nullptr, 96000}, {op::kGetBlockSize, 0, 0, nullptr, 256},
    {op::kGetTime, 0, 0, nullptr, 0},          {op::kCanDo, 0, 0, canDo, 0},
    {op::kGetVendorVersion, 0, 0, nullptr, vsthost::kHostVendorVersion}, {999, 7, 8, nullptr, 0},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(Call(*host, c.opcode, c.index, c.value, c.ptr, 0.25f), c.answer) << "opcode " << c.opcode;

  std::vector<vsthost::HostCall> calls = host->Calls();
  // Stops the test on a different count, because the loop below uses the log's indices in the
  // table.
  ASSERT_EQ(calls.size(), std::size(kCases));
  for (size_t i = 0; i < calls.size(); ++i)
  {
    EXPECT_EQ(calls[i].opcode, kCases[i].opcode);
    EXPECT_EQ(calls[i].index, kCases[i].index);
    EXPECT_EQ(calls[i].value, kCases[i].value);
    EXPECT_EQ(calls[i].opt, 0.25f);
  }
  EXPECT_EQ(host->CallsWith(op::kAutomate).size(), 1u);
  host->ClearCalls();
  EXPECT_TRUE(host->Calls().empty());
}

TEST(HostCallbackTest, NamesAreBoundedCopies)
{
  vsthost::InstanceOptions options;
  // Longer than the 64 bytes a name may take, so the copy has to be cut to 63 characters and a
  // terminator.
  options.productName = std::string(100, 'F');
  auto host = Load(options);
  ASSERT_TRUE(host);
  for (int32_t opcode : {op::kGetProductString, op::kGetVendorString})
  {
    // 64 bytes for the name and 16 more that must keep their '#' filling.
    char buffer[80];
    memset(buffer, '#', sizeof(buffer));
    EXPECT_EQ(Call(*host, opcode, 0, 0, buffer), 1);
    // strnlen stops at 64, so a text of that size means that no terminator was written.
    std::string text(buffer, strnlen(buffer, 64));
    ASSERT_LT(text.size(), 64u) << "terminated within 64 bytes";
    EXPECT_EQ(text, opcode == op::kGetProductString ? std::string(63, 'F') : std::string(vsthost::kHostVendor));
    EXPECT_EQ(std::string(buffer + 64, 16), std::string(16, '#')) << "nothing written past 64 bytes";
  }
  EXPECT_EQ(Call(*host, op::kGetProductString, 0, 0, nullptr), 0);
}

TEST(HostCallbackTest, CallsDuringTheEntryPointAndOpenReachTheirInstance)
{
  vsthost::InstanceOptions fruity;
  fruity.productName = "Fruity Loops";
  auto first = Load(fruity);
  auto second = Load();
  ASSERT_TRUE(first && second);
  // The test plug-in asks the version inside its entry point, before the host has its record.
  for (auto* host : {first.get(), second.get()})
  {
    auto calls = host->Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].opcode, op::kVersion);
  }
  // Opening makes the plug-in ask for the product name, which must appear in the first log and not
  // in the second.
  first->Open();
  EXPECT_EQ(first->CallsWith(op::kGetProductString).size(), 1u);
  EXPECT_TRUE(second->CallsWith(op::kGetProductString).empty());
  second->SetSampleRate(44100.f);
  // The two instances are alive together, so a call logged against the wrong one shows up in the
  // checks below.
  second->SetBlockSize(64);
  second->Resume(); // the plug-in reports its latency
  EXPECT_EQ(second->Latency(), 64);
  EXPECT_EQ(second->CallsWith(op::kIOChanged).size(), 1u);
  EXPECT_TRUE(first->CallsWith(op::kIOChanged).empty());
}

TEST(HostCallbackTest, CreationFailuresAreExplained)
{
  const struct
  {
    const char* path;
    bool useMainEntry;
    const char* message;
  } kCases[] = {
    {"/nonexistent/plugin.so", false, "cannot load"},
    {TEST_PLUGIN, true, "exports no \"main\""},
  };
  for (const auto& c : kCases)
  {
    vsthost::InstanceOptions options;
    options.useMainEntry = c.useMainEntry;
    std::string error;
    EXPECT_FALSE(vsthost::Instance::Create(c.path, options, error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

TEST(HostCallbackTest, ProcessCallsReachThePlugin)
{
  auto host = Load();
  ASSERT_TRUE(host);
  host->Open();
  host->SetSampleRate(44100.f);
  host->SetBlockSize(128);
  host->Resume();
  constexpr int kFrames = 128; // twice the test plug-in's latency
  float in[2][kFrames], out[6][kFrames];
  double inD[2][kFrames], outD[6][kFrames];
  for (int i = 0; i < kFrames; ++i)
    for (int c = 0; c < 2; ++c)
      inD[c][i] = in[c][i] = (c + 1) * 0.001f * i;
  float* inputs[] = {in[0], in[1]};
  float* outputs[] = {out[0], out[1], out[2], out[3], out[4], out[5]};
  double* inputsD[] = {inD[0], inD[1]};
  double* outputsD[] = {outD[0], outD[1], outD[2], outD[3], outD[4], outD[5]};

  host->ProcessReplacing(inputs, outputs, kFrames);
  // Frame 100 lies past the 64 frames of latency, so it holds frame 36 of this same block, about
  // 0.036, whatever an earlier pass left behind.
  EXPECT_EQ(out[0][100], in[0][100 - 64]);
  host->Suspend();
  host->Resume();
  host->ProcessDoubleReplacing(inputsD, outputsD, kFrames);
  EXPECT_EQ(outD[1][100], inD[1][100 - 64]);
  host->Suspend();
  host->Resume();
  // With the buffers at 1, adding gives about 1.036 at frame 100, where replacing would give
  // 0.036.
  for (auto& channel : out)
    std::fill(std::begin(channel), std::end(channel), 1.f);
  host->ProcessAccumulating(inputs, outputs, kFrames);
  EXPECT_EQ(out[0][100], 1.f + in[0][100 - 64]); // added to what the buffer held
}

} // namespace
