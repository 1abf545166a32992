#pragma once
// Small types shared by the kit's plug-in classes.

#include "VstInterface.h"

namespace iplug
{

// Direction of a channel or bus.
enum ERoute { kInput = 0, kOutput = 1 };

// What an entry point hands the plug-in's constructor: for VST 2.4, the host's callback.
struct InstanceInfo
{
  vst::HostCallback hostCallback = nullptr;
};

} // namespace iplug
