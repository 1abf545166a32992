/*
 * Keeps a plug-in's identity, copied once from the configuration, and a fixed set of preset slots.
 * Presets are snapshots of the parameter values in index order: StorePreset takes one, the two
 * default-filling methods use it on empty slots, and RestorePreset writes one back and then
 * notifies the plug-in.
 */
#include "IPluginBase.h"

#include <algorithm>
#include <cstring>

namespace iplug
{

// Null strings become empty ones, and a negative preset count gives no slots.
IPluginBase::IPluginBase(const Config& config)
: IGEditorDelegate(config.nParams)
, mPluginName(config.pluginName ? config.pluginName : "")
, mProductName(config.productName ? config.productName : "")
, mMfrName(config.mfrName ? config.mfrName : "")
, mBundleID(config.bundleID ? config.bundleID : "")
, mVersion(config.vendorVersion)
, mUniqueID(config.uniqueID)
, mMfrID(config.mfrID)
, mPlugType(config.plugType)
, mDoesStateChunks(config.plugDoesChunks)
, mHasUI(config.plugHasUI)
, mInitialWidth(config.plugWidth)
, mInitialHeight(config.plugHeight)
, mMinWidth(config.plugMinWidth)
, mMaxWidth(config.plugMaxWidth)
, mMinHeight(config.plugMinHeight)
, mMaxHeight(config.plugMaxHeight)
, mHostResize(config.plugHostResize)
, mPresets(static_cast<size_t>(std::max(config.nPresets, 0)))
{
}

IPluginBase::~IPluginBase() = default;

int IPluginBase::GetPluginVersion(bool decimal) const
{
  if (!decimal)
    return mVersion;
  // The packed form has 16 bits of major and 8 each of minor and patch: 0x00010203 is 1.2.3 and
  // gives 1230.
  const int major = (mVersion >> 16) & 0xFFFF;
  const int minor = (mVersion >> 8) & 0xFF;
  const int patch = mVersion & 0xFF;
  return 1000 * major + 100 * minor + 10 * patch;
}

const char* IPluginBase::GetPresetName(int idx) const
{
  return idx >= 0 && idx < NPresets() ? mPresets[static_cast<size_t>(idx)].name.c_str() : nullptr;
}

bool IPluginBase::SetPresetName(int idx, const char* name)
{
  if (idx < 0 || idx >= NPresets() || !name)
    return false;
  // The length is bounded while it is measured, so no more than kPresetNameMax characters are
  // read. Naming an empty slot does not make it restorable.
  mPresets[static_cast<size_t>(idx)].name.assign(name, strnlen(name, kPresetNameMax));
  return true;
}

void IPluginBase::StorePreset(Preset& preset, const char* name)
{
  preset.initialized = true;
  preset.name.assign(name ? name : "", name ? strnlen(name, kPresetNameMax) : 0);
  // Old values go first, so that position i belongs to parameter i.
  preset.values.clear();
  for (int i = 0; i < NParams(); ++i)
    preset.values.push_back(GetParam(i)->Value());
}

void IPluginBase::MakeDefaultPreset(const char* name, int nPresets)
{
  for (Preset& preset : mPresets)
  {
    if (nPresets <= 0)
      break;
    if (!preset.initialized)
    {
      StorePreset(preset, name);
      // Only filled slots use up the count: with slot 0 taken, a count of 1 fills slot 1.
      --nPresets;
    }
  }
}

void IPluginBase::EnsureDefaultPreset()
{
  for (Preset& preset : mPresets)
  {
    if (!preset.initialized)
      StorePreset(preset, "Empty");
  }
}

bool IPluginBase::RestorePreset(int idx)
{
  if (idx < 0 || idx >= NPresets() || !mPresets[static_cast<size_t>(idx)].initialized)
    return false;
  mCurrentPresetIdx = idx;
  const std::vector<double>& values = mPresets[static_cast<size_t>(idx)].values;
  // The callbacks below run after the last value is set, so they see the whole preset.
  for (int i = 0; i < NParams() && i < static_cast<int>(values.size()); ++i)
    GetParam(i)->Set(values[static_cast<size_t>(i)]);
  OnParamReset(kPresetRecall);
  OnRestoreState();
  return true;
}

} // namespace iplug
