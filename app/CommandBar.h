// The command bar: the status bar with its separator and the five command buttons.
#pragma once

#include "context/Button.h"
#include "context/StatusBar.h"

class cCommandBar : public cStatusBar {
  public:
    cCommandBar(TWindow* parent, TFont* font);

    cButton* StartButton = nullptr;
    cButton* ScoreButton = nullptr;
    cButton* HelpButton = nullptr;
    cButton* AboutButton = nullptr;
    cButton* ExitButton = nullptr;
};
