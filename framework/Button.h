// Controls: the base of child controls and the push button.
#pragma once

#include <memory>
#include <string>

#include "framework/Gdi.h"
#include "framework/Window.h"

// Notification codes keep the original platform's values.
enum : unsigned { BN_CLICKED = 0 };

class TControl : public TWindow {
  public:
    TControl(TWindow* parent, int id, const char* title, int x, int y, int w, int h,
             TModule* module = nullptr);
    // The font the control writes its text in; by default its parent's bar or dialog font.
    void SetFont(const TFont& font) { font_ = std::make_unique<TFont>(font); }
    const TFont& GetFont() const;

    // Whether Tab stops at the control; static texts and panels do not take the focus.
    virtual bool TakesFocus() const { return false; }
    // The width in pixels the control needs to show the whole of its text; 0 for a control
    // without text of its own to show.
    virtual int NeededWidth() const { return 0; }
    // The focus rectangle is drawn: the control has the focus and its dialog shows the cues,
    // or a keyboard that moves about a window of its own (the map's) stands on it.
    bool ShowsFocus() const;
    void ShowKeyboardFocus(bool shown);
    // Repainted, and the dialog told, as the focus comes and goes.
    void EvSetFocus() override;
    void EvKillFocus() override;

  protected:
    // A press on a control in a dialog gives it the focus.
    void FocusOnPress();

  private:
    std::unique_ptr<TFont> font_;
    bool keyboardFocus_ = false;
};

class TButton : public TControl {
  public:
    TButton(TWindow* parent, int id, const char* text, int x, int y, int w, int h,
            bool isDefault = false, TModule* module = nullptr);

    void SetText(const char* text);
    const std::string& GetText() const { return Title; }
    bool IsDefault() const { return isDefault_; }
    // Drawn with the default button's frame, and pressed by Enter: the default button, unless
    // the keyboard cues show and another push button has the focus, which is then the default.
    bool ShowsAsDefault() const;
    bool TakesFocus() const override { return true; }
    // Held down with the pointer on it: drawn pressed.
    bool IsPressed() const { return pressed_; }

    // The click, handled at the button itself; by default it tells the parent.
    virtual void BNClicked();
    // Press the button as a click would.
    void Click();

    void Paint(TDC& dc, bool erase, TRect& rect) override;
    void EvLButtonDown(unsigned modKeys, const TPoint& point) override;
    void EvMouseMove(unsigned modKeys, const TPoint& point) override;
    void EvLButtonUp(unsigned modKeys, const TPoint& point) override;
    void EvKeyDown(unsigned key) override;
    void EvAct(int) override { Click(); }

  private:
    bool isDefault_;
    bool pressed_ = false;
    bool tracking_ = false;
};
