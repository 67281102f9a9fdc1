// The About box: a borderless picture whose logo slides leftwards into place, wobbles and comes
// to rest, with a sound, and an OK button at the bottom. It is also the splash screen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "context/Edition.h"
#include "framework/Button.h"
#include "framework/Dialog.h"
#include "framework/Gdi.h"

class cAboutDialog : public TDialog {
  public:
    // The pictures come from `module` when one is given, else from the program's module. The
    // picture names the edition of 1993 under its title; another edition's year is written
    // over that line.
    explicit cAboutDialog(TWindow* parent, TModule* module = nullptr,
                          cEdition europe = cEdition::Europe1993);
    ~cAboutDialog() override;

    void SetupWindow() override;
    // Plays the whole animation on every paint.
    void Paint(TDC& dc, bool erase, TRect& rect) override;

    TBitmap* AboutBitmap;
    TBitmap* LogoBitmap;
    int16_t LogoY;
    int16_t LogoX;
    TButton* OkButton = nullptr;
    cEdition Europe;

    // The pace of the animation: the platform's tick count changes every millisecond here,
    // so each frame waits a fixed interval instead of the next tick.
    static constexpr uint32_t kFrameMs = 30;

    // One step of the slide from x towards LogoX.
    int16_t SlideStep(int16_t x) const;

  protected:
    // Waits out the frame begun at tick `start`.
    virtual void FrameDone(uint32_t start);
    // The line under the title card that says which Europe the map shows, for an edition
    // other than the picture's own or in another language than the picture's.
    void DrawEditionLine(TDC& dc) const;
    // The picture's other lines (the title card's sentence, the credits) where the language in
    // use has them otherwise, written over the picture; `picture` holds it.
    void DrawTranslatedLines(TDC& dc, TDC& picture) const;

  public:
    // The lines the title card's sentence takes (broken where it has line breaks, and wrapped
    // where a line is wider than the card), and their size in `points`: 10 points, or as many
    // fewer (down to 8) as keep it within five lines.
    static std::vector<std::string> CardLines(const std::string& text, int& points);
    static constexpr int kCardPoints = 10;
    static constexpr int kSmallestCardPoints = 8;
    static constexpr int kCardRoom = 134;
    static constexpr int kCardMaxLines = 5;
};
