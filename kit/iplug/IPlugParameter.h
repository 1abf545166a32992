#pragma once
// A parameter of the kit: value in real units, default, range, step, unit label,
// option texts and display text. Values are held atomically: the host, the audio
// thread and the editor read and write them from different threads.

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "wdlstring.h"

namespace iplug
{

// Host changes set values on the audio thread: no lock.
static_assert(std::atomic<double>::is_always_lock_free, "parameter values must be lock-free atomics");

class IParam
{
public:
  // Only the default unit is used; the value matches the kit's numbering.
  enum EParamUnit { kUnitCustom = 21 };
  enum EFlags { kFlagsNone = 0, kFlagStepped = 0x2 };

  // Value <-> normalised mapping. Only the linear shape exists.
  struct ShapeLinear
  {
    double NormalizedToValue(double normalized, const IParam& param) const;
    double ValueToNormalized(double value, const IParam& param) const;
  };

  using DisplayFunc = std::function<void(double, WDL_String&)>;

  IParam() = default;
  IParam(const IParam&) = delete;
  IParam& operator=(const IParam&) = delete;

  // An option parameter: values 0 .. nEnums - 1, stepped, one display text per value.
  void InitEnum(const char* name, int defaultValue, int nEnums, const char* label = "", int flags = 0,
                const char* group = "", const char* listItems = nullptr, ...);
  // A continuous parameter; the step only sets the number of decimals shown.
  void InitDouble(const char* name, double defaultVal, double minVal, double maxVal, double step,
                  const char* label = "", int flags = 0, const char* group = "",
                  const ShapeLinear& shape = ShapeLinear(), EParamUnit unit = kUnitCustom,
                  DisplayFunc displayFunc = nullptr);

  // Real units. Set clamps to the range; options are rounded to whole values.
  double Value() const { return mValue.load(std::memory_order_relaxed); }
  void Set(double value);
  void SetNormalized(double normalized) { Set(FromNormalized(normalized)); }

  double GetNormalized() const { return ToNormalized(Value()); }
  // Rounds to the step (stepped only), clamps, maps by the shape, clamps to 0..1.
  double ToNormalized(double value) const;
  double FromNormalized(double normalized) const;
  // Clamp to the range, rounded when stepped.
  double Constrain(double value) const;

  double GetDefault(bool normalized = false) const { return normalized ? ToNormalized(mDefault) : mDefault; }
  double GetRange() const { return mMax - mMin; }
  double GetStep() const { return mStep; }
  bool GetStepped() const { return (mFlags & kFlagStepped) != 0; }

  const char* GetName() const { return mName.c_str(); }
  const char* GetLabel() const { return mLabel.c_str(); }
  const char* GetGroup() const { return mGroup.c_str(); }
  int NDisplayTexts() const { return static_cast<int>(mDisplayTexts.size()); }
  const char* GetDisplayText(double value) const; // nullptr when the value has none

  // Text of the current value, or of the given one (normalised or real units).
  void GetDisplay(WDL_String& str, bool withDisplayText = true) const { GetDisplay(Value(), false, str, withDisplayText); }
  void GetDisplay(double value, bool normalized, WDL_String& str, bool withDisplayText = true) const;
  // The text, then a blank and the unit label when the label is not empty.
  void GetDisplayWithLabel(WDL_String& str, bool withDisplayText = true) const;

  // Reads a typed or host-sent text: an option's display text, or a leading number (0 if none) with
  // a decimal point.
  double StringToValue(const char* text) const;

private:
  void InitCommon(const char* name, double defaultVal, double minVal, double maxVal, double step,
                  const char* label, int flags, const char* group);

  std::atomic<double> mValue{0.0};
  double mDefault = 0.0;
  double mMin = 0.0;
  double mMax = 1.0;
  double mStep = 1.0;
  int mFlags = 0;
  int mDisplayPrecision = 0;
  ShapeLinear mShape;
  EParamUnit mUnit = kUnitCustom;
  DisplayFunc mDisplayFunc;
  std::string mName;
  std::string mLabel;
  std::string mGroup;
  std::vector<std::string> mDisplayTexts;
};

} // namespace iplug
