#pragma once
// The VST 2.4 plug-in: builds the effect record from the configuration and answers the host.

#include "IPlugAPIBase.h"
#include "IPlugProcessor.h"
#include "IPlugStructs.h"
#include "VstInterface.h"

namespace iplug
{

class IPlugVST2 : public IPlugAPIBase, public IPlugProcessor
{
public:
  IPlugVST2(const InstanceInfo& info, const Config& config);
  ~IPlugVST2() override;

  vst::AEffect& GetAEffect() { return mAEffect; }

  // Records the latency, writes it into the effect record and tells the host (opcode 13).
  void SetLatency(int latency) override;
  // Asks the host to resize the editor's frame (opcode 15).
  bool EditorResizeFromUI(int widthPixels, int heightPixels) override;

  // Buffer sizes for the strings written into the host's buffers.
  static constexpr size_t kParamStringSize = 32;
  static constexpr size_t kProgramNameSize = vst::kProgramNameSize;
  static constexpr size_t kEffectNameSize = vst::kEffectNameSize;
  static constexpr size_t kVendorStringSize = vst::kVendorStringSize;
  static constexpr size_t kProductStringSize = vst::kProductStringSize;
  // Longest text read from a host's string argument.
  static constexpr size_t kHostTextMax = 256;

protected:
  void InformHostOfParamChange(int paramIdx, double normalizedValue) override;
  void BeginInformHostOfParamChange(int paramIdx) override;
  void EndInformHostOfParamChange(int paramIdx) override;

private:
  intptr_t HostCall(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr, float opt = 0.f);
  intptr_t Dispatch(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt);
  void OnOpen();
  intptr_t ParamString(int32_t opcode, int32_t index, char* text);
  intptr_t PinProperties(ERoute direction, int32_t index, vst::PinProperties* pin);
  intptr_t CanDo(const char* text) const;

  static intptr_t VSTDispatcher(vst::AEffect* effect, int32_t opcode, int32_t index, intptr_t value, void* ptr,
                                float opt);
  static void VSTProcessReplacing(vst::AEffect* effect, float** inputs, float** outputs, int32_t frames);
  static void VSTProcessDoubleReplacing(vst::AEffect* effect, double** inputs, double** outputs, int32_t frames);
  static void VSTProcessAccumulating(vst::AEffect* effect, float** inputs, float** outputs, int32_t frames);
  static void VSTSetParameter(vst::AEffect* effect, int32_t index, float normalised);
  static float VSTGetParameter(vst::AEffect* effect, int32_t index);

  vst::HostCallback mHostCallback;
  vst::AEffect mAEffect;
  vst::EditorRect mEditorRect{};
};

// Creates the plug-in object; the plug-in defines it.
IPlugVST2* MakePlug(const InstanceInfo& info);

} // namespace iplug
