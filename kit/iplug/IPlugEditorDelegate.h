#pragma once
// The plug-in side of the editor connection: the parameter list, the plug-in's
// parameter callbacks, and the messages between plug-in and editor.

#include <memory>
#include <vector>

#include "IPlugParameter.h"

namespace iplug
{

// Where a parameter change came from.
enum EParamSource { kReset, kHost, kPresetRecall, kUI, kDelegate, kUnknown };

class IEditorDelegate
{
public:
  explicit IEditorDelegate(int nParams);
  virtual ~IEditorDelegate();
  IEditorDelegate(const IEditorDelegate&) = delete;
  IEditorDelegate& operator=(const IEditorDelegate&) = delete;

  int NParams() const { return static_cast<int>(mParams.size()); }
  // nullptr for an index outside 0 .. NParams() - 1.
  IParam* GetParam(int paramIdx);
  const IParam* GetParam(int paramIdx) const;

  // The plug-in's callbacks.
  virtual void OnParamChange(int paramIdx) { (void)paramIdx; }
  // Passes the index on and drops the source and the sample offset.
  virtual void OnParamChange(int paramIdx, EParamSource source, int sampleOffset = -1);
  virtual void OnParamChangeUI(int paramIdx, EParamSource source = kUnknown) { (void)paramIdx; (void)source; }
  // Every parameter in index order: OnParamChange, then OnParamChangeUI.
  virtual void OnParamReset(EParamSource source);
  // After the editor's layout: every parameter's value to its controls, each followed by OnParamChangeUI.
  virtual void OnUIOpen();
  // After a state or program recall: pushes the restored values to the controls like OnUIOpen.
  virtual void OnRestoreState();

  // Editor -> plug-in (implemented by the API base).
  // Sets the parameter, tells the host, runs OnParamChange and then OnParamChangeUI.
  virtual void SendParameterValueFromUI(int paramIdx, double normalizedValue) = 0;
  virtual void BeginInformHostOfParamChangeFromUI(int paramIdx) = 0;
  virtual void EndInformHostOfParamChangeFromUI(int paramIdx) = 0;

  // Plug-in -> editor (implemented by the graphics delegate): while an editor is open,
  // sets every control bound to the parameter (except one the mouse holds); then, editor
  // or not, calls OnParamChangeUI with the delegate as source.
  virtual void SendParameterValueFromDelegate(int paramIdx, double value, bool normalized) = 0;

protected:
  std::vector<std::unique_ptr<IParam>> mParams;
};

} // namespace iplug
