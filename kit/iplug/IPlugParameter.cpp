/*
 * Keeps a parameter's value inside its range and converts between real units, normalised values
 * and text. Writes go through Set, which passes them to Constrain, and the normalised conversions
 * use Constrain too, so all of them agree on rounding and limits. One of the Init methods has to
 * run first, since they set the range, step and flags that the rest reads; only the value itself
 * is atomic, so the setup must be finished before other threads use the parameter.
 */
#include "IPlugParameter.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>

#include "NumberText.h"

namespace iplug
{

namespace
{

// Decimals needed to show a value on the given step: 0.1 needs one, 0.25 two, 1 none.
int PrecisionOfStep(double step)
{
  int precision = 0;
  double scaled = std::fabs(step);
  // Multiplies by ten until the number is whole: 0.25 becomes 2.5, then 25, giving 2. The
  // tolerance absorbs binary rounding error, and the cap of six ends the loop for steps such as
  // 1/3.
  while (precision < 6 && std::fabs(scaled - std::round(scaled)) > 1e-9 * std::max(1.0, scaled))
  {
    scaled *= 10.0;
    ++precision;
  }
  return precision;
}

} // namespace

double IParam::ShapeLinear::NormalizedToValue(double normalized, const IParam& param) const
{
  return param.mMin + normalized * (param.mMax - param.mMin);
}

double IParam::ShapeLinear::ValueToNormalized(double value, const IParam& param) const
{
  return (value - param.mMin) / (param.mMax - param.mMin);
}

void IParam::InitCommon(const char* name, double defaultVal, double minVal, double maxVal,
                        double step, const char* label, int flags, const char* group)
{
  mName = name ? name : "";
  mLabel = label ? label : "";
  mGroup = group ? group : "";
  mMin = std::min(minVal, maxVal);
  mMax = std::max(minVal, maxVal);
  mStep = step;
  mFlags = flags;
  mDisplayPrecision = PrecisionOfStep(step);
  mDisplayTexts.clear();
  // Comes after range, step and flags because Constrain reads them; a default outside the range is
  // pulled to its nearer end.
  mDefault = Constrain(defaultVal);
  mValue.store(mDefault, std::memory_order_relaxed);
}

void IParam::InitEnum(const char* name, int defaultValue, int nEnums, const char* label, int flags,
                      const char* group, const char* listItems, ...)
{
  // Zero or negative counts are treated as one option, which keeps the maximum, count - 1, from
  // falling below 0.
  const int count = std::max(nEnums, 1);
  InitCommon(name, defaultValue, 0.0, count - 1, 1.0, label, flags | kFlagStepped, group);
  if (!listItems)
    return;
  mDisplayTexts.reserve(static_cast<size_t>(count));
  mDisplayTexts.emplace_back(listItems);
  va_list args;
  va_start(args, listItems);
  for (int i = 1; i < count; ++i)
  {
    // The caller must pass count - 1 further texts after listItems, each a const char*; the
    // arguments carry no count of their own, and reading past them is undefined.
    const char* text = va_arg(args, const char*);
    mDisplayTexts.emplace_back(text ? text : "");
  }
  va_end(args);
}

void IParam::InitDouble(const char* name, double defaultVal, double minVal, double maxVal, double step,
                        const char* label, int flags, const char* group, const ShapeLinear& shape, EParamUnit unit,
                        DisplayFunc displayFunc)
{
  InitCommon(name, defaultVal, minVal, maxVal, step, label, flags, group);
  mShape = shape;
  mUnit = unit;
  mDisplayFunc = std::move(displayFunc);
}

double IParam::Constrain(double value) const
{
  // Steps are counted from the minimum, not from zero: with minimum 1 and step 2, 4.2 becomes 5.
  if (GetStepped() && mStep > 0.0)
    value = mMin + std::round((value - mMin) / mStep) * mStep;
  // Clamping comes last because rounding can overshoot: in a range of 0 to 10 with step 4, 10
  // rounds to 12 and is brought back to 10.
  return std::clamp(value, mMin, mMax);
}

void IParam::Set(double value)
{
  // A NaN has no place in the range: the value stays as it was.
  if (std::isnan(value))
    return;
  mValue.store(Constrain(value), std::memory_order_relaxed);
}

double IParam::ToNormalized(double value) const
{
  if (std::isnan(value))
    return 0.0;
  return std::clamp(mShape.ValueToNormalized(Constrain(value), *this), 0.0, 1.0);
}

double IParam::FromNormalized(double normalized) const
{
  // NaN is passed through so that SetNormalized ends in Set, which ignores it and keeps the old
  // value.
  if (std::isnan(normalized))
    return normalized;
  return Constrain(mShape.NormalizedToValue(std::clamp(normalized, 0.0, 1.0), *this));
}

const char* IParam::GetDisplayText(double value) const
{
  for (size_t i = 0; i < mDisplayTexts.size(); ++i)
  {
    // Exact comparison works because stepped option values are whole numbers, which a double holds
    // exactly; 1.5 finds no text.
    if (value == static_cast<double>(i))
      return mDisplayTexts[i].c_str();
  }
  return nullptr;
}

void IParam::GetDisplay(double value, bool normalized, WDL_String& str, bool withDisplayText) const
{
  if (normalized)
    value = FromNormalized(value);

  // An option text wins over the display function, and the plain number is the last resort.
  if (withDisplayText)
  {
    if (const char* text = GetDisplayText(value))
    {
      str.Set(text);
      return;
    }
  }

  if (mDisplayFunc)
  {
    mDisplayFunc(value, str);
    return;
  }

  std::string text = FormatFixed(value, mDisplayPrecision);
  // A value that rounds to zero shows without a sign.
  if (text[0] == '-' && ParseLeadingNumber(text.c_str()) == 0.0)
    text.erase(0, 1);
  str.Set(text.c_str());
}

void IParam::GetDisplayWithLabel(WDL_String& str, bool withDisplayText) const
{
  GetDisplay(str, withDisplayText);
  if (!mLabel.empty())
  {
    str.Append(" ");
    str.Append(mLabel.c_str());
  }
}

double IParam::StringToValue(const char* text) const
{
  if (!text)
    return 0.0;
  // Option texts are compared first, whole and case-sensitive, so an option shown as "10" at index
  // 2 yields 2, not 10. The result is not constrained here; Set does that.
  for (size_t i = 0; i < mDisplayTexts.size(); ++i)
  {
    if (mDisplayTexts[i] == text)
      return static_cast<double>(i);
  }
  return ParseLeadingNumber(text);
}

} // namespace iplug
