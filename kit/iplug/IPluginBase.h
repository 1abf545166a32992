#pragma once
// The format-independent part of a plug-in: identity from the configuration, and the presets.

#include <string>
#include <vector>

#include "IGEditorDelegate.h"
#include "IPlugConfig.h"

namespace iplug
{

class IPluginBase : public igraphics::IGEditorDelegate
{
public:
  explicit IPluginBase(const Config& config);
  ~IPluginBase() override;

  const char* GetPluginName() const { return mPluginName.c_str(); }
  const char* GetProductName() const { return mProductName.c_str(); }
  const char* GetMfrName() const { return mMfrName.c_str(); }
  const char* GetBundleID() const { return mBundleID.c_str(); }
  // The packed version, or 1000 x major + 100 x minor + 10 x patch when decimal.
  int GetPluginVersion(bool decimal) const;
  int GetUniqueID() const { return mUniqueID; }
  int GetMfrID() const { return mMfrID; }
  bool IsInstrument() const { return mPlugType == 1; }
  bool DoesStateChunks() const { return mDoesStateChunks; }
  bool HasUI() const { return mHasUI; }
  int GetEditorWidth() const { return mInitialWidth; }
  int GetEditorHeight() const { return mInitialHeight; }
  int GetMinWidth() const { return mMinWidth; }
  int GetMaxWidth() const { return mMaxWidth; }
  int GetMinHeight() const { return mMinHeight; }
  int GetMaxHeight() const { return mMaxHeight; }
  bool GetHostResizeEnabled() const { return mHostResize; }

  // Presets: a fixed number of slots, each empty until something stores values in it.
  int NPresets() const { return static_cast<int>(mPresets.size()); }
  int GetCurrentPresetIdx() const { return mCurrentPresetIdx; }
  // nullptr for an index out of range.
  const char* GetPresetName(int idx) const;
  // Keeps at most kPresetNameMax characters; false for an index out of range.
  bool SetPresetName(int idx, const char* name);
  // Stores the current values, under the name, in the first nPresets empty slots.
  void MakeDefaultPreset(const char* name, int nPresets);
  // Stores the current values in every slot that is still empty.
  void EnsureDefaultPreset();
  // Sets every parameter from the slot, then OnParamReset and OnRestoreState.
  // False, changing nothing, for an index out of range or an empty slot.
  bool RestorePreset(int idx);

  static constexpr size_t kPresetNameMax = 23;

private:
  struct Preset
  {
    bool initialized = false;
    std::string name;
    std::vector<double> values;
  };

  void StorePreset(Preset& preset, const char* name);

  std::string mPluginName;
  std::string mProductName;
  std::string mMfrName;
  std::string mBundleID;
  int mVersion;
  int mUniqueID;
  int mMfrID;
  int mPlugType;
  bool mDoesStateChunks;
  bool mHasUI;
  int mInitialWidth;
  int mInitialHeight;
  int mMinWidth;
  int mMaxWidth;
  int mMinHeight;
  int mMaxHeight;
  bool mHostResize;
  std::vector<Preset> mPresets;
  int mCurrentPresetIdx = 0;
};

} // namespace iplug
