// The command bar: the status bar with its separator and the five command buttons. Each button
// is as wide as the program's layout gives it, or as its longest text in the language in use
// needs, whichever is more; the bar keeps its place and height.
#pragma once

#include <string>
#include <vector>

#include "context/Button.h"
#include "context/StatusBar.h"

class cCommandBar : public cStatusBar {
  public:
    cCommandBar(TWindow* parent, TFont* font);

    // The buttons' texts and widths in the language in use now; the start button shows its
    // text of `startText` (one of "start test", "end test", "Start Test").
    void LanguageChanged(const char* startText);

    // A button's width for texts (English) in the language in use: `width` of the layout, or
    // the widest text's and a margin, whichever is more.
    int ButtonWidth(int width, const std::vector<const char*>& texts);
    // The margin a button keeps round its widest text, both sides together.
    static constexpr int kButtonMargin = 8;

    cButton* StartButton = nullptr;
    cButton* ScoreButton = nullptr;
    cButton* HelpButton = nullptr;
    cButton* AboutButton = nullptr;
    cButton* ExitButton = nullptr;
};
