#include "context/MapContext.h"

#include <utility>

#include "context/Sound.h"
#include "context/StatusBar.h"
#include "context/TestDisplay.h"
#include "platform/core/WindowManager.h"
#include "platform/gdi/Look.h"
#include "platform/sound/SoundService.h"

namespace {

// The one object of an open context. Its members are made in the order of their declaration,
// which is the order the later ones rely on, and destroyed in the reverse one.
struct cParts {
    cParts() = default;
    cParts(cStatusBar* statusBar, cTestDisplay* display);

    std::unique_ptr<TClientDC> DC;
    std::unique_ptr<std::vector<cMapContext::cOwnedArea>> Areas;
    std::unique_ptr<std::vector<cProvinceArea*>> ProvinceAreas;
    std::unique_ptr<std::vector<cWaterArea*>> WaterAreas;
    std::unique_ptr<TBitmap> BackgroundBitmap;
    std::unique_ptr<TBitmap> BlueDotBitmap;
    std::unique_ptr<TBitmap> YellowDotBitmap;
    std::unique_ptr<TBitmap> StarBitmap;
    std::unique_ptr<TBitmap> CorrectAnswerBitmap;
    std::unique_ptr<TBitmap> WrongAnswerBitmap;
    // The colour-safe copy of the blue dot, made when it is first asked for.
    std::unique_ptr<TBitmap> ColourSafeMark;
    cStatusBar* StatusBar = nullptr;
    cTestDisplay* Display = nullptr;
    std::unique_ptr<TGadgetWindowFont> LabelFont;
    bool SoundAvailable = false;
    bool AnswerSoundsOn = false;
    bool InterfaceSoundsOn = false;
    std::unique_ptr<cSound> ClickSound;
    std::unique_ptr<cSound> ZoomSound;
    std::unique_ptr<cSound> CorrectSound;
    std::unique_ptr<cSound> WrongSound;
    std::unique_ptr<cSound> ArrowSound;
    std::unique_ptr<cSound> NoSound;
};

// The sound system is usable with multimedia versions 1.0, 1.1 and 3.10 only.
bool SoundSystemUsable() {
    uint16_t version = plat::mmsystemGetVersion();
    return version == 0x0100 || version == 0x0101 || version == 0x030A;
}

cParts::cParts(cStatusBar* statusBar, cTestDisplay* display)
    : DC(std::make_unique<TClientDC>(*display)),
      Areas(std::make_unique<std::vector<cMapContext::cOwnedArea>>()),
      ProvinceAreas(std::make_unique<std::vector<cProvinceArea*>>()),
      WaterAreas(std::make_unique<std::vector<cWaterArea*>>()),
      StatusBar(statusBar),
      Display(display) {
    Areas->reserve(86);
    ProvinceAreas->reserve(61);
    WaterAreas->reserve(26);
    const TModule& module = *display->GetModule();
    const std::string map = EditionResource("BITMAP_BACKGROUND", cMapContext::Edition);
    BackgroundBitmap = std::make_unique<TBitmap>(module, map);
    BlueDotBitmap = std::make_unique<TBitmap>(module, "BITMAP_BLUEDOT");
    YellowDotBitmap = std::make_unique<TBitmap>(module, "BITMAP_YELLDOT");
    StarBitmap = std::make_unique<TBitmap>(module, "BITMAP_STAR");
    CorrectAnswerBitmap = std::make_unique<TBitmap>(module, "BITMAP_CORRECT_ANSWER");
    WrongAnswerBitmap = std::make_unique<TBitmap>(module, "BITMAP_WRONG_ANSWER");
    LabelFont = std::make_unique<TGadgetWindowFont>(11, false, false);
    SoundAvailable = AnswerSoundsOn = InterfaceSoundsOn = SoundSystemUsable();
    if (!SoundAvailable) return;
    ClickSound = std::make_unique<cSound>("SOUND_CLICK", &module);
    ZoomSound = std::make_unique<cSound>("SOUND_ZOOM", &module);
    CorrectSound = std::make_unique<cSound>("SOUND_CORRECT", &module);
    WrongSound = std::make_unique<cSound>("SOUND_WRONG", &module);
    ArrowSound = std::make_unique<cSound>("SOUND_ARROW", &module);
    NoSound = std::make_unique<cSound>("SOUND_NOSOUND", &module);
}

cParts g_parts;
bool g_colourSafe = false;

// The dot in the palette's colours: its ring (the standard dot's black) in the ring's colour,
// the rest of the dot in the fill; the corners, which show the picture's ground, as they are.
std::unique_ptr<TBitmap> RecolouredMark(const TBitmap& dot, const cHighlightPalette& palette) {
    auto mark = std::make_unique<TBitmap>(dot.Width(), dot.Height());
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

cTestDisplay*& cMapContext::Display = g_parts.Display;
cStatusBar*& cMapContext::StatusBar = g_parts.StatusBar;
std::unique_ptr<TClientDC>& cMapContext::DC = g_parts.DC;
std::unique_ptr<std::vector<cMapContext::cOwnedArea>>& cMapContext::Areas = g_parts.Areas;
std::unique_ptr<std::vector<cProvinceArea*>>& cMapContext::ProvinceAreas = g_parts.ProvinceAreas;
std::unique_ptr<std::vector<cWaterArea*>>& cMapContext::WaterAreas = g_parts.WaterAreas;
std::unique_ptr<TBitmap>& cMapContext::BackgroundBitmap = g_parts.BackgroundBitmap;
std::unique_ptr<TBitmap>& cMapContext::BlueDotBitmap = g_parts.BlueDotBitmap;
std::unique_ptr<TBitmap>& cMapContext::YellowDotBitmap = g_parts.YellowDotBitmap;
std::unique_ptr<TBitmap>& cMapContext::StarBitmap = g_parts.StarBitmap;
std::unique_ptr<TBitmap>& cMapContext::CorrectAnswerBitmap = g_parts.CorrectAnswerBitmap;
std::unique_ptr<TBitmap>& cMapContext::WrongAnswerBitmap = g_parts.WrongAnswerBitmap;
std::unique_ptr<TGadgetWindowFont>& cMapContext::LabelFont = g_parts.LabelFont;
bool& cMapContext::SoundAvailable = g_parts.SoundAvailable;
bool& cMapContext::AnswerSoundsOn = g_parts.AnswerSoundsOn;
bool& cMapContext::InterfaceSoundsOn = g_parts.InterfaceSoundsOn;
std::unique_ptr<cSound>& cMapContext::ClickSound = g_parts.ClickSound;
std::unique_ptr<cSound>& cMapContext::ZoomSound = g_parts.ZoomSound;
std::unique_ptr<cSound>& cMapContext::CorrectSound = g_parts.CorrectSound;
std::unique_ptr<cSound>& cMapContext::WrongSound = g_parts.WrongSound;
std::unique_ptr<cSound>& cMapContext::ArrowSound = g_parts.ArrowSound;
std::unique_ptr<cSound>& cMapContext::NoSound = g_parts.NoSound;
cEdition cMapContext::Edition = cEdition::Europe1993;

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
    if (!g_colourSafe || !BlueDotBitmap) return BlueDotBitmap.get();
    if (!g_parts.ColourSafeMark)
        g_parts.ColourSafeMark = RecolouredMark(*BlueDotBitmap, kColourSafeHighlight);
    return g_parts.ColourSafeMark.get();
}

void cMapContext::Open(cStatusBar* statusBar, cTestDisplay* display) {
    g_parts = cParts(statusBar, display);
}

// The closed context is empty before the old parts go, so that nothing they release meets a
// half-closed one.
void cMapContext::Close() {
    (void)std::exchange(g_parts, cParts());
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
