// The dialogs' controls: static text, check box, horizontal slider and the styled dialogs'
// recessed panel and dividing line. A control made with only a parent and an id is bound to
// the control of that id in its dialog's template, which gives it its place, text and style
// when the dialog is set up.
#pragma once

#include <string>

#include "framework/Button.h"

// Check states and slider notifications keep the original platform's values.
enum : unsigned { BF_UNCHECKED = 0, BF_CHECKED = 1 };
enum : unsigned {
    SB_LINEUP = 0,
    SB_LINEDOWN = 1,
    SB_PAGEUP = 2,
    SB_PAGEDOWN = 3,
    SB_THUMBPOSITION = 4,
    SB_THUMBTRACK = 5,
    SB_TOP = 6,
    SB_BOTTOM = 7,
    SB_ENDSCROLL = 8
};
enum : uint32_t { SS_LEFT = 0, SS_CENTER = 1, SS_RIGHT = 2 };

// A control that may take its place from its dialog's template.
class TBoundControl : public TControl {
  public:
    TBoundControl(TWindow* parent, int id, const char* title, int x, int y, int w, int h,
                  TModule* module = nullptr)
        : TControl(parent, id, title, x, y, w, h, module) {}
    // Bound to the template's control `resId`.
    TBoundControl(TWindow* parent, int resId, TModule* module = nullptr)
        : TControl(parent, resId, nullptr, 0, 0, 0, 0, module), bound_(true) {}
    bool IsBound() const { return bound_; }

  private:
    bool bound_ = false;
};

class TStatic : public TBoundControl {
  public:
    TStatic(TWindow* parent, int id, const char* text, int x, int y, int w, int h,
            unsigned textLimit = 0, TModule* module = nullptr);
    TStatic(TWindow* parent, int resId, unsigned textLimit = 0, TModule* module = nullptr);

    void SetText(const char* text);
    const std::string& GetText() const { return Title; }
    void Paint(TDC& dc, bool erase, TRect& rect) override;
    int NeededWidth() const override;

  private:
    unsigned textLimit_;
};

class TCheckBox : public TBoundControl {
  public:
    TCheckBox(TWindow* parent, int id, const char* title, int x, int y, int w, int h,
              TModule* module = nullptr);
    TCheckBox(TWindow* parent, int resId, TModule* module = nullptr);

    unsigned GetCheck() const { return check_; }
    void SetCheck(unsigned check);
    void Toggle() { SetCheck(check_ == BF_CHECKED ? BF_UNCHECKED : BF_CHECKED); }
    // A click: an automatic box changes its state first, then its parent hears of it.
    void Click();
    // The box, the gap after it and the text with its focus ring.
    int NeededWidth() const override;
    // Where the box itself stands, in client coordinates.
    TRect BoxRect() const;

    bool TakesFocus() const override { return true; }
    void Paint(TDC& dc, bool erase, TRect& rect) override;
    void EvLButtonDown(unsigned modKeys, const TPoint& point) override;
    void EvLButtonUp(unsigned modKeys, const TPoint& point) override;
    // Space clicks the box.
    void EvKeyDown(unsigned key) override;
    void EvAct(int) override { Click(); }

  private:
    unsigned check_ = BF_UNCHECKED;
    bool tracking_ = false;
};

// A horizontal slider: a groove with tick marks and a thumb that the mouse drags. Every change
// is told to the parent with the notification code (SB_THUMBTRACK while dragging,
// SB_THUMBPOSITION and SB_ENDSCROLL at the release, SB_LINE... and SB_PAGE... for keys and
// clicks beside the thumb, SB_TOP and SB_BOTTOM for Home and End). The keys move it within its
// range as a drag does: Left and Up a value down, Right and Down a value up, Page Up and Page
// Down a page (a tenth of the range, as a click beside the thumb), Home and End to the ends.
class THSlider : public TControl {
  public:
    THSlider(TWindow* parent, int id, int x, int y, int w, int h, unsigned thumbResId = 32000,
             TModule* module = nullptr);

    void SetRange(int minValue, int maxValue);
    void GetRange(int& minValue, int& maxValue) const {
        minValue = min_;
        maxValue = max_;
    }
    int GetPosition() const { return pos_; }
    // Limited to the range.
    void SetPosition(int pos);
    // Tick marks every `ticGap` values from the minimum (and at the maximum); with snapping
    // the thumb stops only on ticks.
    void SetRuler(int ticGap, bool snap = false);
    int GetTicGap() const { return ticGap_; }
    bool GetSnap() const { return snap_; }

    // The thumb's rectangle and the value at a client x, as the mouse sees them.
    TRect ThumbRect() const;
    int ValueAt(int x) const;
    // What a click beside the thumb or a Page key moves it by.
    int PageSize() const;

    bool TakesFocus() const override { return true; }
    void Paint(TDC& dc, bool erase, TRect& rect) override;
    void EvLButtonDown(unsigned modKeys, const TPoint& point) override;
    void EvMouseMove(unsigned modKeys, const TPoint& point) override;
    void EvLButtonUp(unsigned modKeys, const TPoint& point) override;
    void EvKeyDown(unsigned key) override;
    // To that position, as a drag that ends there.
    void EvAct(int value) override;

    static constexpr int kThumbWidth = 11;

  private:
    int Snapped(int value) const;
    void MoveTo(int value, unsigned code);
    int XOf(int value) const;

    int min_ = 0;
    int max_ = 100;
    int pos_ = 0;
    int ticGap_ = 10;
    bool snap_ = false;
    bool dragging_ = false;
    int dragOffset_ = 0;
};

// The styled dialogs' shading: a recessed panel (style 0x8001), a raised bar (0x6) or a dividing
// line (0x4). It draws only its edges and face; it takes no input.
class TShade : public TBoundControl {
  public:
    TShade(TWindow* parent, int id, int x, int y, int w, int h, uint32_t style,
           TModule* module = nullptr);
    void Paint(TDC& dc, bool erase, TRect& rect) override;
};
