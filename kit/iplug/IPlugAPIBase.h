#pragma once
// Parameter traffic between host, plug-in and editor, the host's identity, and the idle timer.

#include <atomic>
#include <chrono>
#include <memory>

#include "IPlugHosts.h"
#include "IPluginBase.h"

namespace iplug
{

class IPlugAPIBase : public IPluginBase
{
public:
  explicit IPlugAPIBase(const Config& config);
  ~IPlugAPIBase() override;

  // Settled once, when the host opens the plug-in, from the host's product name.
  void SetHost(const char* productName);
  EHost GetHost() const { return static_cast<EHost>(mHost.load(std::memory_order_relaxed)); }

  // Sets the parameter from a normalised value, tells the host, then OnParamChange (source editor).
  void SetParameterValue(int paramIdx, double normalizedValue);
  void SendParameterValueFromUI(int paramIdx, double normalizedValue) override;
  void BeginInformHostOfParamChangeFromUI(int paramIdx) override;
  void EndInformHostOfParamChangeFromUI(int paramIdx) override;

  // The host set a parameter (any thread): value, OnParamChange, then a note for the editor.
  // Allocates nothing and takes no lock. An index out of range changes nothing.
  void SetParameterFromHost(int paramIdx, double normalizedValue);
  // As above with a value in real units (a text the host sends).
  void SetParameterValueFromHost(int paramIdx, double value);

  // The editor picks up every restored value on its next tick.
  void OnRestoreState() override;

  // The 20 ms tick on the editor thread: host changes into the controls, then OnIdle.
  void OnTimer();
  virtual void OnIdle() {}
  // Host idle calls: runs OnTimer when 20 ms have passed since the last tick.
  void OnHostIdle();

  static constexpr std::chrono::milliseconds kTimerPeriod{20};

protected:
  // The format's messages to its host.
  virtual void InformHostOfParamChange(int paramIdx, double normalizedValue) = 0;
  virtual void BeginInformHostOfParamChange(int paramIdx) = 0;
  virtual void EndInformHostOfParamChange(int paramIdx) = 0;

private:
  void MarkPendingForEditor(int paramIdx);

  std::atomic<int> mHost{kHostUninit};
  // One flag per parameter: set by host changes on any thread, taken by the timer.
  std::unique_ptr<std::atomic<bool>[]> mPendingForEditor;
  std::chrono::steady_clock::time_point mLastTick;
};

} // namespace iplug
