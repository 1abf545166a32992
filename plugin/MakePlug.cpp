#include "Ambrelune.h"
#include "wdlmutex.h"

iplug::IPlugVST2* iplug::MakePlug(const iplug::InstanceInfo& info)
{
  // Instances are constructed one after the other, whatever thread the host creates them on.
  static WDL_Mutex sMutex;
  WDL_MutexLock lock(sMutex);
  return new Ambrelune(info);
}
