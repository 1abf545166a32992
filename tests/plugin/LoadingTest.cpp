// What a host reads from Ambrelune.so after loading it, and how it answers unsafe requests.

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "PluginTestSupport.h"

using namespace plugintest;
namespace op = vst::EffectOp;

namespace
{

// Collects what the command writes to standard output. Standard error and the exit status are not
// captured, so a command that cannot run yields an empty or short string, which the caller's
// comparison then shows as missing names.
std::string ReadCommand(const std::string& command)
{
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe)
    return output;
  char chunk[256];
  // fgets takes at most 255 characters at a time. A longer line arrives in pieces and is joined
  // again by the appending, so the chunk size never shows in the result.
  while (fgets(chunk, sizeof(chunk), pipe))
    output += chunk;
  pclose(pipe);
  return output;
}

// One row per parameter, and the row's position is the parameter index: the rows below must stay
// in the plug-in's parameter order. The display is compared as exact text, so "50.0" and "50"
// differ.
struct ExpectedParam
{
  const char* name;
  const char* label;
  float normalised;
  const char* display;
};

// Right after loading, index by index.
const ExpectedParam kDefaults[kNumParams] = {
  {"Bypass", "", 0.f, "Process"},
  {"Center/Side Mix", "%", 0.5f, "50.0"},
  {"Left/Right Balance", "%R", 0.5f, "50.0"},
  {"Output Trim", "dB", 0.5f, "0.0"},
  {"Output Mode", "", 0.f, "Adjustable"},
  {"Spread", "", 0.f, "Power"},
  {"RingSuppress", "", 1.f, "RingSuppress"},
};

// Uses EXPECT throughout, so one run reports all differing parameters. It also serves to prove
// that a recall restored everything, or that refused requests and other instances changed nothing.
void ExpectDefaults(vsthost::Instance& plug)
{
  for (int i = 0; i < kNumParams; ++i)
  {
    SCOPED_TRACE(kDefaults[i].name);
    EXPECT_EQ(plug.ParamName(i), kDefaults[i].name);
    EXPECT_EQ(plug.ParamLabel(i), kDefaults[i].label);
    EXPECT_FLOAT_EQ(plug.GetParameter(i), kDefaults[i].normalised);
    EXPECT_EQ(plug.ParamDisplay(i), kDefaults[i].display);
  }
}

} // namespace

TEST(PluginLoading, ExportsExactlyTheTwoEntryPoints)
{
  // nm lists the defined dynamic symbols one per line, with the name as the last column. Any
  // helper or library symbol that leaks out of the shared object becomes an extra name and fails
  // the comparison.
  const std::string symbols = ReadCommand(std::string("nm -D --defined-only ") + AMBRELUNE_SO);
  std::vector<std::string> names;
  size_t start = 0;
  while (start < symbols.size())
  {
    const size_t end = symbols.find('\n', start);
    // On a last line without a newline, end is npos. The length is then far too large, and substr
    // cuts it to what remains.
    const std::string line = symbols.substr(start, end - start);
    // Without a blank this is npos, and adding 1 wraps to 0, so the whole line counts as the name.
    const size_t blank = line.rfind(' ');
    if (!line.empty())
      names.push_back(line.substr(blank + 1));
    start = end == std::string::npos ? symbols.size() : end + 1;
  }
  // The expected list is in byte order, where capitals come before small letters: "VSTPluginMain"
  // before "main".
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"VSTPluginMain", "main"})) << symbols;
}

TEST(PluginLoading, EffectRecordAndIdentity)
{
  // Both entry points have to deliver the same plug-in, so each is loaded on its own and put
  // through the full set of checks.
  for (bool useMain : {false, true})
  {
    SCOPED_TRACE(useMain ? "main" : "VSTPluginMain");
    vsthost::InstanceOptions options;
    options.useMainEntry = useMain;
    auto plug = Load(options);
    ASSERT_TRUE(plug);
    // The record is read before Open, so its fields must already be filled in when the entry point
    // returns.
    const vst::AEffect& effect = *plug->Effect();
    EXPECT_EQ(effect.magic, vst::kEffectMagic);
    EXPECT_EQ(effect.numPrograms, 1);
    EXPECT_EQ(effect.numParams, 7);
    EXPECT_EQ(effect.numInputs, 2);
    EXPECT_EQ(effect.numOutputs, 6);
    // Compared as a whole value, not bit by bit: an additional capability flag fails just like a
    // missing one.
    EXPECT_EQ(effect.flags, vst::EffectFlag::kHasEditor | vst::EffectFlag::kCanReplacing |
                              vst::EffectFlag::kCanDoubleReplacing);
    EXPECT_EQ(effect.uniqueId, vst::FourCC("Ablu"));
    EXPECT_EQ(effect.version, 1440);
    EXPECT_EQ(effect.initialDelay, 0);
    EXPECT_NE(effect.processReplacing, nullptr);
    EXPECT_NE(effect.processDoubleReplacing, nullptr);
    EXPECT_NE(effect.processAccumulating, nullptr);

    plug->Open();
    EXPECT_EQ(plug->EffectName(), "Ambrelune");
    EXPECT_EQ(plug->VendorString(), "Quillmere");
    EXPECT_EQ(plug->ProductString(), "Ambrelune");
    EXPECT_EQ(plug->VendorVersion(), 1440);
    EXPECT_EQ(plug->VstVersion(), 2400);
    EXPECT_EQ(plug->Category(), vst::PlugCategory::kEffect);
    EXPECT_EQ(plug->Dispatch(op::kGetTailSize), 0);
    EXPECT_EQ(plug->SetProcessPrecision(vst::ProcessPrecision::kSingle), 1);
    EXPECT_EQ(plug->SetProcessPrecision(vst::ProcessPrecision::kDouble), 1);
    // The three answers of CanDo differ in meaning: -1 is a definite no, 1 a yes, and 0 means the
    // plug-in does not know the string.
    EXPECT_EQ(plug->CanDo("receiveVstMidiEvent"), -1);
    EXPECT_EQ(plug->CanDo("plugAsChannelInsert"), 1);
    EXPECT_EQ(plug->CanDo("somethingElse"), 0);
    ExpectDefaults(*plug);
  }
}

TEST(PluginLoading, OpeningAsksTheHostForItsProductName)
{
  auto plug = Load();
  ASSERT_TRUE(plug);
  // Still empty after loading, so the one request counted below must come from opening.
  EXPECT_TRUE(plug->CallsWith(vst::HostOp::kGetProductString).empty());
  plug->Open();
  EXPECT_EQ(plug->CallsWith(vst::HostOp::kGetProductString).size(), 1u);
  // Opening does not reset: no latency notice.
  EXPECT_TRUE(plug->CallsWith(vst::HostOp::kIOChanged).empty());
}

TEST(PluginLoading, PinLabelsAndFlags)
{
  struct Pin
  {
    bool input;
    int index;
    const char* label;
    int32_t flags;
  };
  // Just the first pin of a pair carries the stereo flag, that is inputs 0 and outputs 0, 2 and 4;
  // its partner is merely active.
  constexpr int32_t kActive = vst::PinFlag::kIsActive;
  constexpr int32_t kPair = vst::PinFlag::kIsActive | vst::PinFlag::kIsStereo;
  const Pin pins[] = {
    {true, 0, "Input-L", kPair},     {true, 1, "Input-R", kActive},   {false, 0, "Main Out-L", kPair},
    {false, 1, "Main Out-R", kActive}, {false, 2, "Mid", kPair},       {false, 3, "Mid", kActive},
    {false, 4, "Side-L", kPair},     {false, 5, "Side-R", kActive},
  };
  auto plug = Load();
  ASSERT_TRUE(plug);
  plug->Open();
  for (const Pin& expected : pins)
  {
    SCOPED_TRACE(expected.label);
    vst::PinProperties pin;
    // A non-zero fill keeps the checks honest: a terminator or flag value found afterwards was
    // written by the plug-in and is not left over from a cleared struct.
    memset(&pin, 0x55, sizeof(pin));
    ASSERT_TRUE(expected.input ? plug->InputProperties(expected.index, pin)
                               : plug->OutputProperties(expected.index, pin));
    EXPECT_STREQ(pin.label, expected.label);
    EXPECT_EQ(pin.flags, expected.flags);
    EXPECT_NE(memchr(pin.shortLabel, '\0', sizeof(pin.shortLabel)), nullptr);
    // The short label must be a beginning of the full one. For "Main Out-L", a short label "Main"
    // compares the first four characters and passes, while "Out" fails.
    EXPECT_EQ(std::string(expected.label).compare(0, strlen(pin.shortLabel), pin.shortLabel), 0);
  }
}

TEST(PluginLoading, HostValuesAreClampedAndOptionsRounded)
{
  // Continuous parameters keep the clamped value as set; option parameters snap to the nearest
  // choice. The Output Mode rows fit steps of 0.2: 0.3 lies at 1.5 steps and goes up to 2, read
  // back as 0.4, and 0.95 lies at 4.75 and goes to 5, read back as 1.
  struct Case
  {
    int param;
    float set;
    float normalised; // what the host reads back
    const char* display;
  };
  const Case cases[] = {
    {kCenterSideMix, 0.1234f, 0.1234f, "12.3"}, // not rounded to the step: the value is 12.34
    {kCenterSideMix, 1.5f, 1.f, "100.0"},
    {kOutputTrim, 0.f, 0.f, "-6.0"},
    {kOutputTrim, 0.4999f, 0.4999f, "0.0"}, // -0.0012 dB shows without a sign
    {kLeftRightBalance, -0.5f, 0.f, "0.0"},
    {kOutputMode, 0.3f, 0.4f, "Stereo Sides"},
    {kOutputMode, 0.95f, 1.f, "Power Mono"},
    {kBypass, 0.5f, 1.f, "Bypassed"}, // half-way rounds up
    {kBypass, 0.49f, 0.f, "Process"},
    {kSpread, 0.7f, 1.f, "Linear"},
    {kRingSuppress, 0.2f, 0.f, "Out"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(testing::Message() << "param " << c.param << " set " << c.set);
    // A fresh instance per row keeps an earlier row's value from standing in for one that was not
    // set.
    auto plug = Load();
    ASSERT_TRUE(plug);
    plug->Open();
    plug->SetParameter(c.param, c.set);
    EXPECT_NEAR(plug->GetParameter(c.param), c.normalised, 1e-6);
    EXPECT_EQ(plug->ParamDisplay(c.param), c.display);
  }
}

TEST(PluginLoading, NotANumberLeavesTheValue)
{
  auto plug = Load();
  ASSERT_TRUE(plug);
  plug->Open();
  // NaN fails every ordering comparison, so a plain clamp to 0..1 need not stop it. One continuous
  // and one option parameter are tried, and both must keep their defaults.
  plug->SetParameter(kCenterSideMix, NAN);
  plug->SetParameter(kOutputMode, NAN);
  EXPECT_FLOAT_EQ(plug->GetParameter(kCenterSideMix), 0.5f);
  EXPECT_EQ(plug->ParamDisplay(kOutputMode), "Adjustable");
}

TEST(PluginLoading, StringToParameter)
{
  struct Case
  {
    int param;
    const char* text;
    const char* display;
  };
  // Numbers are in the parameter's units, not normalised. Text after the number is ignored, "-9"
  // is clamped to the trim's minimum of -6, and options are accepted by name or by number. Text
  // without a number is still answered with true and sets 0: "abc" moves the balance from its
  // default 50.0 to 0.0.
  const Case cases[] = {
    {kCenterSideMix, "75", "75.0"},      {kCenterSideMix, "12.34 %", "12.3"}, {kOutputTrim, "-9", "-6.0"},
    {kOutputMode, "Left Side", "Left Side"}, {kOutputMode, "4", "Right Side"},  {kSpread, "Linear", "Linear"},
    {kLeftRightBalance, "abc", "0.0"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.text);
    auto plug = Load();
    ASSERT_TRUE(plug);
    plug->Open();
    EXPECT_TRUE(plug->StringToParameter(c.param, c.text));
    EXPECT_EQ(plug->ParamDisplay(c.param), c.display);
  }
}

TEST(PluginLoading, DefaultPresetAndItsRecall)
{
  auto plug = Load();
  ASSERT_TRUE(plug);
  plug->Open();
  EXPECT_EQ(plug->GetProgram(), 0);
  EXPECT_EQ(plug->ProgramName(), "Default");
  EXPECT_EQ(plug->ProgramNameIndexed(0), "Default");

  // Each value differs from that parameter's default, so a parameter the recall skips is noticed.
  const float changed[kNumParams] = {1.f, 0.1f, 0.9f, 0.2f, 0.4f, 1.f, 0.f};
  for (int i = 0; i < kNumParams; ++i)
    plug->SetParameter(i, changed[i]);
  // Shows that the changes took effect; otherwise the recall below would pass without doing
  // anything.
  EXPECT_EQ(plug->ParamDisplay(kOutputMode), "Stereo Sides");

  // Program 0 is already the current one, so selecting it again must reload its values rather than
  // be skipped as no change.
  plug->SetProgram(0);
  ExpectDefaults(*plug);
  EXPECT_EQ(plug->ProgramName(), "Default");
}

TEST(PluginLoading, ProgramNamesAreBoundedAndTruncated)
{
  auto plug = Load();
  ASSERT_TRUE(plug);
  plug->Open();
  const std::string longName(100, 'n');
  plug->Dispatch(op::kSetProgramName, 0, 0, const_cast<char*>(longName.c_str()));
  // 23 characters plus the terminator fill the 24 bytes that a program name may take.
  EXPECT_EQ(plug->ProgramName(), std::string(23, 'n'));

  // A shorter name must replace the long one completely, with none of its tail left behind.
  plug->Dispatch(op::kSetProgramName, 0, 0, const_cast<char*>("Mine"));
  EXPECT_EQ(plug->ProgramName(), "Mine");
}

// Every string the plug-in writes ends within the size of its opcode and nothing beyond that is touched.
TEST(PluginLoading, HostStringsAreTerminatedWithinTheirSize)
{
  struct Request
  {
    int32_t opcode;
    int32_t index;
    size_t size;
  };
  const Request requests[] = {
    {op::kGetParamName, kLeftRightBalance, 32},    {op::kGetParamLabel, kCenterSideMix, 32},
    {op::kGetParamDisplay, kOutputMode, 32},       {op::kGetProgramName, 0, 24},
    {op::kGetProgramNameIndexed, 0, 24},           {op::kGetEffectName, 0, 32},
    {op::kGetVendorString, 0, 64},                 {op::kGetProductString, 0, 64},
  };
  auto plug = Load();
  ASSERT_TRUE(plug);
  plug->Open();
  // The overlong name drives both program name requests right up to their 24-byte limit.
  const std::string longName(100, 'p');
  plug->Dispatch(op::kSetProgramName, 0, 0, const_cast<char*>(longName.c_str()));
  for (const Request& r : requests)
  {
    SCOPED_TRACE(r.opcode);
    // Larger than the largest size in the table, 64, so an overrun lands inside the buffer and is
    // seen in the bytes after r.size.
    char buffer[256];
    // The fill is not zero, so a terminator found must have been written, and 0x7F stays positive
    // even where char is signed, so the comparison below holds.
    memset(buffer, 0x7F, sizeof(buffer));
    plug->Dispatch(r.opcode, r.index, 0, buffer);
    EXPECT_NE(memchr(buffer, '\0', r.size), nullptr);
    for (size_t i = r.size; i < sizeof(buffer); ++i)
      ASSERT_EQ(buffer[i], 0x7F) << "byte " << i;
  }
}

TEST(PluginLoading, OutOfRangeIndicesWriteNothingAndAnswerZero)
{
  struct Request
  {
    int32_t opcode;
    int32_t index;
  };
  // The positive indices include the first one past each end: 7 parameters, 2 inputs, 6 outputs, 1
  // program.
  const Request requests[] = {
    {op::kGetParamName, -1},           {op::kGetParamName, 7},          {op::kGetParamLabel, 7},
    {op::kGetParamDisplay, -1},        {op::kGetParamDisplay, 1 << 30}, {op::kCanBeAutomated, 7},
    {op::kString2Parameter, 7},        {op::kString2Parameter, -1},     {op::kGetProgramNameIndexed, 1},
    {op::kGetProgramNameIndexed, -1},  {op::kGetInputProperties, 2},    {op::kGetInputProperties, -1},
    {op::kGetOutputProperties, 6},     {op::kGetOutputProperties, -1},
  };
  auto plug = Load();
  ASSERT_TRUE(plug);
  plug->Open();
  for (const Request& r : requests)
  {
    SCOPED_TRACE(testing::Message() << "opcode " << r.opcode << " index " << r.index);
    char buffer[256];
    memset(buffer, 0x7F, sizeof(buffer));
    // The text is a valid number, so string-to-parameter has the index as its reason to refuse.
    buffer[0] = '3'; // a text for string-to-parameter
    buffer[1] = '\0';
    EXPECT_EQ(plug->Dispatch(r.opcode, r.index, 0, buffer), 0);
    EXPECT_EQ(buffer[0], '3');
    EXPECT_EQ(buffer[1], '\0');
    for (size_t i = 2; i < sizeof(buffer); ++i)
      ASSERT_EQ(buffer[i], 0x7F) << "byte " << i;
  }

  // Parameters through the record, and programs by value.
  EXPECT_EQ(plug->GetParameter(7), 0.f);
  EXPECT_EQ(plug->GetParameter(-1), 0.f);
  // SetParameter gives no answer to check. The defaults compared at the end show that neither call
  // reached an existing parameter.
  plug->SetParameter(7, 1.f);
  plug->SetParameter(-1, 1.f);
  EXPECT_EQ(plug->SetProgram(1), 0);
  EXPECT_EQ(plug->SetProgram(-1), 0);
  EXPECT_EQ(plug->GetProgram(), 0);
  ExpectDefaults(*plug);
}

TEST(PluginLoading, NullBuffersAndUnknownOpcodesAnswerZero)
{
  auto plug = Load();
  ASSERT_TRUE(plug);
  plug->Open();
  // Index 0 is valid for the indexed requests, which leaves the null pointer as the reason for the
  // 0.
  for (int32_t opcode : {op::kGetParamName, op::kGetParamDisplay, op::kGetProgramName, op::kGetProgramNameIndexed,
                         op::kSetProgramName, op::kGetInputProperties, op::kGetOutputProperties, op::kGetEffectName,
                         op::kGetVendorString, op::kGetProductString, op::kCanDo, op::kEditGetRect})
    EXPECT_EQ(plug->Dispatch(opcode, 0, 0, nullptr), 0) << "opcode " << opcode;
  for (int32_t opcode : {9, 100, -1, 1000000})
    EXPECT_EQ(plug->Dispatch(opcode, 0, 0, nullptr), 0) << "opcode " << opcode;
  for (int32_t opcode : {op::kGetChunk, op::kSetChunk, op::kGetParameterProperties, op::kSetBypass,
                         op::kGetNumMidiInputChannels, op::kGetNumMidiOutputChannels})
    EXPECT_EQ(plug->Dispatch(opcode, 0, 0, nullptr), 0) << "opcode " << opcode;
}

TEST(PluginLoading, EditorOpcodes)
{
  auto plug = Load();
  ASSERT_TRUE(plug);
  plug->Open();
  // Starts as null, so the check below proves that the plug-in stored a pointer to its rectangle.
  vst::EditorRect* rect = nullptr;
  ASSERT_EQ(plug->Dispatch(op::kEditGetRect, 0, 0, &rect), 1);
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(rect->top, 0);
  EXPECT_EQ(rect->left, 0);
  EXPECT_EQ(rect->bottom, 231);
  EXPECT_EQ(rect->right, 363);
  // No parent window: nothing to open the editor in.
  EXPECT_EQ(plug->Dispatch(op::kEditOpen, 0, 0, nullptr), 0);
  // Idle and close arrive without an open editor, and idle once more after the close. No answer is
  // checked; the point is that the calls return.
  plug->Dispatch(op::kEditIdle);
  plug->Dispatch(op::kEditClose);
  plug->Dispatch(op::kEditIdle);
}

TEST(PluginLoading, TwoInstancesAreIndependent)
{
  auto first = Load();
  ASSERT_TRUE(first);
  first->Open();
  // The first instance is changed before the second is loaded, so state shared between them would
  // show up in the second one's defaults, name or latency.
  first->SetParameter(kCenterSideMix, 0.25f);
  first->SetParameter(kOutputMode, 1.f);
  first->SetSampleRate(96000.f);
  const std::string longName(30, 'f');
  first->Dispatch(op::kSetProgramName, 0, 0, const_cast<char*>(longName.c_str()));

  auto second = Load();
  ASSERT_TRUE(second);
  second->Open();
  ExpectDefaults(*second);
  EXPECT_EQ(second->ProgramName(), "Default");
  EXPECT_EQ(second->Latency(), 0);

  // Now the other direction: a change in the second must leave the first at 25.0, with its own
  // mode and latency.
  second->SetParameter(kCenterSideMix, 0.75f);
  EXPECT_EQ(first->ParamDisplay(kCenterSideMix), "25.0");
  EXPECT_EQ(first->ParamDisplay(kOutputMode), "Power Mono");
  EXPECT_EQ(first->Latency(), 8192);
}
