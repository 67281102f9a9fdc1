#include "app/AboutDialog.h"

#include "context/MapContext.h"
#include "context/Sound.h"
#include "engine/Test.h"
#include "platform/core/WindowManager.h"
#include "platform/text/Translate.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

cAboutDialog::cAboutDialog(TWindow* parent, TModule* module, cEdition europe)
    : TDialog(parent, 2500, module),
      AboutBitmap(std::make_unique<TBitmap>(*GetModule(), "BITMAP_ABOUT")),
      LogoBitmap(std::make_unique<TBitmap>(*GetModule(), "BITMAP_LOGO")),
      LogoY(290),
      LogoX(50),
      Europe(europe) {
    // The silent sound cuts off whatever still plays.
    if (cTest::InterfaceSoundsOn && cTest::NoSound) cTest::NoSound->Play(false);
}

// Centred in the parent's client area, as large as the picture; the parent's client
// coordinates are the screen's.
void cAboutDialog::SetupWindow() {
    TRect parent = Parent ? Parent->GetClientRect() : GetWindowRect();
    int w = AboutBitmap->Width(), h = AboutBitmap->Height();
    int x = (parent.right - parent.left - w) / 2 + parent.left;
    int y = (parent.bottom - parent.top - h) / 2 + parent.top;
    MoveWindow(x, y, w, h);
    TRect client = GetClientRect();
    OkButton = new TButton(this, IDOK, plat::Tr("OK").c_str(), (client.Width() - 64) / 2,
                           client.Height() - 41 - 10, 64, 41);
    TDialog::SetupWindow();
}

int16_t cAboutDialog::SlideStep(int16_t x) const {
    if (LogoX < x - 35) return static_cast<int16_t>(x - 35);
    if (LogoX < x - 20) return static_cast<int16_t>(x - 20);
    if (LogoX < x - 15) return static_cast<int16_t>(x - 15);
    if (LogoX < x - 10) return static_cast<int16_t>(x - 10);
    return LogoX;
}

void cAboutDialog::FrameDone(uint32_t start) {
    HoldFrame(start, kFrameMs);
}

namespace {

const plat::COLORREF kOcean = plat::RGB(0, 0, 255);
const plat::COLORREF kBlack = plat::RGB(0, 0, 0);
const plat::COLORREF kNavy = plat::RGB(0, 0, 128);
const plat::COLORREF kWhite = plat::RGB(255, 255, 255);

// In the picture, the ocean under the title card, round the line "Europe as it was in 1993"
// (columns 20 to 138, rows 163 to 172).
const cAboutDialog::PictureLine kEditionLine = {
    N_("Europe as it was in 1993"), TRect(2, 158, 158, 177), 79, 161, 8, false, kWhite};

// Each block of credits has the picture's card beside the OK button: columns 8 to 210 on the
// left, 290 to 492 on the right, 8 columns from the button and from the picture's edge.
constexpr int kLeftCredits = 109, kRightCredits = 391;
const cAboutDialog::PictureLine kCredits[] = {
    {N_("Map data"), TRect(8, 372, 211, 389), kLeftCredits, 374, 10, true, kBlack},
    {N_("Natural Earth, public domain"), TRect(8, 389, 211, 405), kLeftCredits, 390, 10, false,
     kBlack},
    {N_("\u00A9 OpenStreetMap contributors, ODbL"), TRect(8, 405, 211, 421), kLeftCredits, 406, 8,
     false, kNavy},
    {N_("City positions"), TRect(290, 372, 493, 389), kRightCredits, 374, 10, true, kBlack},
    {N_("GeoNames, CC BY 4.0"), TRect(290, 389, 493, 405), kRightCredits, 390, 10, false, kBlack},
    {N_("Font: Liberation Sans, OFL"), TRect(290, 405, 493, 421), kRightCredits, 406, 8, false,
     kNavy},
};

// The title card's sentence under the name, broken into lines as the picture has it: inside the
// card's navy line, five lines of 15 rows at most, centred on the card.
const char* const kCardText =
    N_("Learn the countries,\nseas, capitals,\nlanguages and money\nof Europe, then\ntest "
       "yourself.");
const TRect kCardLines(10, 70, 149, 147);
constexpr int kCardCentre = 79;
constexpr int kCardLineStep = 15;

// The lines `text` takes: a line break of its own ends a line, and a line wider than `width`
// in `font` wraps at its blanks.
std::vector<std::string> Wrapped(const plat::Font& font, const std::string& text, int width) {
    std::vector<std::string> lines;
    size_t from = 0;
    while (from <= text.size()) {
        size_t stop = text.find('\n', from);
        if (stop == std::string::npos) stop = text.size();
        std::string line;
        size_t at = from;
        while (at < stop) {
            size_t end = std::min(text.find(' ', at), stop);
            const std::string word = text.substr(at, end - at);
            at = end + 1;
            if (word.empty()) continue;
            const std::string longer = line.empty() ? word : line + " " + word;
            if (!line.empty() && font.Extent(longer).cx > width) {
                lines.push_back(line);
                line = word;
            } else {
                line = longer;
            }
        }
        if (!line.empty()) lines.push_back(line);
        from = stop + 1;
    }
    return lines;
}

void Centred(TDC& dc, const std::string& text, int centre, int top) {
    TSize size = dc.GetTextExtent(text);
    dc.TextOut(centre - size.cx / 2, top, text);
}

// The line's text in its font and colour, centred where it stands.
void Write(TDC& dc, const cAboutDialog::PictureLine& line, const std::string& text) {
    TFont font(line.points, line.bold);
    dc.SelectObject(font);
    dc.SetTextColor(line.colour);
    Centred(dc, text, line.centre, line.top);
    dc.RestoreFont();
}

}  // namespace

// A text w wide starts at centre - w / 2: its left half may take one column more than its right.
int cAboutDialog::PictureLine::Room() const {
    return std::min(2 * (centre - cover.left) + 1, 2 * (cover.right - centre));
}

std::span<const cAboutDialog::PictureLine> cAboutDialog::Credits() {
    return kCredits;
}

const cAboutDialog::PictureLine& cAboutDialog::EditionLine() {
    return kEditionLine;
}

const char* cAboutDialog::CardText() {
    return kCardText;
}

std::vector<std::string> cAboutDialog::CardLines(const std::string& text, int& points) {
    for (points = kCardPoints; points > kSmallestCardPoints; --points) {
        std::vector<std::string> lines = Wrapped(plat::Font(points), text, kCardRoom);
        if (static_cast<int>(lines.size()) <= kCardMaxLines) return lines;
    }
    return Wrapped(plat::Font(points), text, kCardRoom);
}

void cAboutDialog::DrawEditionLine(TDC& dc) const {
    std::optional<std::string> text;
    if (Europe == cEdition::Europe1993)
        text = plat::TrFind({}, kEditionLine.text);
    else
        text = plat::Tr(EditionMapText(Europe));
    if (!text) return;
    dc.FillRect(kEditionLine.cover, TBrush(kOcean));
    dc.SetBkMode(TRANSPARENT);
    Write(dc, kEditionLine, *text);
}

// Only what the catalogue translates is written over the picture: in English the picture
// stands as it is.
void cAboutDialog::DrawTranslatedLines(TDC& dc, TDC& picture) const {
    dc.SetBkMode(TRANSPARENT);
    if (std::optional<std::string> card = plat::TrFind({}, kCardText)) {
        dc.FillRect(kCardLines, TBrush(picture.GetPixel(kCardLines.left, kCardLines.top)));
        int points = kCardPoints;
        const std::vector<std::string> lines = CardLines(*card, points);
        TFont font(points);
        dc.SelectObject(font);
        dc.SetTextColor(kBlack);
        const int step = points == kCardPoints ? kCardLineStep : font.Height();
        int top = kCardLines.top + 2;
        for (const std::string& line : lines) {
            Centred(dc, line, kCardCentre, top);
            top += step;
        }
        dc.RestoreFont();
    }
    // A block of credits is written whole where one of its lines is translated: a line's
    // descenders reach into the place of the line under it, which its clearing would cut.
    for (int centre : {kLeftCredits, kRightCredits}) {
        bool translated = false;
        for (const PictureLine& l : kCredits)
            translated = translated || (l.centre == centre && plat::TrFind({}, l.text));
        if (!translated) continue;
        for (const PictureLine& l : kCredits)
            if (l.centre == centre)
                dc.FillRect(l.cover, TBrush(picture.GetPixel(l.cover.left, l.cover.top)));
        for (const PictureLine& l : kCredits)
            if (l.centre == centre) Write(dc, l, plat::Tr(l.text));
    }
}

void cAboutDialog::DrawLines(TDC& dc, TDC& picture) const {
    DrawEditionLine(dc);
    DrawTranslatedLines(dc, picture);
}

// The picture goes on through a context of the window's own, not the paint request's, so the
// whole of it is drawn whatever part was invalid; the platform has validated the window before
// this runs, so nothing erases it afterwards.
void cAboutDialog::Paint(TDC&, bool, TRect&) {
    TClientDC dc(*this);
    TMemoryDC mem(dc);
    int aw = AboutBitmap->Width(), ah = AboutBitmap->Height();
    int lw = LogoBitmap->Width(), lh = LogoBitmap->Height();
    mem.SelectObject(*AboutBitmap);
    dc.BitBlt(0, 0, aw, ah, mem, 0, 0);
    DrawLines(dc, mem);

    mem.SelectObject(*LogoBitmap);
    if (cTest::InterfaceSoundsOn && cTest::ArrowSound) cTest::ArrowSound->Play(true);

    int16_t x = static_cast<int16_t>(lw / 2);
    while (x > LogoX) {
        uint32_t t = plat::GetTickCount();
        x = SlideStep(x);
        dc.BitBlt(x, LogoY, lw, lh, mem, 0, 0);
        FrameDone(t);
    }

    // The slide leaves logo pixels beyond the picture's right part; the picture's own columns
    // go back there, and with them the lines written over the picture (the right-hand credits
    // reach into those columns).
    mem.SelectObject(*AboutBitmap);
    dc.BitBlt(aw - 30, 0, 30, ah, mem, aw - 30, 0);
    DrawLines(dc, mem);
    mem.SelectObject(*LogoBitmap);

    for (int i = 0; i <= 10; ++i) {
        uint32_t t = plat::GetTickCount();
        int d = i % 2 == 0 ? 1 : -1;
        dc.BitBlt(x + lw - 360, LogoY + d, 360, lh, mem, lw - 360, 0);
        dc.BitBlt(x + lw - 270, LogoY + 2 * d, 270, lh, mem, lw - 270, 0);
        dc.BitBlt(x + lw - 90, LogoY + 3 * d, 90, lh, mem, lw - 90, 0);
        FrameDone(t);
    }

    dc.BitBlt(LogoX, LogoY, lw, lh, mem, 0, 0);
    mem.RestoreBitmap();
    // The picture covered the button: it paints again over it.
    if (OkButton) OkButton->Invalidate(false);
}
