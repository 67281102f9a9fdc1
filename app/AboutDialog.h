// The About box: a borderless picture whose logo slides leftwards into place, wobbles and comes
// to rest, with a sound, and an OK button at the bottom. It is also the splash screen.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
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

    void SetupWindow() override;
    // Plays the whole animation on every paint.
    void Paint(TDC& dc, bool erase, TRect& rect) override;

    std::unique_ptr<TBitmap> AboutBitmap;
    std::unique_ptr<TBitmap> LogoBitmap;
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
    // Both of the above.
    void DrawLines(TDC& dc, TDC& picture) const;

  public:
    // A line the picture carries in English, where the program writes it in another language:
    // the place it clears (in the colour the picture has at its top-left) and the text centred
    // on `centre` from row `top` in that place.
    struct PictureLine {
        const char* text;
        TRect cover;
        int centre;
        int top;
        int points;
        bool bold;
        plat::COLORREF colour;
        // The widest text that, centred where it stands, stays within its place.
        int Room() const;
        plat::Font Font() const { return plat::Font(points, bold); }
    };
    // The two blocks of credits either side of the OK button, the left one first, each from its
    // heading down.
    static std::span<const PictureLine> Credits();
    // The line under the title card that names the edition the map shows (the picture's own
    // text is 1993's).
    static const PictureLine& EditionLine();

    // The title card's sentence in English, its lines broken as the picture breaks them.
    static const char* CardText();
    // The lines the title card's sentence takes (broken where it has line breaks, and wrapped
    // where a line is wider than the card), and their size in `points`: 10 points, or as many
    // fewer (down to 8) as keep it within five lines.
    static std::vector<std::string> CardLines(const std::string& text, int& points);
    static constexpr int kCardPoints = 10;
    static constexpr int kSmallestCardPoints = 8;
    static constexpr int kCardRoom = 134;
    static constexpr int kCardMaxLines = 5;
};
