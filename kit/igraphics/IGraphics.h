#pragma once
// The editor's graphics context: the control list, the background and the corner resizer,
// zoom, mouse delivery, the value entry, resources, and drawing on cairo. The platform
// view (IGraphicsLinux) presents what is drawn and feeds the events in.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "IBitmap.h"
#include "IControl.h"
#include "IGraphicsStructs.h"

typedef struct _cairo cairo_t;

namespace iplug
{
namespace igraphics
{

class ICornerResizerControl;
class IFont;
class IGEditorDelegate;
class ITextEntry;

class IGraphics
{
public:
  // w and h in points; scale is the initial zoom.
  IGraphics(IGEditorDelegate& dlg, int w, int h, int fps, float scale);
  virtual ~IGraphics();
  IGraphics(const IGraphics&) = delete;
  IGraphics& operator=(const IGraphics&) = delete;

  // Platform view. pParent is an X11 Window id, or nullptr for an offscreen view.
  virtual void* OpenWindow(void* pParent) = 0;
  virtual void CloseWindow() = 0;
  virtual bool WindowIsOpen() const = 0;
  // Window events and the redraw at the frame rate, by elapsed time.
  virtual void OnEditorIdle() = 0;
  // Does nothing when the cursor already is in the requested state.
  virtual void HideMouseCursor(bool hide = true, bool lock = true) = 0;
  bool IsCursorHidden() const { return mCursorHidden; }

  IGEditorDelegate& GetDelegate() const { return mDelegate; }
  void SetBundleID(const char* id) { mBundleID = id ? id : ""; }
  const char* GetBundleID() const { return mBundleID.c_str(); }
  void SetSharedResourcesSubPath(const char* path) { mSharedResourcesSubPath = path ? path : ""; }
  const char* GetSharedResourcesSubPath() const { return mSharedResourcesSubPath.c_str(); }

  // Size in points, zoom, and the screen's pixels per point.
  int Width() const { return mWidth; }
  int Height() const { return mHeight; }
  float GetDrawScale() const { return mDrawScale; }
  float GetScreenScale() const { return mScreenScale; }
  int FPS() const { return mFPS; }
  int WindowWidthPixels() const;
  int WindowHeightPixels() const;
  IRECT GetBounds() const { return IRECT(0.f, 0.f, static_cast<float>(mWidth), static_cast<float>(mHeight)); }

  // Sets size and zoom; the zoom is clamped to the scale limits. Controls keep their rectangles.
  void Resize(int w, int h, float scale);
  void SetScaleConstraints(float minScale, float maxScale);
  float GetMinScale() const { return mMinScale; }
  float GetMaxScale() const { return mMaxScale; }

  // Controls. The context owns every attached control; attach order is drawing order.
  // A one-frame image control at (0, 0), inserted at the front of the list.
  void AttachBackground(const char* fileName);
  IControl* AttachControl(IControl* pControl, int tag = -1, const char* group = "");
  // A square handle in the bottom-right corner, size on screen at any zoom, drawn after all controls.
  // Its drags and double-click zoom (scale mode). layoutOnResize is kept on the resizer; the layout
  // never runs again on a zoom, so only false is supported.
  void AttachCornerResizer(EUIResizerMode mode, bool layoutOnResize, const IColor& color,
                           const IColor& mouseOverColor, const IColor& dragColor, float size);
  // Removes every control, the background and the corner resizer.
  void RemoveAllControls();
  int NControls() const { return static_cast<int>(mControls.size()); }
  IControl* GetControl(int idx) const;
  ICornerResizerControl* GetCornerResizer() const { return mCornerResizer.get(); }
  // The first control bound to the parameter, or nullptr.
  IControl* GetControlWithParamIdx(int paramIdx) const;
  void ForControlWithParam(int paramIdx, const std::function<void(IControl&)>& func) const;
  // SetDisabled on every control bound to the parameter; closes, unsent, a value entry of a control it disables.
  void DisableControl(int paramIdx, bool disable);
  // Hover reports (OnMouseOver / OnMouseOut) to the controls.
  void EnableMouseOver(bool enable);
  bool MouseOverIsEnabled() const { return mMouseOverEnabled; }
  void SetAllControlsDirty();

  // Resources, found by LocateResource with the bundle ID and shared sub-path.
  // Registers a TrueType font under id; false if the file is missing or not a font.
  bool LoadFont(const char* fontID, const char* fileName);
  // A png, jpg or jpeg image read as nStates frames. targetScale 0 picks the variant for the
  // current zoom ("name@2x.png" when it exists and the zoom is above 1). Cached by name and scale.
  // A missing or unreadable file gives an empty bitmap.
  IBitmap LoadBitmap(const char* fileName, int nStates = 1, bool framesAreHorizontal = false, int targetScale = 0);
  // The same bitmap in the variant for the current zoom.
  IBitmap GetScaledBitmap(const IBitmap& bitmap);

  // Drawing, only from a control's Draw. Coordinates in points.
  // Frame k (1-based, clamped to 1..N) at its own size on the rectangle's top-left, clipped to the rectangle.
  void DrawBitmap(const IBitmap& bitmap, const IRECT& bounds, int frame = 1, const IBlend* pBlend = nullptr);
  // The image at its own size with the source point (srcX, srcY) on the rectangle's top-left, clipped to it.
  void DrawBitmap(const IBitmap& bitmap, const IRECT& bounds, int srcX, int srcY, const IBlend* pBlend);
  // Placed by the style's alignment; nothing for an empty string or a font that is not loaded.
  void DrawText(const IText& text, const char* str, const IRECT& bounds, const IBlend* pBlend = nullptr);
  // Width of the string in points, 0 when its font is not loaded.
  float MeasureText(const IText& text, const char* str) const;
  void FillRect(const IColor& color, const IRECT& bounds, const IBlend* pBlend = nullptr);
  // A frame of the given thickness inside the rectangle.
  void DrawRect(const IColor& color, const IRECT& bounds, const IBlend* pBlend = nullptr, float thickness = 1.f);
  void FillTriangle(const IColor& color, float x1, float y1, float x2, float y2, float x3, float y3,
                    const IBlend* pBlend = nullptr);

  // Mouse and keys from the platform view, in points. timeMs times the presses for double-clicks.
  void OnMouseDown(float x, float y, const IMouseMod& mod, double timeMs);
  void OnMouseUp(float x, float y, const IMouseMod& mod);
  void OnMouseDrag(float x, float y, float dX, float dY, const IMouseMod& mod);
  void OnMouseWheel(float x, float y, const IMouseMod& mod, float d);
  // Pointer moved with no button held.
  void OnMouseOver(float x, float y, const IMouseMod& mod);
  // Pointer left the view.
  void OnMouseOut();
  // True when the value entry took the key.
  bool OnKeyDown(const IKeyPress& key);
  IControl* GetCapturedControl() const { return mCapturedControl; }
  IControl* GetMouseOverControl() const { return mMouseOverControl; }
  // Two presses at most this far apart in time (and 4 points in space) continue a click series.
  static constexpr double kDoubleClickMs = 400.;

  // The value entry, opened by IControl::PromptUserInput.
  void CreateTextEntry(IControl& control, const IText& text, const IRECT& bounds, const char* str, int valIdx);
  bool IsTextEntryOpen() const { return mTextEntry != nullptr; }
  const ITextEntry* GetTextEntry() const { return mTextEntry.get(); }
  // Ends the value entry; with commit, parses, clamps and sends its value.
  void EndTextEntry(bool commit);

  // Redraw: every dirty control (and what lies under it) in its clip rectangle, into the backing
  // image. Returns false when nothing was dirty.
  bool IsDirty() const;
  bool Draw();
  // The backing image, in device pixels (unpremultiplied).
  IColor GetPixel(int x, int y) const;
  bool SavePNG(const char* path) const;
  // A control's clip: its rectangle widened by 0.75 points, rounded outward to device pixels.
  IRECT GetClipRectPixels(const IControl& control) const;

protected:
  void SetCursorHidden(bool hidden) { mCursorHidden = hidden; }
  // The backing image every frame is drawn into; recreated at the current pixel size.
  cairo_surface_t* GetBackBuffer() const { return mBackBuffer; }
  // The platform follows a new pixel size.
  virtual void OnPixelSizeChanged() {}

private:
  struct BitmapKey
  {
    std::string name;
    int scale;
    bool operator<(const BitmapKey& o) const { return scale != o.scale ? scale < o.scale : name < o.name; }
  };

  void RecreateBackBuffer();
  void ReleaseBackBuffer();
  // Clears the dirty device-pixel rectangles and draws every visible control that meets them.
  void DrawRegions(const std::vector<IRECT>& dirty);
  // A rectangle in points as device pixels, rounded outward.
  IRECT ToPixelsOutward(const IRECT& bounds) const;
  // The image with its (0, 0) at (x, y), clipped to clip (points), at the given opacity.
  void PaintImage(const APIBitmap& image, float x, float y, const IRECT& clip, float alpha);
  void SetSourceColor(const IColor& color, const IBlend* pBlend);
  // The string's glyphs in the current source colour, its origin and baseline in device pixels.
  void PaintGlyphs(const IFont& font, const char* str, float heightPx, float originPx, float baselinePx,
                   float widthPx);
  void ForAllControls(const std::function<void(IControl&)>& func) const;
  // The front-most visible, enabled control (the resizer first) whose target holds the point.
  IControl* GetMouseControl(float x, float y) const;
  bool ContinuesClickSeries(float x, float y, const IMouseMod& mod, double timeMs) const;
  void ReleaseCapture();
  const IFont* FindFont(const IText& text) const;
  std::shared_ptr<const APIBitmap> LoadImage(const std::string& fileName, int scale);

  IGEditorDelegate& mDelegate;
  int mWidth;
  int mHeight;
  int mFPS;
  float mDrawScale;
  const float mScreenScale = 1.f; // X11 screens are taken at one pixel a point
  float mMinScale = 0.25f;
  float mMaxScale = 4.f;
  std::string mBundleID;
  std::string mSharedResourcesSubPath;
  bool mCursorHidden = false;

  std::vector<std::unique_ptr<IControl>> mControls;
  std::unique_ptr<ICornerResizerControl> mCornerResizer;
  bool mMouseOverEnabled = false;
  IControl* mCapturedControl = nullptr;
  IControl* mMouseOverControl = nullptr;
  int mGestureParamIdx = kNoParameter;
  int mClickCount = 0;
  double mLastClickMs = 0.;
  float mLastClickX = 0.f;
  float mLastClickY = 0.f;
  bool mLastClickRight = false;
  std::unique_ptr<ITextEntry> mTextEntry;

  std::map<std::string, std::unique_ptr<IFont>> mFonts;
  std::map<BitmapKey, std::shared_ptr<const APIBitmap>> mBitmapCache;

  cairo_surface_t* mBackBuffer = nullptr;
  cairo_t* mContext = nullptr; // set while Draw runs
  bool mFullRedraw = true;
};

} // namespace igraphics
} // namespace iplug
