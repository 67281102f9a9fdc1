// The framework's dialog: a top-level window made from one of the program's templates, shown
// inside the frame's client area (whose coordinates serve as screen coordinates), run modally
// in a nested loop while the rest of the program takes no input.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/DialogTemplate.h"
#include "framework/Forward.h"
#include "framework/Gdi.h"
#include "framework/Window.h"
#include "platform/core/Loop.h"

enum : int { IDOK = 1, IDCANCEL = 2 };

class TDialog : public TWindow {
  public:
    // The template `resId` of the program's table; a number without a template gives an
    // empty dialog of no size, which Execute refuses with IDCANCEL.
    TDialog(TWindow* parent, int resId, TModule* module = nullptr);
    ~TDialog() override;

    // Run modally: create, disable the parent's top-level window, serve messages until the
    // dialog is closed, enable the parent again, destroy; the result (IDOK, IDCANCEL). When no
    // input can ever come, the run ends with IDCANCEL and leaves the outer loop to end too.
    virtual int Execute();

    // Close with a result: a modal dialog leaves its loop, a modeless one is destroyed.
    void CloseWindow(int retVal = IDCANCEL) override;
    // The same without asking CanClose.
    void EndDialog(int retVal);

    // The controls' notifications by id; by default IDOK → CmOk, IDCANCEL → CmCancel.
    virtual void EvCommand(int id, unsigned notifyCode);
    virtual void CmOk();
    virtual void CmCancel();
    void EvChildNotify(TWindow& child, unsigned code) override;

    // Escape is Cancel and Enter the default push button (IDOK when there is none); Tab and
    // Shift+Tab move the focus to the next and the previous control in reading order, round
    // the end; false for every other message. The keys that move about the dialog (Tab, the
    // arrows, Page Up and Down, Home, End, Space) switch its keyboard cues on.
    bool PreTranslateMessage(const plat::Message& message);
    // The id Enter presses: the button shown as the default.
    int DefaultId() const;

    // The controls Tab stops at, in reading order: top to bottom, left to right on a line.
    std::vector<TControl*> TabOrder() const;
    // The control that has the focus, or had it last while the dialog was active.
    TControl* FocusControl() const { return focusControl_; }
    bool ManagesFocus() const override { return true; }
    bool ShowsKeyboardCues() const override { return cues_; }
    // The dialog itself took the focus (it opened, or was clicked): it goes on to its
    // control, the first in reading order when none had it yet.
    void EvSetFocus() override;
    void EvChildFocus(TWindow& child) override;

    void SetupWindow() override;
    void HandlePaint(plat::Window& window, const plat::PaintRequest& request) override;

    const res::DialogTemplate* GetTemplate() const { return template_; }
    // Dialog units to pixels with the template font's base units: x × cx / 4, y × cy / 8.
    int BaseUnitX() const { return baseX_; }
    int BaseUnitY() const { return baseY_; }
    TRect MapDialogRect(int x, int y, int w, int h) const;
    // A child control by id, or null.
    TWindow* ChildWithId(int id) const;
    // The heights of the caption bar and the border this dialog's style draws.
    int CaptionHeight() const;
    int BorderWidth() const;

    static constexpr int kCaptionHeight = 20;

  protected:
    // Lays the template out in other base units than its font's: for a dialog whose controls
    // made at run time have fixed pixel places that the template must leave room for.
    void SetBaseUnits(int cx, int cy);

    // A top-level window at the place the attributes give, in screen coordinates. The
    // template's size is the client area's; the attributes hold the whole window's, with the
    // caption and border around it.
    void CreateHandle() override;
    // The caption bar and border, drawn on the window outside its client area.
    virtual void PaintFrame();

  private:
    // The focus rectangle shows from the first key that moves about the dialog on, as the
    // original platform showed its keyboard cues; a dialog the mouse alone works looks as
    // it always did.
    void ShowKeyboardCues();
    const res::DialogTemplate* FindTemplate(int resId) const;
    void CreateTemplateControls();
    void PlaceFromTemplate();

    const res::DialogTemplate* template_;
    std::unique_ptr<TFont> font_;
    int baseX_ = 0;
    int baseY_ = 0;
    void MoveFocus(bool back);
    void InvalidateButtons();

    bool running_ = false;
    int result_ = IDCANCEL;
    TControl* focusControl_ = nullptr;
    bool cues_ = false;
};
