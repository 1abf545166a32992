#include "VstHost.h"

#include <dlfcn.h>

#include <climits>
#include <cstdlib>
#include <map>

namespace vsthost
{
namespace
{

// The instance whose entry point runs on this thread: the plug-in may call the host before it has
// returned its record, with a null effect.
thread_local Instance* tCreating = nullptr;

// Libraries stay loaded for the life of the process, once per path: instances of one plug-in share
// its statics, as they do in a real host, and no code is unmapped under a late callback.
void* LoadLibrary(const std::string& soPath, std::string& error)
{
  static std::mutex sMutex;
  static std::map<std::string, void*> sLibraries;

  char resolved[PATH_MAX];
  std::string key = realpath(soPath.c_str(), resolved) ? std::string(resolved) : soPath;
  std::lock_guard<std::mutex> lock(sMutex);
  auto found = sLibraries.find(key);
  if (found != sLibraries.end())
    return found->second;
  void* handle = dlopen(key.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle)
  {
    const char* message = dlerror();
    error = "cannot load " + soPath + ": " + (message ? message : "unknown error");
    return nullptr;
  }
  sLibraries.emplace(key, handle);
  return handle;
}

vst::EntryPoint FindEntry(void* handle, bool useMainEntry)
{
  void* symbol = nullptr;
  if (!useMainEntry)
    symbol = dlsym(handle, "VSTPluginMain");
  if (!symbol)
    symbol = dlsym(handle, "main");
  return reinterpret_cast<vst::EntryPoint>(symbol);
}

} // namespace

Instance::Instance(const InstanceOptions& options) : mOptions(options) { mCalls.reserve(kReservedCalls); }

std::unique_ptr<Instance> Instance::Create(const std::string& soPath, const InstanceOptions& options,
                                           std::string& error)
{
  void* handle = LoadLibrary(soPath, error);
  if (!handle)
    return nullptr;
  vst::EntryPoint entry = FindEntry(handle, options.useMainEntry);
  if (!entry)
  {
    error = soPath + (options.useMainEntry ? " exports no \"main\""
                                           : " exports neither \"VSTPluginMain\" nor \"main\"");
    return nullptr;
  }

  std::unique_ptr<Instance> instance(new Instance(options));
  Instance* previous = tCreating;
  tCreating = instance.get();
  vst::AEffect* effect = entry(&Instance::HostCallback);
  tCreating = previous;

  if (!effect)
  {
    error = soPath + ": the entry point returned no effect";
    return nullptr;
  }
  if (effect->magic != vst::kEffectMagic)
  {
    error = soPath + ": the effect record has a wrong magic number";
    return nullptr; // not a record we may close
  }
  effect->user = instance.get();
  instance->mEffect = effect;
  return instance;
}

Instance::~Instance()
{
  if (mEffect)
    Close();
}

intptr_t Instance::Dispatch(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt)
{
  if (!mEffect || !mEffect->dispatcher)
    return 0;
  if (opcode == vst::EffectOp::kSetSampleRate)
    mSampleRate = opt;
  else if (opcode == vst::EffectOp::kSetBlockSize)
    mBlockSize = static_cast<int>(value);
  return mEffect->dispatcher(mEffect, opcode, index, value, ptr, opt);
}

intptr_t Instance::Open() { return Dispatch(vst::EffectOp::kOpen); }

void Instance::Close()
{
  Dispatch(vst::EffectOp::kClose);
  mEffect = nullptr;
}

intptr_t Instance::SetSampleRate(float rate) { return Dispatch(vst::EffectOp::kSetSampleRate, 0, 0, nullptr, rate); }
intptr_t Instance::SetBlockSize(int frames) { return Dispatch(vst::EffectOp::kSetBlockSize, 0, frames); }
intptr_t Instance::Resume() { return Dispatch(vst::EffectOp::kMainsChanged, 0, 1); }
intptr_t Instance::Suspend() { return Dispatch(vst::EffectOp::kMainsChanged, 0, 0); }
intptr_t Instance::SetProcessPrecision(intptr_t precision)
{
  return Dispatch(vst::EffectOp::kSetProcessPrecision, 0, precision);
}

std::string Instance::AskString(int32_t opcode, int index)
{
  char buffer[64] = {};
  Dispatch(opcode, index, 0, buffer);
  buffer[sizeof(buffer) - 1] = '\0';
  return buffer;
}

std::string Instance::ParamName(int index) { return AskString(vst::EffectOp::kGetParamName, index); }
std::string Instance::ParamLabel(int index) { return AskString(vst::EffectOp::kGetParamLabel, index); }
std::string Instance::ParamDisplay(int index) { return AskString(vst::EffectOp::kGetParamDisplay, index); }
std::string Instance::EffectName() { return AskString(vst::EffectOp::kGetEffectName, 0); }
std::string Instance::VendorString() { return AskString(vst::EffectOp::kGetVendorString, 0); }
std::string Instance::ProductString() { return AskString(vst::EffectOp::kGetProductString, 0); }
std::string Instance::ProgramName() { return AskString(vst::EffectOp::kGetProgramName, 0); }
std::string Instance::ProgramNameIndexed(int index)
{
  return AskString(vst::EffectOp::kGetProgramNameIndexed, index);
}

bool Instance::StringToParameter(int index, const std::string& text)
{
  std::string copy = text; // the dispatcher takes a non-const pointer
  return Dispatch(vst::EffectOp::kString2Parameter, index, 0, copy.data()) != 0;
}

intptr_t Instance::VendorVersion() { return Dispatch(vst::EffectOp::kGetVendorVersion); }
intptr_t Instance::Category() { return Dispatch(vst::EffectOp::kGetPlugCategory); }
intptr_t Instance::VstVersion() { return Dispatch(vst::EffectOp::kGetVstVersion); }
intptr_t Instance::CanDo(const std::string& text)
{
  std::string copy = text;
  return Dispatch(vst::EffectOp::kCanDo, 0, 0, copy.data());
}
intptr_t Instance::GetProgram() { return Dispatch(vst::EffectOp::kGetProgram); }
intptr_t Instance::SetProgram(int index) { return Dispatch(vst::EffectOp::kSetProgram, 0, index); }

bool Instance::InputProperties(int index, vst::PinProperties& pin)
{
  pin = {};
  return Dispatch(vst::EffectOp::kGetInputProperties, index, 0, &pin) != 0;
}

bool Instance::OutputProperties(int index, vst::PinProperties& pin)
{
  pin = {};
  return Dispatch(vst::EffectOp::kGetOutputProperties, index, 0, &pin) != 0;
}

int32_t Instance::Latency() const { return mEffect ? mEffect->initialDelay : 0; }

float Instance::GetParameter(int index)
{
  return mEffect && mEffect->getParameter ? mEffect->getParameter(mEffect, index) : 0.f;
}

void Instance::SetParameter(int index, float normalised)
{
  if (mEffect && mEffect->setParameter)
    mEffect->setParameter(mEffect, index, normalised);
}

void Instance::ProcessReplacing(float** in, float** out, int frames)
{
  if (mEffect && mEffect->processReplacing)
    mEffect->processReplacing(mEffect, in, out, frames);
}

void Instance::ProcessDoubleReplacing(double** in, double** out, int frames)
{
  if (mEffect && mEffect->processDoubleReplacing)
    mEffect->processDoubleReplacing(mEffect, in, out, frames);
}

void Instance::ProcessAccumulating(float** in, float** out, int frames)
{
  if (mEffect && mEffect->processAccumulating)
    mEffect->processAccumulating(mEffect, in, out, frames);
}

std::vector<HostCall> Instance::Calls() const
{
  std::lock_guard<std::mutex> lock(mCallsMutex);
  return mCalls;
}

std::vector<HostCall> Instance::CallsWith(int32_t opcode) const
{
  std::lock_guard<std::mutex> lock(mCallsMutex);
  std::vector<HostCall> matching;
  for (const HostCall& call : mCalls)
    if (call.opcode == opcode)
      matching.push_back(call);
  return matching;
}

size_t Instance::OwnHeapBytes() { return sizeof(Instance) + kReservedCalls * sizeof(HostCall); }

void Instance::ClearCalls()
{
  std::lock_guard<std::mutex> lock(mCallsMutex);
  mCalls.clear(); // keeps the reserved capacity
}

void Instance::SetCallHandler(std::function<void(const HostCall&)> handler) { mCallHandler = std::move(handler); }

void Instance::Log(const HostCall& call)
{
  std::lock_guard<std::mutex> lock(mCallsMutex);
  mCalls.push_back(call);
}

intptr_t Instance::HostCallback(vst::AEffect* effect, int32_t opcode, int32_t index, intptr_t value, void* ptr,
                                float opt)
{
  Instance* instance = effect && effect->user ? static_cast<Instance*>(effect->user) : tCreating;
  if (instance)
  {
    const HostCall call{opcode, index, value, opt};
    instance->Log(call);
    if (instance->mCallHandler)
      instance->mCallHandler(call);
    return instance->Answer(opcode, ptr);
  }
  // A call we cannot attribute (another thread during creation): answer as a fresh host, unlogged.
  static Instance sStateless{InstanceOptions{}};
  return sStateless.Answer(opcode, ptr);
}

intptr_t Instance::Answer(int32_t opcode, void* ptr)
{
  namespace op = vst::HostOp;
  switch (opcode)
  {
  case op::kVersion:
    return vst::kVstVersion;
  case op::kAutomate:
  case op::kIOChanged:
  case op::kBeginEdit:
  case op::kEndEdit:
  case op::kUpdateDisplay:
  case op::kSizeWindow:
    return 1;
  case op::kGetSampleRate:
    return static_cast<intptr_t>(mSampleRate.load());
  case op::kGetBlockSize:
    return mBlockSize;
  case op::kGetVendorString:
    vst::CopyString(static_cast<char*>(ptr), kHostVendor, vst::kVendorStringSize);
    return ptr ? 1 : 0;
  case op::kGetProductString:
    vst::CopyString(static_cast<char*>(ptr), mOptions.productName.c_str(), vst::kProductStringSize);
    return ptr ? 1 : 0;
  case op::kGetVendorVersion:
    return kHostVendorVersion;
  default: // can-do, get-time and everything else: "don't know" / nothing
    return 0;
  }
}

} // namespace vsthost
