// Device contexts: drawing on a DrawTarget with the original platform's rules. A context asks its
// target for the canvas at every operation, so a context on a window stays valid for the whole
// run, follows the window when it moves and draws outside any paint request.
//
// Coordinates are logical: the canvas origin is added. Every operation is clipped to the
// canvas clip rectangle.
#pragma once

#include <string_view>

#include "platform/core/Surface.h"
#include "platform/core/Types.h"
#include "platform/gdi/Objects.h"
#include "platform/text/Font.h"

namespace plat {

// Text alignment and background modes keep the original platform's values.
enum TextAlign : unsigned {
    TA_LEFT = 0,
    TA_RIGHT = 2,
    TA_CENTER = 6,
    TA_TOP = 0,
    TA_BOTTOM = 8,
    TA_BASELINE = 24,
};
enum BkMode : int { TRANSPARENT = 1, OPAQUE = 2 };
// What GetPixel answers outside the clip rectangle.
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

class DC {
  public:
    // Starts with a black one-pixel pen, a white brush, the system font, black text on an opaque
    // white background, alignment left and top, the current position at (0, 0).
    explicit DC(DrawTarget& target) : target_(&target) {}
    virtual ~DC() = default;
    DC(const DC&) = delete;
    DC& operator=(const DC&) = delete;

    DrawTarget& Target() const { return *target_; }
    // The target's canvas, its clip narrowed to the context's own clip rectangle where one is set.
    Canvas GetCanvas() const;

    // Drawing stays within `clip` (logical coordinates) too, and within what earlier calls left,
    // until RemoveClip.
    void IntersectClipRect(const Rect& clip);
    void RemoveClip() { clipped_ = false; }

    // Selection returns what was selected before.
    Pen SelectPen(const Pen& pen);
    Brush SelectBrush(const Brush& brush);
    Font SelectFont(const Font& font);
    const Pen& CurrentPen() const { return pen_; }
    const Brush& CurrentBrush() const { return brush_; }
    const Font& CurrentFont() const { return font_; }
    // Back to the objects the context was created with.
    void RestorePen() { pen_ = Pen(); }
    void RestoreBrush() { brush_ = Brush(); }
    void RestoreFont() { font_ = Font(); }
    // Everything selected back as the context was created (a memory context's bitmap too).
    virtual void RestoreObjects();

    // Each returns the previous setting.
    COLORREF SetTextColor(COLORREF colour);
    COLORREF SetBkColor(COLORREF colour);
    int SetBkMode(int mode);
    unsigned SetTextAlign(unsigned align);
    int GetBkMode() const { return bkMode_; }
    unsigned GetTextAlign() const { return align_; }

    // Lines: from the current position up to, not including, the end point, which becomes the
    // current position.
    Point MoveTo(int x, int y);  // returns the previous position
    Point CurrentPosition() const { return position_; }
    void LineTo(int x, int y);

    // Returns the colour set, or CLR_INVALID when the pixel lies outside the clip rectangle.
    COLORREF SetPixel(int x, int y, COLORREF colour);
    COLORREF GetPixel(int x, int y) const;

    // Framed with the pen on l..r-1 x t..b-1 and filled inside with the brush; the right and
    // bottom edges are excluded. With the null pen the fill covers l..r-2 x t..b-2, as the
    // original platform's did. Swapped corners are put in order.
    void Rectangle(int l, int t, int r, int b);
    // Fills left..right-1 x top..bottom-1 with the brush; the pen is not used.
    void FillRect(const Rect& rect, const Brush& brush);

    // Copies w x h pixels from (sx, sy) of `src` to (x, y). Pixels whose source lies outside
    // the source's clip rectangle are left as they are. Overlapping copies on one surface are
    // correct in every direction.
    void BitBlt(int x, int y, int w, int h, const DC& src, int sx, int sy);

    // Text (UTF-8) at the reference point the alignment names: left, right or
    // centre of the extent; top, bottom or baseline of the text cell. With OPAQUE the extent
    // is filled with the background colour first.
    void TextOut(int x, int y, std::string_view text);
    // The same, clipped further to `clip` (logical coordinates).
    void ExtTextOut(int x, int y, const Rect& clip, std::string_view text);
    Size GetTextExtent(std::string_view text) const { return font_.Extent(text); }

  private:
    void Text(const Canvas& canvas, const Rect& clip, int x, int y, std::string_view text);

    DrawTarget* target_;
    Pen pen_;
    Brush brush_;
    Font font_;
    COLORREF textColour_ = RGB(0, 0, 0);
    COLORREF bkColour_ = RGB(255, 255, 255);
    int bkMode_ = OPAQUE;
    unsigned align_ = TA_LEFT | TA_TOP;
    Point position_;
    bool clipped_ = false;
    Rect clip_;  // logical coordinates, while clipped_
};

namespace detail {
// Lets a memory context own the target its DC base draws on.
class BitmapTarget : public DrawTarget {
  public:
    BitmapTarget() : bitmap_(1, 1) {}
    Canvas GetCanvas() override { return {&bitmap_.Pixels(), {0, 0}, bitmap_.Pixels().Bounds()}; }

  protected:
    Bitmap bitmap_;
};
}  // namespace detail

// A context drawing on the bitmap selected into it; it starts with a 1 x 1 bitmap of its own.
class MemoryDC : private detail::BitmapTarget, public DC {
  public:
    MemoryDC() : DC(static_cast<detail::BitmapTarget&>(*this)), initial_(bitmap_) {}
    // All surfaces share one pixel format, so any context is compatible.
    explicit MemoryDC(const DC&) : MemoryDC() {}

    // Returns the bitmap selected before.
    Bitmap SelectBitmap(const Bitmap& bitmap);
    const Bitmap& CurrentBitmap() const { return bitmap_; }
    void RestoreBitmap() { bitmap_ = initial_; }
    void RestoreObjects() override;

  private:
    Bitmap initial_;
};

}  // namespace plat
