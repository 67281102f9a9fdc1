// The shared map context: what every drawing, sound and status text of the program goes
// through — the display, the status bar, one drawing context on the display, the three area
// arrays, the pictures, the label font and the sounds. The test object opens it as it is made
// and closes it as it goes (it derives from this class, so these names read as cTest::Display);
// the areas, the details view and the questions use it without knowing the test.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "context/Edition.h"
#include "context/Forward.h"
#include "context/Highlight.h"
#include "framework/Gdi.h"
#include "geo/Forward.h"

class cMapContext {
  public:
    // An area as the context keeps it. The areas' classes are the map's, above this layer, so
    // each comes with the deleter of its own class, given where the area is made.
    using cOwnedArea = std::unique_ptr<cArea, void (*)(cArea*)>;

    // The parts of an open context, each a member of the one object that Open makes and Close
    // destroys; these names refer to those members. The display and the status bar are the
    // frame's, everything else the context's own. While the context is closed every pointer is
    // null and every flag false.
    static cTestDisplay*& Display;
    static cStatusBar*& StatusBar;
    static std::unique_ptr<TClientDC>& DC;
    // Every area in load order, which the context owns; the countries and the bodies of water
    // among them, in the same order.
    static std::unique_ptr<std::vector<cOwnedArea>>& Areas;
    static std::unique_ptr<std::vector<cProvinceArea*>>& ProvinceAreas;
    static std::unique_ptr<std::vector<cWaterArea*>>& WaterAreas;
    static std::unique_ptr<TBitmap>& BackgroundBitmap;
    static std::unique_ptr<TBitmap>& BlueDotBitmap;
    static std::unique_ptr<TBitmap>& YellowDotBitmap;
    static std::unique_ptr<TBitmap>& StarBitmap;
    static std::unique_ptr<TBitmap>& CorrectAnswerBitmap;
    static std::unique_ptr<TBitmap>& WrongAnswerBitmap;
    static std::unique_ptr<TGadgetWindowFont>& LabelFont;
    static bool& SoundAvailable;
    static bool& AnswerSoundsOn;
    static bool& InterfaceSoundsOn;
    // Null when the sound system is not usable.
    static std::unique_ptr<cSound>& ClickSound;
    static std::unique_ptr<cSound>& ZoomSound;
    static std::unique_ptr<cSound>& CorrectSound;
    static std::unique_ptr<cSound>& WrongSound;
    static std::unique_ptr<cSound>& ArrowSound;
    static std::unique_ptr<cSound>& NoSound;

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
    // that palette's fill and ring, made at the first call.
    static TBitmap* LitMarkBitmap();

    // Makes the parts on the display, in the order later steps rely on: the drawing context,
    // the empty area arrays, the bitmaps (the edition's map), the status bar and display, the
    // label font, then the sounds when the multimedia version allows them.
    static void Open(cStatusBar* statusBar, cTestDisplay* display);
    // Destroys them, the areas in the arrays included, in the reverse order of their making.
    static void Close();

  protected:
    // The test object's way: open as it is made, closed once its own members are gone.
    cMapContext(cStatusBar* statusBar, cTestDisplay* display) { Open(statusBar, display); }
    ~cMapContext() { Close(); }
    cMapContext(const cMapContext&) = delete;
    cMapContext& operator=(const cMapContext&) = delete;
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
