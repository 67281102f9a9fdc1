#include "context/StatusBar.h"

#include <cstring>
#include <string>

cStatusBar::cStatusBar(TWindow* parent, TGadget::TBorderStyle borderStyle, unsigned modeIndicators,
                       TFont* font)
    : TStatusBar(parent, borderStyle, modeIndicators, font) {}

void cStatusBar::AnimateText(const char* text) {
    std::strncpy(AnimText, text ? text : "", sizeof AnimText - 1);
    AnimText[sizeof AnimText - 1] = '\0';
    AnimCount = 0;
    SetTimer(1, 20);
}

void cStatusBar::StopAnimation() {
    KillTimer(1);
}

// A text of n characters is complete after n ticks; tick n + 1 stops the timer.
void cStatusBar::EvTimer(unsigned) {
    size_t n = std::strlen(AnimText);
    uint16_t k = AnimCount;
    AnimCount = static_cast<uint16_t>(k + 1);
    if (k < n)
        SetText(std::string(AnimText, k + 1u).c_str());
    else
        KillTimer(1);
}
