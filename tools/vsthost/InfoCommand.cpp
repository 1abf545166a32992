// vsthost info: what a host reads of a plug-in after loading it.
#include "Commands.h"
#include "VstHost.h"

#include <cstdio>

namespace vsthost
{
namespace
{

// The category indexes the table directly: 1 gives "effect" and 11 "generator", while negative
// values and 12 upwards give "?".
const char* CategoryName(intptr_t category)
{
  static const char* kNames[] = {"unknown",  "effect",          "synth",       "analysis",
                                 "mastering", "spatialiser",     "room effect", "surround effect",
                                 "restoration", "offline process", "shell",      "generator"};
  return category >= 0 && category < intptr_t(sizeof(kNames) / sizeof(kNames[0])) ? kNames[category] : "?";
}

// Joins the names of the set bits with spaces in table order, so an effect with an editor and
// replacing gives "editor replacing". Bits not in the table are left out.
std::string FlagNames(int32_t flags)
{
  namespace f = vst::EffectFlag;
  const struct
  {
    int32_t bit;
    const char* name;
  } kFlags[] = {{f::kHasEditor, "editor"},        {f::kCanReplacing, "replacing"},
                {f::kCanDoubleReplacing, "double-replacing"}, {f::kProgramChunks, "program-chunks"},
                {f::kIsSynth, "synth"},           {f::kNoSoundInStop, "no-sound-in-stop"}};
  std::string names;
  for (const auto& flag : kFlags)
    if (flags & flag.bit)
      names += (names.empty() ? "" : " ") + std::string(flag.name);
  return names;
}

// Reads the id from its highest byte down, so 0x41426364 gives "ABcd". Bytes outside printable
// ASCII become "?", which keeps the result four characters long and fit for a terminal.
std::string FourChars(int32_t id)
{
  std::string text;
  for (int shift = 24; shift >= 0; shift -= 8)
  {
    char c = static_cast<char>((static_cast<uint32_t>(id) >> shift) & 0xff);
    text += (c >= 32 && c < 127) ? c : '?';
  }
  return text;
}

void PrintPins(Instance& host, bool inputs, int count)
{
  for (int i = 0; i < count; ++i)
  {
    vst::PinProperties pin;
    bool answered = inputs ? host.InputProperties(i, pin) : host.OutputProperties(i, pin);
    // The label is a fixed array filled by the plug-in, so it is ended here in case its text takes
    // up the whole array.
    pin.label[sizeof(pin.label) - 1] = '\0';
    // The label and flags are used only when the plug-in answered, since otherwise they say
    // nothing about the pin.
    printf("  %s %d: %s%s%s\n", inputs ? "in" : "out", i, answered ? pin.label : "(no properties)",
           answered && (pin.flags & vst::PinFlag::kIsActive) ? " [active]" : "",
           answered && (pin.flags & vst::PinFlag::kIsStereo) ? " [stereo]" : "");
  }
}

} // namespace

int RunInfo(const Arguments& args)
{
  if (args.size() != 1)
  {
    fputs("usage: vsthost info PLUGIN.so\n", stderr);
    return 2;
  }
  std::string error;
  auto host = Instance::Create(args[0], {}, error);
  if (!host)
  {
    fprintf(stderr, "vsthost: %s\n", error.c_str());
    return 1;
  }
  host->Open();
  vst::AEffect* e = host->Effect();
  printf("effect:   %s\n", host->EffectName().c_str());
  printf("vendor:   %s\n", host->VendorString().c_str());
  printf("product:  %s\n", host->ProductString().c_str());
  printf("id:       %s\n", FourChars(e->uniqueId).c_str());
  printf("version:  %d (vendor version %ld)\n", e->version, static_cast<long>(host->VendorVersion()));
  printf("category: %s\n", CategoryName(host->Category()));
  printf("flags:    %s\n", FlagNames(e->flags).c_str());
  printf("inputs:   %d\n", e->numInputs);
  PrintPins(*host, true, e->numInputs);
  printf("outputs:  %d\n", e->numOutputs);
  PrintPins(*host, false, e->numOutputs);
  printf("parameters: %d\n", e->numParams);
  for (int i = 0; i < e->numParams; ++i)
  {
    // The unit label may be empty; the separating space is then dropped too.
    std::string label = host->ParamLabel(i);
    printf("  %d: %s = %s%s%s\n", i, host->ParamName(i).c_str(), host->ParamDisplay(i).c_str(),
           label.empty() ? "" : " ", label.c_str());
  }
  printf("programs: %d\n", e->numPrograms);
  for (int i = 0; i < e->numPrograms; ++i)
    printf("  %d: %s\n", i, host->ProgramNameIndexed(i).c_str());

  // Latency can depend on the sample rate and block size, so both are set and the plug-in is
  // resumed before it is read. Suspend and Close then undo Resume and Open in reverse order.
  host->SetSampleRate(44100.f);
  host->SetBlockSize(512);
  host->Resume();
  printf("latency:  %d samples at 44100 Hz\n", host->Latency());
  host->Suspend();
  host->Close();
  return 0;
}

} // namespace vsthost
