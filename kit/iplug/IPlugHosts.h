#pragma once
// Hosts the kit recognises by their product name.

namespace iplug
{

enum EHost
{
  kHostUninit = -1,
  kHostUnknown = 0,
  kHostReaper,
  kHostArdour,
  kHostMixbus,
  kHostBitwig,
  kHostRenoise,
  kHostQtractor,
  kHostCarla,
  kHostTracktion,
  kHostWaveform,
  kHostCubase,
  kHostNuendo,
  kHostStudioOne,
  kHostFruity,
  kHostLive,
};

// The first known name, in the list's order, that occurs in the lower-cased product name;
// kHostUnknown when none does or the name is null.
EHost LookUpHost(const char* productName);

} // namespace iplug
