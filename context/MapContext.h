// The shared map context: what every drawing, sound and status text of the program goes
// through — the display, the status bar, one drawing context on the display, the three area
// arrays, the pictures, the label font and the sounds. The test object sets it up and releases
// it (it derives from this class, so its members read as cTest::Display); the areas, the
// details view and the questions use it without knowing the test.
#pragma once

#include <cstdint>
#include <vector>

#include "context/Edition.h"
#include "context/Forward.h"
#include "context/Highlight.h"
#include "framework/Gdi.h"
#include "geo/Forward.h"

class cMapContext {
  public:
    static cTestDisplay* Display;
    static cStatusBar* StatusBar;
    static TClientDC* DC;
    static std::vector<cArea*>* Areas;
    static std::vector<cProvinceArea*>* ProvinceAreas;
    static std::vector<cWaterArea*>* WaterAreas;
    static TBitmap* BackgroundBitmap;
    static TBitmap* BlueDotBitmap;
    static TBitmap* YellowDotBitmap;
    static TBitmap* StarBitmap;
    static TBitmap* CorrectAnswerBitmap;
    static TBitmap* WrongAnswerBitmap;
    static TFont* LabelFont;
    static int16_t SoundAvailable;
    static int16_t AnswerSoundsOn;
    static int16_t InterfaceSoundsOn;
    static cSound* ClickSound;
    static cSound* ZoomSound;
    static cSound* CorrectSound;
    static cSound* WrongSound;
    static cSound* ArrowSound;
    static cSound* NoSound;
    // The edition of the map and facts this run shows: set by the program before the context
    // opens, whose map picture is the edition's; Close goes back to 1993.
    static cEdition Edition;

    // The highlight the areas and cities are lit in: the standard palette, or the colour-safe
    // one. Switched by the program from its settings before the context opens; Close goes
    // back to the standard one.
    static void SetColourSafe(bool on);
    static bool ColourSafe();
    static const cHighlightPalette& Highlight();
    // The mark a lit city shows: the blue dot, or in the colour-safe palette a copy of it in
    // that palette's fill and ring.
    static TBitmap* LitMarkBitmap();

    // Sets the context up on the display, in the order later steps rely on: the drawing
    // context, the empty area arrays, the bitmaps (the edition's map), the status bar and
    // display, the label font, then the sounds when the multimedia version allows them.
    static void Open(cStatusBar* statusBar, cTestDisplay* display);
    // Releases everything Open made, the areas in the arrays included, and clears the context.
    static void Close();
};

// The top-left corner that centres the bitmap in the window's outer rectangle; negative
// when the bitmap is the larger. Used as client coordinates.
TPoint CenterBitmap(const TBitmap& bitmap, const TWindow& window);

// The plain map: the background picture copied at (0, 0), nothing highlighted.
void PaintPlainMap(TDC& dc);

// Waits out the rest of an animation frame that began at tick `start` and lasts `frameMs`;
// the wait presents what was drawn first. A frame that overran has no wait left and is
// presented with the next.
void HoldFrame(uint32_t start, uint32_t frameMs);

// A sunken panel on the context's DC: light grey, black top and left edges, white bottom and
// right.
void DrawInsetPanel(const TRect& rect);
