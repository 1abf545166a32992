// A minimal VST 2.4 plug-in for checking the host: 2 inputs, 6 outputs (main = input × gain, mid =
// (L + R) / 2 on both, sides = L - mid and R - mid), a latency of kLatency samples from the first
// resume on, and one parameter, "Gain" (normalised 0..1 for a gain of 0..2). With TEST_PLUGIN_LOG set,
// every dispatcher opcode is appended to that file, one line each.
#include "VstInterface.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{

// Implements a small effect whose output can be predicted sample by sample. The host calls the
// exported entry point and gets a record of function pointers; each of them finds the plug-in's
// state again through the record's object field. Float, double and accumulating processing share
// one routine and one pair of delay lines, so the position carries over between blocks. Switching
// on clears the delay and reports the latency, and closing deletes the state together with the
// record.
constexpr int32_t kLatency = 64;

struct TestPlugin
{
  // Lives inside this object, so the host's pointer to it is valid until kClose deletes the
  // object.
  vst::AEffect effect{};
  vst::HostCallback host = nullptr;
  float gain = 0.5f; // normalised
  std::vector<float> delayL, delayR; // kLatency samples of each input
  // The slot with the oldest sample, in 0..kLatency - 1.
  int delayIndex = 0;
  FILE* log = nullptr;
};

TestPlugin* From(vst::AEffect* e) { return static_cast<TestPlugin*>(e->object); }

template <typename T>
void Process(vst::AEffect* e, T** in, T** out, int32_t frames, bool accumulate)
{
  TestPlugin& p = *From(e);
  const float gain = 2.f * p.gain;
  for (int32_t i = 0; i < frames; ++i)
  {
    // Both inputs are read before this frame's outputs are written, so buffers may be shared
    // between in and out. Doubles are narrowed to float here.
    const float l = float(in[0][i]), r = float(in[1][i]);
    // The old sample must be taken before the new one overwrites its slot; a sample stored at
    // frame 0 comes out at frame 64.
    const float dl = p.delayL[p.delayIndex], dr = p.delayR[p.delayIndex];
    p.delayL[p.delayIndex] = l;
    p.delayR[p.delayIndex] = r;
    p.delayIndex = (p.delayIndex + 1) % kLatency;
    const float mid = 0.5f * (dl + dr);
    // With gain 1, dl = 0.4 and dr = 0.2 the outputs are 0.4, 0.2, 0.3, 0.3, 0.1 and -0.1.
    const float values[6] = {gain * dl, gain * dr, mid, mid, dl - mid, dr - mid};
    for (int c = 0; c < 6; ++c)
      out[c][i] = accumulate ? out[c][i] + T(values[c]) : T(values[c]);
  }
}

void ProcessReplacing(vst::AEffect* e, float** in, float** out, int32_t n) { Process(e, in, out, n, false); }
void ProcessAccumulating(vst::AEffect* e, float** in, float** out, int32_t n) { Process(e, in, out, n, true); }
void ProcessDouble(vst::AEffect* e, double** in, double** out, int32_t n) { Process(e, in, out, n, false); }
void SetParameter(vst::AEffect* e, int32_t index, float value)
{
  // Clamps to 0..1; other indices are ignored.
  if (index == 0)
    From(e)->gain = value < 0.f ? 0.f : value > 1.f ? 1.f : value;
}
float GetParameter(vst::AEffect* e, int32_t index) { return index == 0 ? From(e)->gain : 0.f; }

intptr_t Dispatch(vst::AEffect* e, int32_t opcode, int32_t index, intptr_t value, void* ptr, float)
{
  namespace op = vst::EffectOp;
  TestPlugin* p = From(e);
  if (p->log)
  {
    fprintf(p->log, "%d %ld\n", opcode, static_cast<long>(value));
    // Flushed per line, so the log is complete up to the last call even if the process dies.
    fflush(p->log);
  }
  char* text = static_cast<char*>(ptr);
  switch (opcode)
  {
  case op::kClose:
    if (p->log)
      fclose(p->log);
    // Frees the effect record as well, so the host must not touch it after this call.
    delete p;
    return 1;
  case op::kOpen:
  {
    char product[64] = {};
    p->host(e, vst::HostOp::kGetProductString, 0, 0, product, 0.f);
    return 0;
  }
  case op::kMainsChanged:
    if (value)
    {
      p->delayL.assign(kLatency, 0.f);
      p->delayR.assign(kLatency, 0.f);
      p->delayIndex = 0;
      // The field starts at 0, so only the first resume changes it and notifies the host. It is
      // set before the callback, so a host that reads it there sees the new value.
      if (e->initialDelay != kLatency)
      {
        e->initialDelay = kLatency;
        p->host(e, vst::HostOp::kIOChanged, 0, 0, nullptr, 0.f);
      }
    }
    return 0;
  case op::kGetParamName:
  case op::kGetParamLabel:
  case op::kGetParamDisplay:
    if (index != 0)
      return 0;
    if (opcode == op::kGetParamName)
      vst::CopyString(text, "Gain", vst::kParamStringSize);
    else if (opcode == op::kGetParamLabel)
      vst::CopyString(text, "x", vst::kParamStringSize);
    else
      snprintf(text, vst::kParamStringSize, "%.2f", 2.f * p->gain);
    return 1;
  case op::kString2Parameter:
  {
    char* end = nullptr;
    float gain = index == 0 && text ? strtof(text, &end) : 0.f;
    // end stays null when there is no text or the index is not 0, and equals text when no number
    // was found, as with "loud". "0.5" is stored as 0.25.
    if (!end || end == text || gain < 0.f || gain > 2.f)
      return 0;
    p->gain = gain / 2.f;
    return 1;
  }
  case op::kGetEffectName:
    vst::CopyString(text, "Test Plugin", vst::kEffectNameSize);
    return 1;
  case op::kGetVendorString:
    vst::CopyString(text, "vsthost tests", vst::kVendorStringSize);
    return 1;
  case op::kGetProductString:
    vst::CopyString(text, "Test Plugin", vst::kProductStringSize);
    return 1;
  case op::kGetInputProperties:
  case op::kGetOutputProperties:
  {
    const int32_t count = opcode == op::kGetInputProperties ? 2 : 6;
    if (index < 0 || index >= count || !ptr)
      return 0;
    auto* pin = static_cast<vst::PinProperties*>(ptr);
    snprintf(pin->label, sizeof(pin->label), "%s %d", opcode == op::kGetInputProperties ? "In" : "Out", index + 1);
    // Even indices start a stereo pair: index 4, labelled "Out 5", has the flag and index 5 does
    // not.
    pin->flags = vst::PinFlag::kIsActive | (index % 2 == 0 ? vst::PinFlag::kIsStereo : 0);
    return 1;
  }
  case op::kGetPlugCategory:
    return vst::PlugCategory::kEffect;
  case op::kGetVendorVersion:
    return 100;
  case op::kGetVstVersion:
    return vst::kVstVersion;
  case op::kSetProcessPrecision:
    return 1;
  default:
    return 0;
  }
}

vst::AEffect* Create(vst::HostCallback host)
{
  // A host must answer this before it has our record.
  if (host(nullptr, vst::HostOp::kVersion, 0, 0, nullptr, 0.f) == 0)
    return nullptr;
  // Allocated only after the host has answered, so a refusal leaves nothing to free.
  auto* p = new TestPlugin;
  p->host = host;
  if (const char* path = getenv("TEST_PLUGIN_LOG"))
    p->log = fopen(path, "a");
  // Sized here already, because processing before the first resume would otherwise index empty
  // vectors.
  p->delayL.assign(kLatency, 0.f);
  p->delayR.assign(kLatency, 0.f);
  vst::AEffect& e = p->effect;
  e.magic = vst::kEffectMagic;
  e.dispatcher = Dispatch;
  e.processAccumulating = ProcessAccumulating;
  e.setParameter = SetParameter;
  e.getParameter = GetParameter;
  e.numPrograms = 0;
  e.numParams = 1;
  e.numInputs = 2;
  e.numOutputs = 6;
  e.flags = vst::EffectFlag::kCanReplacing | vst::EffectFlag::kCanDoubleReplacing;
  e.object = p;
  e.uniqueId = vst::FourCC("VhTp");
  e.version = 100;
  e.processReplacing = ProcessReplacing;
  e.processDoubleReplacing = ProcessDouble;
  return &e;
}

} // namespace

// C linkage keeps the symbol name plain for lookup by name, and the attribute exports it even when
// the library is built with hidden symbols.
extern "C" __attribute__((visibility("default"))) vst::AEffect* VSTPluginMain(vst::HostCallback host)
{
  return Create(host);
}
