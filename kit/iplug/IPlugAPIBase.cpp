/*
 * Carries parameter changes in both directions. A change from the editor is set, reported to the
 * host and passed to the plug-in's callbacks at once. A change from the host is set and passed to
 * OnParamChange on the calling thread, which then only raises a flag; OnTimer later takes the
 * flags and updates the controls. State recall raises all flags and so takes the same route.
 */
#include "IPlugAPIBase.h"

namespace iplug
{

IPlugAPIBase::IPlugAPIBase(const Config& config)
: IPluginBase(config)
, mPendingForEditor(new std::atomic<bool>[static_cast<size_t>(NParams())])
, mLastTick(std::chrono::steady_clock::now())
{
  // new[] without an initialiser may leave the atomics without a defined value, so each flag is
  // stored before use.
  for (int i = 0; i < NParams(); ++i)
    mPendingForEditor[static_cast<size_t>(i)].store(false, std::memory_order_relaxed);
}

IPlugAPIBase::~IPlugAPIBase() = default;

void IPlugAPIBase::SetHost(const char* productName)
{
  mHost.store(LookUpHost(productName), std::memory_order_relaxed);
}

void IPlugAPIBase::SetParameterValue(int paramIdx, double normalizedValue)
{
  IParam* param = GetParam(paramIdx);
  if (!param)
    return;
  param->SetNormalized(normalizedValue);
  // Reads the value back so that the host gets the constrained one: with three options, 0.6 is
  // stored as 1 and reported as 0.5.
  InformHostOfParamChange(paramIdx, param->GetNormalized());
  OnParamChange(paramIdx, kUI);
}

void IPlugAPIBase::SendParameterValueFromUI(int paramIdx, double normalizedValue)
{
  if (!GetParam(paramIdx))
    return;
  SetParameterValue(paramIdx, normalizedValue);
  OnParamChangeUI(paramIdx, kUI);
}

void IPlugAPIBase::BeginInformHostOfParamChangeFromUI(int paramIdx)
{
  if (GetParam(paramIdx))
    BeginInformHostOfParamChange(paramIdx);
}

void IPlugAPIBase::EndInformHostOfParamChangeFromUI(int paramIdx)
{
  if (GetParam(paramIdx))
    EndInformHostOfParamChange(paramIdx);
}

void IPlugAPIBase::SetParameterFromHost(int paramIdx, double normalizedValue)
{
  if (const IParam* param = GetParam(paramIdx))
    SetParameterValueFromHost(paramIdx, param->FromNormalized(normalizedValue));
}

void IPlugAPIBase::SetParameterValueFromHost(int paramIdx, double value)
{
  IParam* param = GetParam(paramIdx);
  if (!param)
    return;
  param->Set(value);
  OnParamChange(paramIdx, kHost);
  // Must follow the set: the release store pairs with the exchange in OnTimer, so whoever takes
  // the flag also sees the new value.
  MarkPendingForEditor(paramIdx);
}

void IPlugAPIBase::MarkPendingForEditor(int paramIdx)
{
  mPendingForEditor[static_cast<size_t>(paramIdx)].store(true, std::memory_order_release);
}

void IPlugAPIBase::OnRestoreState()
{
  for (int i = 0; i < NParams(); ++i)
    MarkPendingForEditor(i);
}

void IPlugAPIBase::OnTimer()
{
  for (int i = 0; i < NParams(); ++i)
  {
    // The flag is cleared before the value is read, so a change arriving in between raises it
    // again for the next tick. Several changes between two ticks lead to one send of the latest
    // value.
    if (mPendingForEditor[static_cast<size_t>(i)].exchange(false, std::memory_order_acq_rel))
      SendParameterValueFromDelegate(i, GetParam(i)->GetNormalized(), true);
  }
  OnIdle();
}

void IPlugAPIBase::OnHostIdle()
{
  const auto now = std::chrono::steady_clock::now();
  if (now - mLastTick < kTimerPeriod)
    return;
  // Restarts from now instead of adding the period, so a long gap is followed by one tick and not
  // a burst.
  mLastTick = now;
  OnTimer();
}

} // namespace iplug
