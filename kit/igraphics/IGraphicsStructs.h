#pragma once
// The graphics layer's plain types: rectangles, colours, text styles, blends,
// mouse modifiers and key presses, and the styles of the vector controls.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>

namespace iplug
{
namespace igraphics
{

enum class EDirection { Vertical = 0, Horizontal = 1 };
enum class EVShape { Rectangle = 0 };
enum class EUIResizerMode { Scale = 0 };
enum class EAlign { Near, Center, Far };
enum class EVAlign { Top, Middle, Bottom };

// A rectangle in points: left, top, right, bottom, y growing downwards.
struct IRECT
{
  float L = 0.f;
  float T = 0.f;
  float R = 0.f;
  float B = 0.f;

  IRECT() = default;
  IRECT(float l, float t, float r, float b) : L(l), T(t), R(r), B(b) {}

  float W() const { return R - L; }
  float H() const { return B - T; }
  float MW() const { return 0.5f * (L + R); }
  float MH() const { return 0.5f * (T + B); }
  bool Empty() const { return !(R > L && B > T); }

  // Left and top edges inclusive, right and bottom exclusive.
  bool Contains(float x, float y) const { return x >= L && x < R && y >= T && y < B; }
  bool Intersects(const IRECT& o) const { return L < o.R && o.L < R && T < o.B && o.T < B; }
  IRECT Intersect(const IRECT& o) const
  {
    return IRECT(std::max(L, o.L), std::max(T, o.T), std::min(R, o.R), std::min(B, o.B));
  }
  IRECT GetPadded(float p) const { return IRECT(L - p, T - p, R + p, B + p); }
  IRECT GetTranslated(float x, float y) const { return IRECT(L + x, T + y, R + x, B + y); }
  // A w by h rectangle centred on this one.
  IRECT GetCentredInside(float w, float h) const
  {
    const float l = MW() - 0.5f * w;
    const float t = MH() - 0.5f * h;
    return IRECT(l, t, l + w, t + h);
  }
  // Row i of n equal rows, top to bottom.
  IRECT SubRectVertical(int n, int i) const
  {
    const float h = H() / static_cast<float>(n);
    return IRECT(L, T + h * static_cast<float>(i), R, T + h * static_cast<float>(i + 1));
  }
  bool operator==(const IRECT& o) const { return L == o.L && T == o.T && R == o.R && B == o.B; }
  bool operator!=(const IRECT& o) const { return !(*this == o); }
};

// A colour: alpha, red, green, blue, each 0..255.
struct IColor
{
  int A = 255;
  int R = 0;
  int G = 0;
  int B = 0;

  IColor() = default;
  IColor(int a, int r, int g, int b) : A(a), R(r), G(g), B(b) {}
  bool operator==(const IColor& o) const { return A == o.A && R == o.R && G == o.G && B == o.B; }
  bool operator!=(const IColor& o) const { return !(*this == o); }
};

const IColor COLOR_TRANSPARENT(0, 0, 0, 0);
const IColor COLOR_BLACK(255, 0, 0, 0);
const IColor COLOR_GRAY(255, 127, 127, 127);
const IColor COLOR_WHITE(255, 255, 255, 255);
const IColor COLOR_RED(255, 255, 0, 0);
const IColor DEFAULT_BGCOLOR = COLOR_TRANSPARENT;
const IColor DEFAULT_FGCOLOR = COLOR_BLACK;
const IColor DEFAULT_PRCOLOR(255, 200, 200, 200);
const IColor DEFAULT_FRCOLOR = COLOR_BLACK;
const IColor DEFAULT_HLCOLOR(10, 0, 0, 0);
const IColor DEFAULT_SHCOLOR(60, 0, 0, 0);
const IColor DEFAULT_X1COLOR = COLOR_BLACK;
const IColor DEFAULT_X2COLOR(255, 0, 255, 0);
const IColor DEFAULT_X3COLOR(255, 0, 0, 255);
const IColor DEFAULT_TEXT_FGCOLOR(255, 0, 0, 0);
const IColor DEFAULT_TEXTENTRY_BGCOLOR(255, 255, 255, 255);
const IColor DEFAULT_TEXTENTRY_FGCOLOR(255, 0, 0, 0);

// The font every text uses that names none of its own.
constexpr const char* DEFAULT_FONT = "Poppins-Medium";
constexpr float DEFAULT_TEXT_SIZE = 17.f;
constexpr float DEFAULT_LABEL_TEXT_SIZE = 22.f;
constexpr int kMaxFontNameLength = 64;

// A text style. The size is the font's height (ascender to descender) in points.
struct IText
{
  float mSize = DEFAULT_TEXT_SIZE;
  IColor mFGColor = DEFAULT_TEXT_FGCOLOR;
  char mFont[kMaxFontNameLength] = {};
  EAlign mAlign = EAlign::Center;
  EVAlign mVAlign = EVAlign::Middle;
  float mAngle = 0.f; // kept; text is drawn unrotated
  IColor mTextEntryBGColor = DEFAULT_TEXTENTRY_BGCOLOR;
  IColor mTextEntryFGColor = DEFAULT_TEXTENTRY_FGCOLOR;

  explicit IText(float size = DEFAULT_TEXT_SIZE, const IColor& color = DEFAULT_TEXT_FGCOLOR,
                 const char* font = nullptr, EAlign align = EAlign::Center, EVAlign valign = EVAlign::Middle,
                 float angle = 0.f, const IColor& textEntryBGColor = DEFAULT_TEXTENTRY_BGCOLOR,
                 const IColor& textEntryFGColor = DEFAULT_TEXTENTRY_FGCOLOR)
  : mSize(size), mFGColor(color), mAlign(align), mVAlign(valign), mAngle(angle),
    mTextEntryBGColor(textEntryBGColor), mTextEntryFGColor(textEntryFGColor)
  {
    SetFont(font);
  }

  // An empty or null name selects DEFAULT_FONT; longer names are cut to fit.
  void SetFont(const char* font)
  {
    const char* name = (font && *font) ? font : DEFAULT_FONT;
    std::strncpy(mFont, name, kMaxFontNameLength - 1);
    mFont[kMaxFontNameLength - 1] = '\0';
  }
};

const IText DEFAULT_TEXT(DEFAULT_TEXT_SIZE, DEFAULT_TEXT_FGCOLOR, DEFAULT_FONT, EAlign::Center, EVAlign::Middle);
const IText DEFAULT_LABEL_TEXT(DEFAULT_LABEL_TEXT_SIZE, DEFAULT_TEXT_FGCOLOR, DEFAULT_FONT, EAlign::Center,
                               EVAlign::Top);
const IText DEFAULT_VALUE_TEXT(DEFAULT_TEXT_SIZE, DEFAULT_TEXT_FGCOLOR, DEFAULT_FONT, EAlign::Center,
                               EVAlign::Bottom);

enum class EBlend { Default };

// A blend: its weight is the opacity a drawing is made with. A null blend draws fully opaque.
struct IBlend
{
  EBlend mMethod = EBlend::Default;
  float mWeight = 1.f;

  explicit IBlend(EBlend method = EBlend::Default, float weight = 1.f) : mMethod(method), mWeight(weight) {}
};

// The state a normalised value selects among n: trunc((n-1)·v + 0.5), 0 for a NaN or negative
// value, at most n-1.
inline int StateIndexForValue(double value, int n)
{
  const double t = static_cast<double>(n - 1) * value + 0.5;
  return t >= 0. ? static_cast<int>(std::min(t, static_cast<double>(std::max(n - 1, 0)))) : 0;
}

inline float BlendWeight(const IBlend* pBlend) { return pBlend ? std::clamp(pBlend->mWeight, 0.f, 1.f) : 1.f; }

// The keys held with a mouse event. On Linux: left button L, right button or Super+left R,
// Shift S, Control C, Alt A (the Option key of other platforms).
struct IMouseMod
{
  bool L = false;
  bool R = false;
  bool S = false;
  bool C = false;
  bool A = false;

  IMouseMod(bool l = false, bool r = false, bool s = false, bool c = false, bool a = false)
  : L(l), R(r), S(s), C(c), A(a)
  {
  }
};

// Keys the value entry understands, besides the characters it inserts.
enum EVirtualKey
{
  kVK_NONE = 0,
  kVK_BACK,
  kVK_DELETE,
  kVK_LEFT,
  kVK_RIGHT,
  kVK_HOME,
  kVK_END,
  kVK_RETURN,
  kVK_ESCAPE,
};

// A key press: a virtual key, or a character (codepoint) with kVK_NONE.
struct IKeyPress
{
  int VK = kVK_NONE;
  uint32_t codepoint = 0;
  bool S = false;
  bool C = false;
  bool A = false;

  IKeyPress(int vk, uint32_t cp = 0, bool s = false, bool c = false, bool a = false)
  : VK(vk), codepoint(cp), S(s), C(c), A(a)
  {
  }
  static IKeyPress Char(uint32_t cp) { return IKeyPress(kVK_NONE, cp); }
};

// The nine colours of a vector control.
enum EVColor { kBG = 0, kFG, kPR, kFR, kHL, kSH, kX1, kX2, kX3, kNumVColors };

struct IVColorSpec
{
  IColor mColors[kNumVColors] = {DEFAULT_BGCOLOR, DEFAULT_FGCOLOR, DEFAULT_PRCOLOR, DEFAULT_FRCOLOR, DEFAULT_HLCOLOR,
                                 DEFAULT_SHCOLOR, DEFAULT_X1COLOR, DEFAULT_X2COLOR, DEFAULT_X3COLOR};

  IVColorSpec() = default;
  // Colours in the order of EVColor; missing ones keep their defaults, extra ones are ignored.
  IVColorSpec(const std::initializer_list<IColor>& colors)
  {
    int i = 0;
    for (const IColor& c : colors)
    {
      if (i == kNumVColors)
        break;
      mColors[i++] = c;
    }
  }
  const IColor& GetColor(EVColor color) const { return mColors[color]; }
};

const IVColorSpec DEFAULT_COLOR_SPEC;

// The look of a vector control, fields in this order.
struct IVStyle
{
  bool hideCursor = true;
  bool showLabel = true;
  bool showValue = true;
  bool drawFrame = true;
  bool drawShadows = true;
  bool emboss = false;
  float roundness = 0.f;
  float frameThickness = 1.f;
  float shadowOffset = 3.f;
  float widgetFrac = 1.f;
  float angle = 0.f;
  IVColorSpec colorSpec;
  IText labelText = DEFAULT_LABEL_TEXT;
  IText valueText = DEFAULT_VALUE_TEXT;

  IVStyle(bool hideCursor_ = true, bool showLabel_ = true, bool showValue_ = true, bool drawFrame_ = true,
          bool drawShadows_ = true, bool emboss_ = false, float roundness_ = 0.f, float frameThickness_ = 1.f,
          float shadowOffset_ = 3.f, float widgetFrac_ = 1.f, float angle_ = 0.f,
          const IVColorSpec& colorSpec_ = DEFAULT_COLOR_SPEC, const IText& labelText_ = DEFAULT_LABEL_TEXT,
          const IText& valueText_ = DEFAULT_VALUE_TEXT)
  : hideCursor(hideCursor_), showLabel(showLabel_), showValue(showValue_), drawFrame(drawFrame_),
    drawShadows(drawShadows_), emboss(emboss_), roundness(roundness_), frameThickness(frameThickness_),
    shadowOffset(shadowOffset_), widgetFrac(widgetFrac_), angle(angle_), colorSpec(colorSpec_),
    labelText(labelText_), valueText(valueText_)
  {
  }
};

const IVStyle DEFAULT_STYLE;

} // namespace igraphics
} // namespace iplug
