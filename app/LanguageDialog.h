// The list of languages: a button for each, named in its own language, the one in use the
// default; a press on one picks it. Reached from the help window's "Language" button, so that a
// pupil finds it without knowing the language the program speaks now.
#pragma once

#include <string>
#include <vector>

#include "framework/Button.h"
#include "framework/Dialog.h"

class cLanguageDialog : public TDialog {
  public:
    // `current`: the code of the language in use.
    cLanguageDialog(TWindow* parent, std::string current);

    void SetupWindow() override;
    void EvCommand(int id, unsigned notifyCode) override;

    // The code picked; empty until a language's button is pressed (Cancel leaves it empty).
    const std::string& Chosen() const { return chosen_; }
    // The button of a language, by its code; null when there is none.
    TButton* ButtonOf(const std::string& code) const;

    // The layout, in pixels of the client area: three columns of buttons, Cancel under them.
    static constexpr int kColumns = 3;
    static constexpr int kMargin = 10;
    static constexpr int kButtonWidth = 136;
    static constexpr int kButtonHeight = 20;
    static constexpr int kGap = 6;
    static constexpr int kFirstId = 100;

  private:
    std::string current_;
    std::string chosen_;
    std::vector<TButton*> buttons_;
};
