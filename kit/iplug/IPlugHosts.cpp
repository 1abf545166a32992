#include "IPlugHosts.h"

#include <cctype>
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
  std::string lower(productName);
  for (char& c : lower)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const KnownHost& known : kKnownHosts)
  {
    if (lower.find(known.name) != std::string::npos)
      return known.host;
  }
  return kHostUnknown;
}

} // namespace iplug
