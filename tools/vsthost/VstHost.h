#pragma once
// A small VST 2.4 host: loads a plug-in's shared object, creates instances through its entry point,
// drives their dispatcher and process calls, and logs every call the plug-in makes to the host.
//
// Test targets that link vsthost_lib get AMBRELUNE_SO, the path of the built Ambrelune.so, as a
// compile definition when the plug-in target exists.

#include "VstInterface.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace vsthost
{

// One call of the host callback.
struct HostCall
{
  int32_t opcode;
  int32_t index;
  intptr_t value;
  float opt;
};

struct InstanceOptions
{
  std::string productName = "vsthost"; // answered to host opcode 33
  bool useMainEntry = false;           // create through "main" instead of "VSTPluginMain"
};

constexpr const char* kHostVendor = "Ambrelune vsthost";
constexpr int32_t kHostVendorVersion = 1;

class Instance
{
public:
  // Loads the library (kept loaded per path), finds the entry point and creates one instance.
  // Without useMainEntry, "VSTPluginMain" is used and "main" only when the library lacks it.
  // Returns nullptr and a message in `error` on failure.
  static std::unique_ptr<Instance> Create(const std::string& soPath, const InstanceOptions& options,
                                          std::string& error);
  ~Instance(); // closes the instance unless Close() ran

  Instance(const Instance&) = delete;
  Instance& operator=(const Instance&) = delete;

  vst::AEffect* Effect() const { return mEffect; }
  const InstanceOptions& Options() const { return mOptions; }

  // Any dispatcher call; 0 once the instance is closed.
  intptr_t Dispatch(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr, float opt = 0.f);

  intptr_t Open();
  void Close(); // opcode 1; the record is not touched afterwards
  bool IsClosed() const { return mEffect == nullptr; }
  intptr_t SetSampleRate(float rate);
  intptr_t SetBlockSize(int frames);
  intptr_t Resume();  // mains on
  intptr_t Suspend(); // mains off
  intptr_t SetProcessPrecision(intptr_t precision);

  // Texts, each asked into a zeroed 64-byte buffer and read up to its terminator (or its 64th byte).
  std::string ParamName(int index);
  std::string ParamLabel(int index);
  std::string ParamDisplay(int index);
  std::string EffectName();
  std::string VendorString();
  std::string ProductString();
  std::string ProgramName();
  std::string ProgramNameIndexed(int index);
  bool StringToParameter(int index, const std::string& text);

  intptr_t VendorVersion();
  intptr_t Category();
  intptr_t VstVersion();
  intptr_t CanDo(const std::string& text);
  intptr_t GetProgram();
  intptr_t SetProgram(int index);
  bool InputProperties(int index, vst::PinProperties& pin);
  bool OutputProperties(int index, vst::PinProperties& pin);
  int32_t Latency() const; // the record's initial delay

  float GetParameter(int index);
  void SetParameter(int index, float normalised);

  // Each does nothing when the plug-in lacks that process call.
  void ProcessReplacing(float** in, float** out, int frames);
  void ProcessDoubleReplacing(double** in, double** out, int frames);
  void ProcessAccumulating(float** in, float** out, int frames);

  // Every host-callback call this instance made, in order, from any thread. Logging allocates only
  // once more than kReservedCalls calls are held.
  std::vector<HostCall> Calls() const;
  std::vector<HostCall> CallsWith(int32_t opcode) const;
  void ClearCalls();
  static constexpr size_t kReservedCalls = 4096;

  // Heap our host itself takes for one instance (its record and call log), for memory measurements.
  static size_t OwnHeapBytes();

  // Called on every host-callback call, once it is logged and before it is answered, on the plug-in's
  // calling thread: a host that acts on a call (resizes its window, resets the plug-in, ...) does it here.
  void SetCallHandler(std::function<void(const HostCall&)> handler);

  // The host callback this host gives its plug-ins.
  static intptr_t HostCallback(vst::AEffect* effect, int32_t opcode, int32_t index, intptr_t value, void* ptr,
                               float opt);

private:
  explicit Instance(const InstanceOptions& options);
  intptr_t Answer(int32_t opcode, void* ptr);
  void Log(const HostCall& call);
  std::string AskString(int32_t opcode, int index);

  InstanceOptions mOptions;
  vst::AEffect* mEffect = nullptr;
  std::atomic<float> mSampleRate{44100.f};
  std::atomic<int> mBlockSize{512};
  mutable std::mutex mCallsMutex;
  std::vector<HostCall> mCalls;
  std::function<void(const HostCall&)> mCallHandler;
};

} // namespace vsthost
