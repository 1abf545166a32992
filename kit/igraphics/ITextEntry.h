#pragma once
// The value entry: a one-line text field on a control, edited with stb_textedit and
// drawn by us. It takes only the characters "0123456789.-+", at most maxLength of them.

#include <functional>
#include <memory>
#include <string>

#include "IGraphicsStructs.h"

namespace iplug
{
namespace igraphics
{

class IControl;
class IGraphics;

class ITextEntry
{
public:
  enum class EResult { kEditing, kCommit, kCancel };

  // measure gives a string's width in points in the field's style. The text starts fully selected.
  ITextEntry(IControl& control, const IText& text, const IRECT& bounds, const char* str, int valIdx, int maxLength,
             std::function<float(const char*)> measure);
  ~ITextEntry();
  ITextEntry(const ITextEntry&) = delete;
  ITextEntry& operator=(const ITextEntry&) = delete;

  static bool IsAllowedChar(uint32_t codepoint);

  // Return commits, Escape cancels; editing keys and allowed characters edit.
  EResult OnKeyDown(const IKeyPress& key);
  // Places the cursor (press) or extends the selection (drag); points of the editor.
  void OnMouseDown(float x, float y);
  void OnMouseDrag(float x, float y);
  // The field: background and text in the style's text-entry colours, selection and cursor. Text that
  // fits between the field's inner margins stands where the style aligns it; wider text scrolls so that
  // the cursor stays inside them. The caller clips the drawing to the field.
  void Draw(IGraphics& g) const;
  // The cursor as Draw paints it, in points of the editor.
  IRECT GetCursorRect() const;

  const std::string& GetString() const;
  int GetCursor() const;
  IControl& GetControl() const { return mControl; }
  int GetValIdx() const { return mValIdx; }
  const IRECT& GetBounds() const { return mBounds; }
  const IText& GetText() const { return mText; }

private:
  float AlignedOffset(float width) const;
  void ScrollToCursor();

  struct Impl;
  std::unique_ptr<Impl> mImpl;
  IControl& mControl;
  IText mText;
  IRECT mBounds;
  int mValIdx;
};

} // namespace igraphics
} // namespace iplug
