#include "app/CommandBar.h"

#include <algorithm>

#include "platform/text/Translate.h"

namespace {

struct Entry {
    cButton* cCommandBar::*field;
    int id;
    int width;
    // Its texts, the first the one it starts with.
    std::vector<const char*> texts;
};

const std::vector<Entry>& Entries() {
    static const std::vector<Entry> entries = {
        {&cCommandBar::StartButton, 2002, 80, {N_("start test"), N_("end test"), N_("Start Test")}},
        {&cCommandBar::ScoreButton, 2005, 50, {N_("score")}},
        {&cCommandBar::HelpButton, 1902, 41, {N_("help")}},
        {&cCommandBar::AboutButton, 2007, 50, {N_("about")}},
        {&cCommandBar::ExitButton, 2008, 37, {N_("exit")}},
    };
    return entries;
}

}  // namespace

cCommandBar::cCommandBar(TWindow* parent, TFont* font)
    : cStatusBar(nullptr, TGadget::None, TStatusBar::NoIndicators, font) {
    (void)parent;  // the frame's insertion of the bar makes it the parent
    int h = DesiredHeight();
    Insert(*new TSeparatorGadget(6));
    for (const Entry& e : Entries()) {
        cButton* button = new cButton(this, e.id, plat::Tr(e.texts.front()).c_str(), 0, 0,
                                      ButtonWidth(e.width, e.texts), h, false);
        this->*e.field = button;
        Insert(*new TControlGadget(*button, TGadget::None));
    }
}

int cCommandBar::ButtonWidth(int width, const std::vector<const char*>& texts) {
    int widest = 0;
    for (const char* t : texts)
        widest = std::max(widest, GetFont().Platform().Extent(plat::Tr(t)).cx);
    return std::max(width, widest + kButtonMargin);
}

void cCommandBar::LanguageChanged(const char* startText) {
    for (const Entry& e : Entries()) {
        cButton* button = this->*e.field;
        button->SetText(
            plat::Tr(e.field == &cCommandBar::StartButton ? startText : e.texts.front()).c_str());
        button->Attr.W = ButtonWidth(e.width, e.texts);
        if (button->IsCreated())
            button->MoveWindow(button->Attr.X, button->Attr.Y, button->Attr.W, button->Attr.H);
    }
    if (IsCreated()) {
        LayoutSession();
        Invalidate(true);
    }
}
