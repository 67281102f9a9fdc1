// The framework's device contexts and drawing objects: pens, brushes, fonts and bitmaps, over
// the platform's raster and text.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/Forward.h"
#include "framework/Geometry.h"
#include "framework/Module.h"
#include "platform/core/Surface.h"
#include "platform/gdi/DC.h"

// The original platform's values.
enum : unsigned {
    TA_LEFT = 0,
    TA_RIGHT = 2,
    TA_CENTER = 6,
    TA_TOP = 0,
    TA_BOTTOM = 8,
    TA_BASELINE = 24
};
enum : int { TRANSPARENT = 1, OPAQUE = 2 };
enum : unsigned { SRCCOPY = 0x00CC0020 };

class TPen {
  public:
    explicit TPen(plat::COLORREF colour, int width = 1) : pen_(plat::Pen::Solid(colour, width)) {}
    const plat::Pen& Platform() const { return pen_; }

  private:
    plat::Pen pen_;
};

class TBrush {
  public:
    explicit TBrush(plat::COLORREF colour) : brush_(plat::Brush::Solid(colour)) {}
    const plat::Brush& Platform() const { return brush_; }

  private:
    plat::Brush brush_;
};

class TFont {
  public:
    explicit TFont(const plat::Font& font) : font_(font) {}
    // The program's one font family at a size in points.
    explicit TFont(int pointSize, bool bold = false, bool italic = false)
        : font_(plat::Font(pointSize, bold, italic)) {}
    const plat::Font& Platform() const { return font_; }
    // The height of a line of text in this font, in pixels.
    int Height() const;

  private:
    plat::Font font_;
};

// The framework's font for gadget windows and the program's labels ("MS Sans Serif" on the
// original platform, Liberation Sans here), normal weight unless asked.
class TGadgetWindowFont : public TFont {
  public:
    explicit TGadgetWindowFont(int pointSize = 9, bool bold = false, bool italic = false)
        : TFont(pointSize, bold, italic) {}
};

class TBitmap {
  public:
    // A device-dependent bitmap from a BMP resource of the module; an icon is asked for
    // with the type "ICON" and its number. A resource that is missing or cannot be read gives
    // an invalid bitmap, without pixels, and a diagnostic.
    TBitmap(const TModule& module, std::string_view resName, std::string_view type = "BITMAP");
    TBitmap(const TModule& module, unsigned resId, std::string_view type = "BITMAP");
    TBitmap(int width, int height);
    bool IsValid() const { return bitmap_.Width() > 0; }
    int Width() const { return bitmap_.Width(); }
    int Height() const { return bitmap_.Height(); }
    const plat::Surface& Surface() const { return bitmap_.Pixels(); }
    const plat::Bitmap& Platform() const { return bitmap_; }
    plat::Bitmap& Platform() { return bitmap_; }

  private:
    void Load(const TModule& module, std::string_view type, std::string_view name);
    plat::Bitmap bitmap_;
};

class TDC {
  public:
    virtual ~TDC() = default;

    void SelectObject(const TPen& pen) { dc_->SelectPen(pen.Platform()); }
    void SelectObject(const TBrush& brush) { dc_->SelectBrush(brush.Platform()); }
    void SelectObject(const TFont& font) { dc_->SelectFont(font.Platform()); }
    void RestorePen() { dc_->RestorePen(); }
    void RestoreBrush() { dc_->RestoreBrush(); }
    void RestoreFont() { dc_->RestoreFont(); }
    // Everything selected goes back to what the context had when it was made.
    void RestoreObjects() { dc_->RestoreObjects(); }

    void SetTextColor(plat::COLORREF colour) { dc_->SetTextColor(colour); }
    void SetBkColor(plat::COLORREF colour) { dc_->SetBkColor(colour); }
    void SetBkMode(int mode) { dc_->SetBkMode(mode); }
    // Selections that return what they replaced, to put it back afterwards.
    plat::Pen SelectPen(const plat::Pen& pen) { return dc_->SelectPen(pen); }
    plat::Brush SelectBrush(const plat::Brush& brush) { return dc_->SelectBrush(brush); }
    void SetTextAlign(unsigned align) { dc_->SetTextAlign(align); }

    void MoveTo(int x, int y) { dc_->MoveTo(x, y); }
    void LineTo(int x, int y) { dc_->LineTo(x, y); }
    void SetPixel(int x, int y, plat::COLORREF colour) { dc_->SetPixel(x, y, colour); }
    plat::COLORREF GetPixel(int x, int y) const { return dc_->GetPixel(x, y); }
    void Rectangle(int l, int t, int r, int b) { dc_->Rectangle(l, t, r, b); }
    void Rectangle(const TRect& r) { dc_->Rectangle(r.left, r.top, r.right, r.bottom); }
    void FillRect(const TRect& r, const TBrush& brush) {
        dc_->FillRect(plat::Rect(r), brush.Platform());
    }
    // Source copy is the only raster operation the program uses.
    void BitBlt(int x, int y, int w, int h, const TDC& src, int sx, int sy,
                unsigned rop = SRCCOPY) {
        (void)rop;
        dc_->BitBlt(x, y, w, h, src.Platform(), sx, sy);
    }
    void TextOut(int x, int y, std::string_view text) { dc_->TextOut(x, y, text); }
    TSize GetTextExtent(std::string_view text) const {
        plat::Size s = dc_->GetTextExtent(text);
        return {s.cx, s.cy};
    }
    // Everything drawn from now on stays within the rectangle too, until RemoveClip.
    void IntersectClipRect(const TRect& r) { dc_->IntersectClipRect(plat::Rect(r)); }
    void RemoveClip() { dc_->RemoveClip(); }
    // Text clipped further to a rectangle of the context.
    void ExtTextOutClipped(int x, int y, const TRect& clip, std::string_view text) {
        dc_->ExtTextOut(x, y, plat::Rect(clip), text);
    }

    plat::DC& Platform() { return *dc_; }
    const plat::DC& Platform() const { return *dc_; }

  protected:
    TDC() = default;
    std::unique_ptr<plat::DC> dc_;
};

// Draws on a window's client area at any time, not only inside a paint request, for as long
// as the window exists.
class TClientDC : public TDC {
  public:
    explicit TClientDC(TWindow& window);
};

// The context of a paint request: clipped to the area being painted.
class TPaintDC : public TDC {
  public:
    TPaintDC(TWindow& window, const TRect& paintRect);

  private:
    std::unique_ptr<plat::DrawTarget> target_;
};

class TMemoryDC : public TDC {
  public:
    TMemoryDC();
    explicit TMemoryDC(const TDC& compatible);
    void SelectObject(const TBitmap& bitmap);
    using TDC::SelectObject;
    void RestoreBitmap();
};
