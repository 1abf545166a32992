// The two entry points a VST 2.4 host looks up: VSTPluginMain, and main for older hosts.

#include <memory>

#include "IPlugVST2.h"

namespace
{

vst::AEffect* CreateInstance(vst::HostCallback hostCallback)
{
  // A failure must not unwind into the host: it gets no instance instead.
  try
  {
    iplug::InstanceInfo info;
    info.hostCallback = hostCallback;
    std::unique_ptr<iplug::IPlugVST2> plug(iplug::MakePlug(info));
    plug->EnsureDefaultPreset();
    vst::AEffect& effect = plug->GetAEffect();
    if (effect.numPrograms <= 0)
      effect.numPrograms = 1;
    plug.release();
    return &effect;
  }
  catch (...)
  {
    return nullptr;
  }
}

} // namespace

extern "C" __attribute__((visibility("default"))) vst::AEffect* VSTPluginMain(vst::HostCallback hostCallback)
{
  return CreateInstance(hostCallback);
}

extern "C" __attribute__((visibility("default"))) vst::AEffect* VSTPluginMainLegacy(vst::HostCallback hostCallback)
  __asm__("main");

vst::AEffect* VSTPluginMainLegacy(vst::HostCallback hostCallback)
{
  return CreateInstance(hostCallback);
}
