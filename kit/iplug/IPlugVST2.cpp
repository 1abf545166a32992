/*
 * Presents the plug-in to a VST 2.4 host through a record of function pointers and counts. The
 * constructor fills the record and stores the object's address in it; the static entry points
 * recover the object from there and forward to Dispatch, the audio calls or the parameters.
 * Traffic the other way, such as edits, latency and resize requests, goes through HostCall. The
 * record is a member of the object, so both end together when the host sends the close opcode and
 * Dispatch deletes the plug-in.
 */
#include "IPlugVST2.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace iplug
{

namespace
{

// The cast is right only because the constructor stores an IPlugVST2 pointer. With two base
// classes, storing a pointer to one of them could give a different address and break this.
IPlugVST2* PlugOf(vst::AEffect* effect)
{
  return effect ? static_cast<IPlugVST2*>(effect->object) : nullptr;
}

// A host's text argument, read up to its terminator or max characters, whichever comes first.
void ReadHostText(const void* ptr, char* text, size_t max)
{
  // The pointer must not be null, and text needs room for max + 1 bytes because the terminator
  // comes after the copied characters.
  const char* src = static_cast<const char*>(ptr);
  const size_t n = strnlen(src, max);
  memcpy(text, src, n);
  text[n] = '\0';
}

// A bounded, terminated copy into a host's buffer; 0 when the host gave none.
intptr_t WriteHostString(void* ptr, const char* text, size_t size)
{
  if (!ptr || !text)
    return 0;
  vst::CopyString(static_cast<char*>(ptr), text, size);
  return 1;
}

} // namespace

IPlugVST2::IPlugVST2(const InstanceInfo& info, const Config& config)
: IPlugAPIBase(config)
, IPlugProcessor(config)
, mHostCallback(info.hostCallback)
{
  // Clearing comes first, so any field not assigned below is zero. Both base classes are already
  // constructed, so the counts and flags read from them are final.
  memset(&mAEffect, 0, sizeof(mAEffect));
  mAEffect.magic = vst::kEffectMagic;
  mAEffect.dispatcher = VSTDispatcher;
  mAEffect.processAccumulating = VSTProcessAccumulating;
  mAEffect.setParameter = VSTSetParameter;
  mAEffect.getParameter = VSTGetParameter;
  mAEffect.numPrograms = NPresets();
  mAEffect.numParams = NParams();
  mAEffect.numInputs = MaxNChannels(kInput);
  mAEffect.numOutputs = MaxNChannels(kOutput);
  mAEffect.flags = vst::EffectFlag::kCanReplacing | vst::EffectFlag::kCanDoubleReplacing;
  if (HasUI())
    mAEffect.flags |= vst::EffectFlag::kHasEditor;
  if (DoesStateChunks())
    mAEffect.flags |= vst::EffectFlag::kProgramChunks;
  if (IsInstrument())
    mAEffect.flags |= vst::EffectFlag::kIsSynth;
  mAEffect.initialDelay = GetLatency();
  mAEffect.ioRatio = 1.f;
  // PlugOf depends on this pointer; while it is null, the entry points do nothing or return 0.
  mAEffect.object = this;
  mAEffect.uniqueId = GetUniqueID();
  mAEffect.version = GetPluginVersion(true);
  mAEffect.processReplacing = VSTProcessReplacing;
  mAEffect.processDoubleReplacing = VSTProcessDoubleReplacing;
}

// A plug-in deleted with its editor open and a control held ends the gesture while the host can still
// be told.
IPlugVST2::~IPlugVST2() { CloseWindow(); }

intptr_t IPlugVST2::HostCall(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt)
{
  // Without a callback the answer is 0, which callers read as a refusal: EditorResizeFromUI then
  // returns false.
  return mHostCallback ? mHostCallback(&mAEffect, opcode, index, value, ptr, opt) : 0;
}

void IPlugVST2::SetLatency(int latency)
{
  IPlugProcessor::SetLatency(latency);
  // The record is updated before the host is told, so a host that reads initialDelay during the
  // notification sees the new value.
  mAEffect.initialDelay = latency;
  HostCall(vst::HostOp::kIOChanged);
}

bool IPlugVST2::EditorResizeFromUI(int widthPixels, int heightPixels)
{
  return HostCall(vst::HostOp::kSizeWindow, widthPixels, heightPixels) != 0;
}

void IPlugVST2::InformHostOfParamChange(int paramIdx, double normalizedValue)
{
  HostCall(vst::HostOp::kAutomate, paramIdx, 0, nullptr, static_cast<float>(normalizedValue));
}

void IPlugVST2::BeginInformHostOfParamChange(int paramIdx)
{
  HostCall(vst::HostOp::kBeginEdit, paramIdx);
}

void IPlugVST2::EndInformHostOfParamChange(int paramIdx)
{
  HostCall(vst::HostOp::kEndEdit, paramIdx);
}

void IPlugVST2::OnOpen()
{
  // The buffer starts out empty and has one spare byte, which is terminated again after the call.
  // A host that gives no answer leaves an empty name, and one that fills the whole size without a
  // terminator still leaves a valid string.
  char product[kProductStringSize + 1] = {};
  HostCall(vst::HostOp::kGetProductString, 0, 0, product);
  product[kProductStringSize] = '\0';
  SetHost(product);
  OnParamReset(kReset);
}

intptr_t IPlugVST2::ParamString(int32_t opcode, int32_t index, char* text)
{
  // A missing parameter or buffer gives 0 and writes nothing. Any opcode other than name and label
  // is treated as a request for the display text, so Dispatch sends only those three here.
  const IParam* param = GetParam(index);
  if (!param || !text)
    return 0;
  if (opcode == vst::EffectOp::kGetParamName)
  {
    vst::CopyString(text, param->GetName(), kParamStringSize);
  }
  else if (opcode == vst::EffectOp::kGetParamLabel)
  {
    vst::CopyString(text, param->GetLabel(), kParamStringSize);
  }
  else
  {
    WDL_String display;
    param->GetDisplay(display);
    vst::CopyString(text, display.Get(), kParamStringSize);
  }
  return 1;
}

intptr_t IPlugVST2::PinProperties(ERoute direction, int32_t index, vst::PinProperties* pin)
{
  // The label lookup doubles as the range check, since it is null for a channel that does not
  // exist.
  const char* label = GetChannelLabel(direction, index);
  if (!label || !pin)
    return 0;
  memset(pin, 0, sizeof(*pin));
  vst::CopyString(pin->label, label, sizeof(pin->label));
  vst::CopyString(pin->shortLabel, label, sizeof(pin->shortLabel));
  pin->flags = vst::PinFlag::kIsActive;
  // Only the first channel of a pair carries the stereo flag; the second is reported as merely
  // active.
  if (IsFirstOfStereoPair(direction, index))
    pin->flags |= vst::PinFlag::kIsStereo;
  return 1;
}

// Answers 1 for yes, -1 for a definite no and 0 for a question it does not know. The match is
// exact and case-sensitive, and the text must not be null.
intptr_t IPlugVST2::CanDo(const char* text) const
{
  static constexpr const char* kYes[] = {"plugAsChannelInsert", "plugAsSend"};
  static constexpr const char* kNo[] = {"receiveVstEvents", "receiveVstMidiEvent", "sendVstEvents",
                                        "sendVstMidiEvent"};
  for (const char* yes : kYes)
  {
    if (strcmp(text, yes) == 0)
      return 1;
  }
  for (const char* no : kNo)
  {
    if (strcmp(text, no) == 0)
      return -1;
  }
  return 0;
}

// The meaning of index, value, ptr and opt depends on the opcode, and so does the result. Unknown
// opcodes give 0.
intptr_t IPlugVST2::Dispatch(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt)
{
  namespace op = vst::EffectOp;
  switch (opcode)
  {
  case op::kOpen:
    OnOpen();
    return 0;
  case op::kClose:
    // The editor closes first, ending a held control's gesture while the whole plug-in still exists.
    CloseWindow();
    // From here on neither the object nor the effect record inside it may be touched; returning a
    // constant needs neither.
    delete this;
    return 1;
  case op::kSetProgram:
    // The range is checked at full width before narrowing to int; otherwise a large 64-bit value
    // could wrap round to a valid slot.
    if (value >= 0 && value < NPresets())
      RestorePreset(static_cast<int>(value));
    return 0;
  case op::kGetProgram:
    return GetCurrentPresetIdx();
  case op::kSetProgramName:
  {
    if (!ptr)
      return 0;
    char name[kProgramNameSize];
    // Reads one character less than the array holds, leaving room for the terminator.
    ReadHostText(ptr, name, kProgramNameSize - 1);
    return SetPresetName(GetCurrentPresetIdx(), name) ? 1 : 0;
  }
  case op::kGetProgramName:
    return WriteHostString(ptr, GetPresetName(GetCurrentPresetIdx()), kProgramNameSize);
  case op::kGetProgramNameIndexed:
    return WriteHostString(ptr, GetPresetName(index), kProgramNameSize);
  case op::kGetParamLabel:
  case op::kGetParamDisplay:
  case op::kGetParamName:
    return ParamString(opcode, index, static_cast<char*>(ptr));
  case op::kCanBeAutomated:
    return GetParam(index) ? 1 : 0;
  case op::kString2Parameter:
  {
    const IParam* param = GetParam(index);
    if (!param)
      return 0;
    // With no text the call changes nothing and returns 1, so it only tells whether the parameter
    // exists.
    if (ptr)
    {
      char text[kHostTextMax + 1];
      ReadHostText(ptr, text, kHostTextMax);
      SetParameterValueFromHost(index, param->StringToValue(text));
    }
    return 1;
  }
  case op::kSetSampleRate:
    // The new rate is stored before OnReset, so an override that reads GetSampleRate gets the
    // current one. The block size below follows the same order.
    SetSampleRate(static_cast<double>(opt));
    OnReset();
    return 0;
  case op::kSetBlockSize:
    // The first clamp only makes the value fit an int; SetBlockSize then applies its own limits. A
    // request for -1 becomes 0 and ends as 64 frames, and 8192 ends as 4096.
    SetBlockSize(static_cast<int>(std::clamp<intptr_t>(value, 0, INT_MAX)));
    OnReset();
    return 0;
  case op::kMainsChanged:
    if (value != 0)
    {
      OnActivate(true);
    }
    else
    {
      OnActivate(false);
      OnReset();
    }
    return 0;
  case op::kEditGetRect:
  {
    int width = 0;
    int height = 0;
    if (!ptr || !GetEditorSizePixels(width, height))
      return 0;
    // The height comes before the width: an 800 by 600 editor gives {0, 0, 600, 800}. The
    // rectangle is a member because the host receives its address and reads it after this call has
    // returned.
    mEditorRect = {0, 0, static_cast<int16_t>(height), static_cast<int16_t>(width)};
    *static_cast<vst::EditorRect**>(ptr) = &mEditorRect;
    return 1;
  }
  case op::kEditOpen:
    // Without a parent window there is nowhere to show the editor.
    return ptr && OpenWindow(ptr) ? 1 : 0;
  case op::kEditClose:
    CloseWindow();
    return 1;
  case op::kEditIdle:
    // An editor tick also does the general idle work, while kIdle below does only the latter.
    OnEditorIdle();
    OnHostIdle();
    return 0;
  case op::kIdle:
    OnHostIdle();
    return 0;
  case op::kGetInputProperties:
    return PinProperties(kInput, index, static_cast<vst::PinProperties*>(ptr));
  case op::kGetOutputProperties:
    return PinProperties(kOutput, index, static_cast<vst::PinProperties*>(ptr));
  case op::kGetPlugCategory:
    return IsInstrument() ? vst::PlugCategory::kSynth : vst::PlugCategory::kEffect;
  case op::kGetEffectName:
    return WriteHostString(ptr, GetPluginName(), kEffectNameSize);
  case op::kGetVendorString:
    return WriteHostString(ptr, GetMfrName(), kVendorStringSize);
  case op::kGetProductString:
    return WriteHostString(ptr, GetProductName(), kProductStringSize);
  case op::kGetVendorVersion:
    return GetPluginVersion(true);
  case op::kCanDo:
  {
    if (!ptr)
      return 0;
    char text[kHostTextMax + 1];
    ReadHostText(ptr, text, kHostTextMax);
    return CanDo(text);
  }
  case op::kGetTailSize:
    return 0;
  case op::kGetVstVersion:
    return vst::kVstVersion;
  case op::kSetProcessPrecision:
    // Both precisions are accepted and nothing is stored, because each has its own processing
    // entry point.
    return value == vst::ProcessPrecision::kSingle || value == vst::ProcessPrecision::kDouble ? 1 : 0;
  default:
    return 0;
  }
}

intptr_t IPlugVST2::VSTDispatcher(vst::AEffect* effect, int32_t opcode, int32_t index, intptr_t value, void* ptr,
                                  float opt)
{
  // The catch below also covers the close opcode, after which plug is dangling; nothing uses it
  // once Dispatch has been called.
  IPlugVST2* plug = PlugOf(effect);
  if (!plug)
    return 0;
  // Nothing may unwind into the host.
  try
  {
    return plug->Dispatch(opcode, index, value, ptr, opt);
  }
  catch (...)
  {
    return 0;
  }
}

void IPlugVST2::VSTProcessReplacing(vst::AEffect* effect, float** inputs, float** outputs, int32_t frames)
{
  if (IPlugVST2* plug = PlugOf(effect))
    plug->ProcessBuffers(inputs, outputs, frames);
}

void IPlugVST2::VSTProcessDoubleReplacing(vst::AEffect* effect, double** inputs, double** outputs, int32_t frames)
{
  if (IPlugVST2* plug = PlugOf(effect))
    plug->ProcessBuffers(inputs, outputs, frames);
}

void IPlugVST2::VSTProcessAccumulating(vst::AEffect* effect, float** inputs, float** outputs, int32_t frames)
{
  if (IPlugVST2* plug = PlugOf(effect))
    plug->ProcessBuffersAccumulating(inputs, outputs, frames);
}

void IPlugVST2::VSTSetParameter(vst::AEffect* effect, int32_t index, float normalised)
{
  if (IPlugVST2* plug = PlugOf(effect))
    plug->SetParameterFromHost(index, normalised);
}

float IPlugVST2::VSTGetParameter(vst::AEffect* effect, int32_t index)
{
  IPlugVST2* plug = PlugOf(effect);
  // A missing plug-in or parameter reads as 0.
  const IParam* param = plug ? plug->GetParam(index) : nullptr;
  return param ? static_cast<float>(param->GetNormalized()) : 0.f;
}

} // namespace iplug
