#include "IPlugHosts.h"

#include <cstring>
#include <string>

namespace iplug
{

namespace
{

struct KnownHost
{
  const char* name;
  EHost host;
};

// Searched in this order; the first name found decides.
constexpr KnownHost kKnownHosts[] = {
  {"reaper", kHostReaper},       {"ardour", kHostArdour},     {"mixbus", kHostMixbus},
  {"bitwig", kHostBitwig},       {"renoise", kHostRenoise},   {"qtractor", kHostQtractor},
  {"carla", kHostCarla},         {"tracktion", kHostTracktion}, {"waveform", kHostWaveform},
  {"cubase", kHostCubase},       {"nuendo", kHostNuendo},     {"studio one", kHostStudioOne},
  {"fruity", kHostFruity},       {"live", kHostLive},
};

} // namespace

EHost LookUpHost(const char* productName)
{
  if (!productName)
    return kHostUnknown;
  // ASCII only: std::tolower follows the process's locale, and a Turkish one keeps 'I'.
  std::string lower(productName);
  for (char& c : lower)
  {
    if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
  }
  for (const KnownHost& known : kKnownHosts)
  {
    if (lower.find(known.name) != std::string::npos)
      return known.host;
  }
  return kHostUnknown;
}

} // namespace iplug
