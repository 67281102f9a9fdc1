#include "context/MapContext.h"

#include "context/Sound.h"
#include "context/StatusBar.h"
#include "context/TestDisplay.h"
#include "platform/core/WindowManager.h"
#include "platform/gdi/Look.h"
#include "platform/sound/SoundService.h"

cTestDisplay* cMapContext::Display = nullptr;
cStatusBar* cMapContext::StatusBar = nullptr;
TClientDC* cMapContext::DC = nullptr;
std::vector<cArea*>* cMapContext::Areas = nullptr;
std::vector<cProvinceArea*>* cMapContext::ProvinceAreas = nullptr;
std::vector<cWaterArea*>* cMapContext::WaterAreas = nullptr;
TBitmap* cMapContext::BackgroundBitmap = nullptr;
TBitmap* cMapContext::BlueDotBitmap = nullptr;
TBitmap* cMapContext::YellowDotBitmap = nullptr;
TBitmap* cMapContext::StarBitmap = nullptr;
TBitmap* cMapContext::CorrectAnswerBitmap = nullptr;
TBitmap* cMapContext::WrongAnswerBitmap = nullptr;
TFont* cMapContext::LabelFont = nullptr;
int16_t cMapContext::SoundAvailable = 0;
int16_t cMapContext::AnswerSoundsOn = 0;
int16_t cMapContext::InterfaceSoundsOn = 0;
cSound* cMapContext::ClickSound = nullptr;
cSound* cMapContext::ZoomSound = nullptr;
cSound* cMapContext::CorrectSound = nullptr;
cSound* cMapContext::WrongSound = nullptr;
cSound* cMapContext::ArrowSound = nullptr;
cSound* cMapContext::NoSound = nullptr;
cEdition cMapContext::Edition = cEdition::Europe1993;

namespace {
bool g_colourSafe = false;
TBitmap* g_colourSafeMark = nullptr;

// The dot in the palette's colours: its ring (the standard dot's black) in the ring's colour,
// the rest of the dot in the fill; the corners, which show the picture's ground, as they are.
TBitmap* RecolouredMark(const TBitmap& dot, const cHighlightPalette& palette) {
    auto* mark = new TBitmap(dot.Width(), dot.Height());
    plat::Surface pixels = dot.Surface();
    const uint32_t ground = pixels.Pixel(0, 0);
    const uint32_t ring = plat::PixelFromColor(kStandardHighlight.MarkRing);
    for (int y = 0; y < pixels.Height(); ++y)
        for (int x = 0; x < pixels.Width(); ++x) {
            uint32_t p = pixels.Pixel(x, y);
            if (p != ground)
                pixels.SetPixel(
                    x, y, plat::PixelFromColor(p == ring ? palette.MarkRing : palette.MarkFill));
        }
    mark->Platform().Pixels() = std::move(pixels);
    return mark;
}
}  // namespace

void cMapContext::SetColourSafe(bool on) {
    g_colourSafe = on;
}

bool cMapContext::ColourSafe() {
    return g_colourSafe;
}

const cHighlightPalette& cMapContext::Highlight() {
    return g_colourSafe ? kColourSafeHighlight : kStandardHighlight;
}

TBitmap* cMapContext::LitMarkBitmap() {
    if (!g_colourSafe || !BlueDotBitmap) return BlueDotBitmap;
    if (!g_colourSafeMark) g_colourSafeMark = RecolouredMark(*BlueDotBitmap, kColourSafeHighlight);
    return g_colourSafeMark;
}

void cMapContext::Open(cStatusBar* statusBar, cTestDisplay* display) {
    DC = new TClientDC(*display);
    Areas = new std::vector<cArea*>();
    Areas->reserve(86);
    ProvinceAreas = new std::vector<cProvinceArea*>();
    ProvinceAreas->reserve(61);
    WaterAreas = new std::vector<cWaterArea*>();
    WaterAreas->reserve(26);
    const TModule& module = *display->GetModule();
    BackgroundBitmap = new TBitmap(module, EditionResource("BITMAP_BACKGROUND", Edition));
    BlueDotBitmap = new TBitmap(module, "BITMAP_BLUEDOT");
    YellowDotBitmap = new TBitmap(module, "BITMAP_YELLDOT");
    StarBitmap = new TBitmap(module, "BITMAP_STAR");
    CorrectAnswerBitmap = new TBitmap(module, "BITMAP_CORRECT_ANSWER");
    WrongAnswerBitmap = new TBitmap(module, "BITMAP_WRONG_ANSWER");
    StatusBar = statusBar;
    Display = display;
    LabelFont = new TGadgetWindowFont(11, false, false);

    // The sound system is usable with multimedia versions 1.0, 1.1 and 3.10 only.
    uint16_t version = plat::mmsystemGetVersion();
    SoundAvailable = (version == 0x0100 || version == 0x0101 || version == 0x030A) ? 1 : 0;
    if (SoundAvailable) {
        AnswerSoundsOn = 1;
        InterfaceSoundsOn = 1;
        ClickSound = new cSound("SOUND_CLICK", &module);
        ZoomSound = new cSound("SOUND_ZOOM", &module);
        CorrectSound = new cSound("SOUND_CORRECT", &module);
        WrongSound = new cSound("SOUND_WRONG", &module);
        ArrowSound = new cSound("SOUND_ARROW", &module);
        NoSound = new cSound("SOUND_NOSOUND", &module);
    }
}

// The areas are their owners' to release first: the arrays go empty or not, the rest here.
void cMapContext::Close() {
    delete Areas;
    delete ProvinceAreas;
    delete WaterAreas;
    for (cSound** s :
         {&ClickSound, &ZoomSound, &CorrectSound, &WrongSound, &ArrowSound, &NoSound}) {
        delete *s;
        *s = nullptr;
    }
    for (TBitmap** b : {&BackgroundBitmap, &BlueDotBitmap, &YellowDotBitmap, &StarBitmap,
                        &CorrectAnswerBitmap, &WrongAnswerBitmap, &g_colourSafeMark}) {
        delete *b;
        *b = nullptr;
    }
    delete LabelFont;
    delete DC;
    Areas = nullptr;
    ProvinceAreas = nullptr;
    WaterAreas = nullptr;
    LabelFont = nullptr;
    DC = nullptr;
    Display = nullptr;
    StatusBar = nullptr;
    SoundAvailable = AnswerSoundsOn = InterfaceSoundsOn = 0;
    g_colourSafe = false;
    Edition = cEdition::Europe1993;
}

TPoint CenterBitmap(const TBitmap& bitmap, const TWindow& window) {
    TRect r = window.GetWindowRect();
    return {(r.Width() - bitmap.Width()) / 2, (r.Height() - bitmap.Height()) / 2};
}

void PaintPlainMap(TDC& dc) {
    TMemoryDC mem(dc);
    mem.SelectObject(*cMapContext::BackgroundBitmap);
    dc.BitBlt(0, 0, cMapContext::BackgroundBitmap->Width(), cMapContext::BackgroundBitmap->Height(),
              mem, 0, 0);
}

void HoldFrame(uint32_t start, uint32_t frameMs) {
    uint32_t elapsed = plat::GetTickCount() - start;
    if (elapsed < frameMs) plat::TheWindowManager().Sleep(frameMs - elapsed);
}

void DrawInsetPanel(const TRect& r) {
    TDC& dc = *cMapContext::DC;
    plat::Brush oldBrush = dc.SelectBrush(plat::Brush::Solid(plat::look::kFace));
    plat::Pen oldPen = dc.SelectPen(plat::Pen::Solid(plat::look::kFace));
    dc.Rectangle(r);
    dc.SelectPen(plat::Pen::Solid(plat::look::kDarkShadow));
    dc.MoveTo(r.left, r.bottom);
    dc.LineTo(r.left, r.top);
    dc.LineTo(r.right, r.top);
    dc.SelectPen(plat::Pen::Solid(plat::look::kHighlight));
    dc.LineTo(r.right, r.bottom);
    dc.LineTo(r.left, r.bottom);
    dc.SelectPen(oldPen);
    dc.SelectBrush(oldBrush);
}
