// The status bar onto which a text can be typed out, one more character every 20 ms.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/Gadgets.h"

class cStatusBar : public TStatusBar {
  public:
    cStatusBar(TWindow* parent, TGadget::TBorderStyle borderStyle, unsigned modeIndicators,
               TFont* font);

    // Type the text out (at most 99 characters, UTF-8); a call while typing starts again.
    void AnimateText(const char* text);
    // Stop a typing in progress where it stands.
    void StopAnimation();
    void EvTimer(unsigned timerId) override;
    // A message too wide for its area is written a point smaller, as many points as it takes,
    // so that it shows whole; every other message keeps the bar's font.
    void Paint(TDC& dc, bool erase, TRect& rect) override;
    // The width a message may take: its area's, less the indent it stands at.
    int MessageRoom();
    // The message stands this far in from its area's left edge; below kSmallestPoints a message
    // is no longer stepped down, it is cut at the area's edge instead.
    static constexpr int kMessageIndent = 4;
    static constexpr int kSmallestPoints = 8;

    // The text being typed, cut to kMaxAnimChars characters (code points, whatever their bytes).
    std::string AnimText;
    uint16_t AnimCount = 0;
    static constexpr size_t kMaxAnimChars = 99;
};
