#include "context/StatusBar.h"

#include <string>

#include "platform/core/WindowManager.h"
#include "platform/text/Utf8.h"

cStatusBar::cStatusBar(TWindow* parent, TGadget::TBorderStyle borderStyle, unsigned modeIndicators,
                       TFont* font)
    : TStatusBar(parent, borderStyle, modeIndicators, font) {}

void cStatusBar::AnimateText(const char* text) {
    AnimText = plat::text::CodePointPrefix(text ? text : "", kMaxAnimChars);
    AnimCount = 0;
    SetTimer(1, 20);
    // A screen reader hears the whole text at once.
    if (AnimText[0]) plat::TheWindowManager().Announce(AnimText);
}

void cStatusBar::StopAnimation() {
    KillTimer(1);
}

// A text of n characters is complete after n ticks; tick n + 1 stops the timer.
void cStatusBar::EvTimer(unsigned) {
    size_t n = plat::text::CodePointCount(AnimText);
    uint16_t k = AnimCount;
    AnimCount = static_cast<uint16_t>(k + 1);
    if (k < n)
        ShowPartOfText(std::string(plat::text::CodePointPrefix(AnimText, k + 1u)).c_str());
    else
        KillTimer(1);
}

int cStatusBar::MessageRoom() {
    return MessageGadget().GetBounds().Width() - kMessageIndent;
}

// The bar's font stands in for the message's while the bar paints; the buttons on the bar are
// windows of their own and paint with the bar's font as ever.
void cStatusBar::Paint(TDC& dc, bool erase, TRect& rect) {
    TFont& font = GetFont();
    const TFont own = font;
    const plat::Font& f = own.Platform();
    const std::string& text = MessageGadget().GetText();
    const int room = MessageRoom();
    int points = f.Points();
    while (points > kSmallestPoints &&
           plat::Font(points, f.Bold(), f.Italic()).Extent(text).cx > room)
        --points;
    if (points != f.Points()) font = TFont(points, f.Bold(), f.Italic());
    TStatusBar::Paint(dc, erase, rect);
    font = own;
}
