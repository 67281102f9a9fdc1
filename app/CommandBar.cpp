#include "app/CommandBar.h"

#include "platform/text/Translate.h"

cCommandBar::cCommandBar(TWindow* parent, TFont* font)
    : cStatusBar(nullptr, TGadget::None, TStatusBar::NoIndicators, font) {
    (void)parent;  // the frame's insertion of the bar makes it the parent
    int h = DesiredHeight();
    Insert(*new TSeparatorGadget(6));
    struct Entry {
        cButton* cCommandBar::*field;
        int id;
        const char* text;
        int width;
    };
    static const Entry entries[] = {
        {&cCommandBar::StartButton, 2002, N_("start test"), 80},
        {&cCommandBar::ScoreButton, 2005, N_("score"), 50},
        {&cCommandBar::HelpButton, 1902, N_("help"), 41},
        {&cCommandBar::AboutButton, 2007, N_("about"), 50},
        {&cCommandBar::ExitButton, 2008, N_("exit"), 37},
    };
    for (const Entry& e : entries) {
        cButton* button =
            new cButton(this, e.id, plat::Tr(e.text).c_str(), 0, 0, e.width, h, false);
        this->*e.field = button;
        Insert(*new TControlGadget(*button, TGadget::None));
    }
}
