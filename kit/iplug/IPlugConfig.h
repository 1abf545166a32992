#pragma once
// The configuration a plug-in's constructor hands the kit: identity, channel layout, editor size.

namespace iplug
{

struct Config
{
  int nParams = 0;
  int nPresets = 1;
  // Configurations separated by blanks, inputs and outputs by "-", buses by ".": "2-2 2-2.2.2".
  const char* channelIOStr = "2-2";
  const char* pluginName = "";
  const char* productName = "";
  const char* mfrName = "";
  // Major version in bits 16 to 31, minor in 8 to 15, patch in 0 to 7.
  int vendorVersion = 0;
  int uniqueID = 0;
  int mfrID = 0;
  int latency = 0;
  bool plugDoesMidiIn = false;
  bool plugDoesMidiOut = false;
  bool plugDoesMPE = false;
  bool plugDoesChunks = false;
  // 0 an effect, 1 an instrument.
  int plugType = 0;
  bool plugHasUI = false;
  int plugWidth = 0;
  int plugHeight = 0;
  int plugMinWidth = 0;
  int plugMaxWidth = 0;
  int plugMinHeight = 0;
  int plugMaxHeight = 0;
  bool plugHostResize = false;
  const char* bundleID = "";
};

} // namespace iplug
