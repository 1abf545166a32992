#include "ITextEntry.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "IGraphics.h"

namespace iplug
{
namespace igraphics
{

// The string stb_textedit edits, with the field's limits.
struct TextEntryString
{
  std::string text;
  size_t maxLength = 0;
  float offset = 0.f; // the text's left edge inside the field
  float height = 0.f;
  std::function<float(const char*)> measure;

  float Width(size_t n) const { return measure(text.substr(0, n).c_str()); }
};

} // namespace igraphics
} // namespace iplug

using iplug::igraphics::TextEntryString;

#define STB_TEXTEDIT_CHARTYPE char
#include <stb/stb_textedit.h>

namespace
{
constexpr float kCursorWidth = 1.f;
// Scrolled text keeps the cursor this far inside the field's edges, in points.
constexpr float kInnerMargin = 2.f;
constexpr int kKeySpecial = 0x100000;
constexpr int kKeyShift = 0x200000;
constexpr int kKeyControl = 0x400000;

void LayoutRow(StbTexteditRow* row, TextEntryString* str, int start);
int InsertChars(TextEntryString* str, int pos, const char* chars, int n);
} // namespace

#define STB_TEXTEDIT_STRING TextEntryString
#define STB_TEXTEDIT_STRINGLEN(obj) static_cast<int>((obj)->text.size())
#define STB_TEXTEDIT_LAYOUTROW(r, obj, n) LayoutRow(r, obj, n)
#define STB_TEXTEDIT_GETWIDTH(obj, n, i)                                                                             \
  ((obj)->Width(static_cast<size_t>((n) + (i) + 1)) - (obj)->Width(static_cast<size_t>((n) + (i))))
#define STB_TEXTEDIT_KEYTOTEXT(k) (((k) & (kKeySpecial | kKeyControl)) ? -1 : static_cast<int>(k))
#define STB_TEXTEDIT_GETCHAR(obj, i) ((obj)->text[static_cast<size_t>(i)])
#define STB_TEXTEDIT_NEWLINE '\n'
#define STB_TEXTEDIT_DELETECHARS(obj, i, n) (obj)->text.erase(static_cast<size_t>(i), static_cast<size_t>(n))
#define STB_TEXTEDIT_INSERTCHARS(obj, i, c, n) InsertChars(obj, i, c, n)
#define STB_TEXTEDIT_K_SHIFT kKeyShift
#define STB_TEXTEDIT_K_LEFT (kKeySpecial | iplug::igraphics::kVK_LEFT)
#define STB_TEXTEDIT_K_RIGHT (kKeySpecial | iplug::igraphics::kVK_RIGHT)
#define STB_TEXTEDIT_K_UP (kKeySpecial | 0x1000)
#define STB_TEXTEDIT_K_DOWN (kKeySpecial | 0x1001)
#define STB_TEXTEDIT_K_PGUP (kKeySpecial | 0x1002)
#define STB_TEXTEDIT_K_PGDOWN (kKeySpecial | 0x1003)
#define STB_TEXTEDIT_K_LINESTART (kKeySpecial | iplug::igraphics::kVK_HOME)
#define STB_TEXTEDIT_K_LINEEND (kKeySpecial | iplug::igraphics::kVK_END)
#define STB_TEXTEDIT_K_TEXTSTART (kKeySpecial | kKeyControl | iplug::igraphics::kVK_HOME)
#define STB_TEXTEDIT_K_TEXTEND (kKeySpecial | kKeyControl | iplug::igraphics::kVK_END)
#define STB_TEXTEDIT_K_DELETE (kKeySpecial | iplug::igraphics::kVK_DELETE)
#define STB_TEXTEDIT_K_BACKSPACE (kKeySpecial | iplug::igraphics::kVK_BACK)
#define STB_TEXTEDIT_K_UNDO (kKeyControl | 'z')
#define STB_TEXTEDIT_K_REDO (kKeyControl | 'y')
#define STB_TEXTEDIT_IMPLEMENTATION
#include <stb/stb_textedit.h>

namespace
{
void LayoutRow(StbTexteditRow* row, TextEntryString* str, int start)
{
  const size_t n = str->text.size() - static_cast<size_t>(start);
  row->x0 = str->offset;
  row->x1 = str->offset + str->Width(str->text.size());
  row->baseline_y_delta = str->height;
  row->ymin = 0.f;
  row->ymax = str->height;
  row->num_chars = static_cast<int>(n);
}

int InsertChars(TextEntryString* str, int pos, const char* chars, int n)
{
  if (str->text.size() + static_cast<size_t>(n) > str->maxLength)
    return 0;
  for (int i = 0; i < n; ++i)
  {
    if (!iplug::igraphics::ITextEntry::IsAllowedChar(static_cast<unsigned char>(chars[i])))
      return 0;
  }
  str->text.insert(static_cast<size_t>(pos), chars, static_cast<size_t>(n));
  return 1;
}
} // namespace

namespace iplug
{
namespace igraphics
{

struct ITextEntry::Impl
{
  TextEntryString str;
  STB_TexteditState state;
};

ITextEntry::ITextEntry(IControl& control, const IText& text, const IRECT& bounds, const char* str, int valIdx,
                       int maxLength, std::function<float(const char*)> measure)
: mImpl(std::make_unique<Impl>()), mControl(control), mText(text), mBounds(bounds), mValIdx(valIdx)
{
  TextEntryString& s = mImpl->str;
  s.maxLength = static_cast<size_t>(std::max(maxLength, 0));
  s.measure = std::move(measure);
  s.height = bounds.H();
  for (const char* p = str ? str : ""; *p && s.text.size() < s.maxLength; ++p)
  {
    if (IsAllowedChar(static_cast<unsigned char>(*p)))
      s.text.push_back(*p);
  }
  stb_textedit_initialize_state(&mImpl->state, 1);
  mImpl->state.select_start = 0;
  mImpl->state.select_end = static_cast<int>(s.text.size());
  mImpl->state.cursor = mImpl->state.select_end;
  ScrollToCursor();
}

ITextEntry::~ITextEntry() = default;

bool ITextEntry::IsAllowedChar(uint32_t codepoint)
{
  return codepoint < 128 && codepoint != 0 && std::strchr("0123456789.-+", static_cast<int>(codepoint)) != nullptr;
}

// Right-aligned text ends where the cursor after it still shows.
float ITextEntry::AlignedOffset(float width) const
{
  switch (mText.mAlign)
  {
    case EAlign::Near: return 0.f;
    case EAlign::Center: return 0.5f * (mBounds.W() - width);
    case EAlign::Far: return mBounds.W() - kCursorWidth - width;
  }
  return 0.f;
}

// Text that fits between the margins stands aligned; wider text scrolls no further than it must to
// bring the cursor inside them, and never leaves room after its end.
void ITextEntry::ScrollToCursor()
{
  TextEntryString& s = mImpl->str;
  const float width = s.Width(s.text.size());
  const float field = mBounds.W();
  if (width + kCursorWidth <= field - 2.f * kInnerMargin)
  {
    s.offset = AlignedOffset(width);
    return;
  }
  const int cursor = std::clamp(mImpl->state.cursor, 0, static_cast<int>(s.text.size()));
  const float cursorX = s.Width(static_cast<size_t>(cursor));
  float offset = std::min(std::max(s.offset, field - kInnerMargin - kCursorWidth - width), kInnerMargin);
  offset = std::max(offset, kInnerMargin - cursorX);
  s.offset = std::min(offset, field - kInnerMargin - kCursorWidth - cursorX);
}

ITextEntry::EResult ITextEntry::OnKeyDown(const IKeyPress& key)
{
  int code = 0;
  switch (key.VK)
  {
    case kVK_RETURN: return EResult::kCommit;
    case kVK_ESCAPE: return EResult::kCancel;
    case kVK_NONE:
    {
      if (key.C && (key.codepoint == 'z' || key.codepoint == 'y'))
      {
        code = kKeyControl | static_cast<int>(key.codepoint);
        break;
      }
      if (key.C && key.codepoint == 'a')
      {
        mImpl->state.select_start = 0;
        mImpl->state.select_end = mImpl->state.cursor = static_cast<int>(mImpl->str.text.size());
        return EResult::kEditing;
      }
      // Refuse a character before stb_textedit removes the selection it would replace.
      const int selected = std::abs(mImpl->state.select_end - mImpl->state.select_start);
      if (key.C || key.A || !IsAllowedChar(key.codepoint) ||
          mImpl->str.text.size() - static_cast<size_t>(selected) + 1 > mImpl->str.maxLength)
        return EResult::kEditing;
      code = static_cast<int>(key.codepoint);
      break;
    }
    case kVK_BACK:
    case kVK_DELETE:
    case kVK_LEFT:
    case kVK_RIGHT:
    case kVK_HOME:
    case kVK_END:
      code = kKeySpecial | key.VK | (key.S ? kKeyShift : 0) | (key.C ? kKeyControl : 0);
      if ((code & kKeyControl) && key.VK != kVK_HOME && key.VK != kVK_END)
        code &= ~kKeyControl;
      break;
    default: return EResult::kEditing;
  }
  stb_textedit_key(&mImpl->str, &mImpl->state, code);
  ScrollToCursor();
  return EResult::kEditing;
}

void ITextEntry::OnMouseDown(float x, float y)
{
  stb_textedit_click(&mImpl->str, &mImpl->state, x - mBounds.L, y - mBounds.T);
  ScrollToCursor();
}

void ITextEntry::OnMouseDrag(float x, float y)
{
  stb_textedit_drag(&mImpl->str, &mImpl->state, x - mBounds.L, y - mBounds.T);
  ScrollToCursor();
}

const std::string& ITextEntry::GetString() const { return mImpl->str.text; }

int ITextEntry::GetCursor() const { return mImpl->state.cursor; }

IRECT ITextEntry::GetCursorRect() const
{
  const TextEntryString& s = mImpl->str;
  const int cursor = std::clamp(mImpl->state.cursor, 0, static_cast<int>(s.text.size()));
  const float x = mBounds.L + s.offset + s.Width(static_cast<size_t>(cursor));
  return IRECT(x, mBounds.T + 2.f, x + kCursorWidth, mBounds.B - 2.f);
}

void ITextEntry::Draw(IGraphics& g) const
{
  const TextEntryString& s = mImpl->str;
  g.FillRect(mText.mTextEntryBGColor, mBounds);
  const float left = mBounds.L + s.offset;
  const int a = std::min(mImpl->state.select_start, mImpl->state.select_end);
  const int b = std::max(mImpl->state.select_start, mImpl->state.select_end);
  if (a != b)
  {
    IColor selection = mText.mTextEntryFGColor;
    selection.A = 64;
    g.FillRect(selection, IRECT(left + s.Width(static_cast<size_t>(a)), mBounds.T + 1.f,
                                left + s.Width(static_cast<size_t>(b)), mBounds.B - 1.f));
  }
  IText style = mText;
  style.mFGColor = mText.mTextEntryFGColor;
  style.mAlign = EAlign::Near;
  style.mVAlign = EVAlign::Middle;
  g.DrawText(style, s.text.c_str(), IRECT(left, mBounds.T, left + s.Width(s.text.size()), mBounds.B));
  g.FillRect(mText.mTextEntryFGColor, GetCursorRect());
}

} // namespace igraphics
} // namespace iplug
