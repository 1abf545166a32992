#pragma once
// The base of every control: its rectangles, its value slot bound to a parameter,
// its text style and blend, and the mouse and drawing callbacks the context calls.

#include <string>

#include "IGraphicsStructs.h"

namespace iplug
{
class IParam;

namespace igraphics
{

class IGraphics;
class IGEditorDelegate;

constexpr int kNoParameter = -1;
constexpr int kNoValIdx = -1;

class IControl
{
public:
  // The control's rectangle and its target rectangle both start as bounds.
  explicit IControl(const IRECT& bounds, int paramIdx = kNoParameter);
  virtual ~IControl() = default;
  IControl(const IControl&) = delete;
  IControl& operator=(const IControl&) = delete;

  // Mouse callbacks, in points of the unzoomed editor.
  virtual void OnMouseDown(float x, float y, const IMouseMod& mod);
  virtual void OnMouseUp(float x, float y, const IMouseMod& mod);
  virtual void OnMouseDrag(float x, float y, float dX, float dY, const IMouseMod& mod);
  // Resets the value to its default.
  virtual void OnMouseDblClick(float x, float y, const IMouseMod& mod);
  virtual void OnMouseWheel(float x, float y, const IMouseMod& mod, float d);
  // Records the hover and marks the control for a redraw.
  virtual void OnMouseOver(float x, float y, const IMouseMod& mod);
  // Marks the control for a redraw if a hover was recorded.
  virtual void OnMouseOut();

  virtual void Draw(IGraphics& g) = 0;
  // Run by AttachControl, in this order: OnInit, OnResize, OnRescale. OnRescale also runs on every zoom change.
  virtual void OnInit() {}
  virtual void OnResize() {}
  virtual void OnRescale() {}

  // The target rectangle holds the point: left and top inclusive, right and bottom exclusive.
  virtual bool IsHit(float x, float y) const { return mTargetRECT.Contains(x, y); }
  // The value slot for a point; 0, the one slot.
  virtual int GetValIdxForPos(float x, float y) const;

  // The value entry's result (normalised): sets the slot and sends it.
  virtual void SetValueFromUserInput(double value, int valIdx = 0);
  // Blend weight 0.25 and no mouse events while disabled.
  virtual void SetDisabled(bool disable);

  // The normalised value of the slot. SetValue does not clamp.
  double GetValue(int valIdx = 0) const;
  void SetValue(double value, int valIdx = 0);
  int GetParamIdx(int valIdx = 0) const;
  // The bound parameter, or nullptr when none is bound or the control is not attached.
  const IParam* GetParam(int valIdx = 0) const;

  // Clamps the slot (kNoValIdx: every slot) to 0..1 and marks the control for a redraw;
  // with triggerAction, sends the value to the plug-in.
  virtual void SetDirty(bool triggerAction = true, int valIdx = kNoValIdx);
  // The parameter's default, constrained and normalised, then SetDirty(true, valIdx).
  void SetValueToDefault(int valIdx = kNoValIdx);
  // Sets the slots from a point in bounds (horizontal: left 0, right 1; vertical: bottom 0, top 1),
  // rounded to a multiple of 0.001 and clipped to minClip..maxClip; then SetDirty(true, valIdx).
  void SnapToMouse(float x, float y, EDirection direction, const IRECT& bounds, int valIdx = kNoValIdx,
                   double minClip = 0., double maxClip = 1.);
  // Opens the value entry for a slot bound to a continuous parameter; nothing while prompt-disabled.
  void PromptUserInput(int valIdx = 0);

  bool IsDirty() const { return mDirty; }
  void SetClean() { mDirty = false; }

  const IRECT& GetRECT() const { return mRECT; }
  void SetRECT(const IRECT& bounds) { mRECT = bounds; }
  const IRECT& GetTargetRECT() const { return mTargetRECT; }
  void SetTargetAndDrawRECTs(const IRECT& bounds) { mRECT = mTargetRECT = bounds; }

  bool IsHidden() const { return mHide; }
  void Hide(bool hide);
  bool IsDisabled() const { return mDisabled; }
  const IBlend* GetBlend() const { return &mBlend; }
  const IText& GetText() const { return mText; }
  void SetText(const IText& text) { mText = text; }
  bool GetMouseDblAsSingleClick() const { return mDblAsSingleClick; }
  bool IsPromptDisabled() const { return mDisablePrompt; }
  int GetTextEntryLength() const { return mTextEntryLength; }
  int GetTag() const { return mTag; }
  const char* GetGroup() const { return mGroup.c_str(); }

  // Set by the context when it attaches the control.
  void SetGraphics(IGraphics* pGraphics, int tag, const char* group);
  IGraphics* GetUI() const { return mGraphics; }
  IGEditorDelegate* GetDelegate() const;

protected:
  // A normalised value moved to the bound parameter's nearest step, when it is stepped.
  double RoundToParamStep(double normalized) const;

  IRECT mRECT;
  IRECT mTargetRECT;
  IText mText;
  IBlend mBlend;
  bool mDisablePrompt = true;
  int mTextEntryLength = 7;
  bool mDblAsSingleClick = false;
  bool mMouseIsOver = false;

private:
  IGraphics* mGraphics = nullptr;
  int mParamIdx;
  double mValue = 0.;
  bool mDirty = true;
  bool mHide = false;
  bool mDisabled = false;
  int mTag = -1;
  std::string mGroup;
};

} // namespace igraphics
} // namespace iplug
