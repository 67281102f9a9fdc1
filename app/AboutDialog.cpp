#include "app/AboutDialog.h"

#include "context/MapContext.h"
#include "context/Sound.h"
#include "engine/Test.h"
#include "platform/core/WindowManager.h"

cAboutDialog::cAboutDialog(TWindow* parent, TModule* module, cEdition europe)
    : TDialog(parent, 2500, module),
      AboutBitmap(new TBitmap(*GetModule(), "BITMAP_ABOUT")),
      LogoBitmap(new TBitmap(*GetModule(), "BITMAP_LOGO")),
      LogoY(290),
      LogoX(50),
      Europe(europe) {
    // The silent sound cuts off whatever still plays.
    if (cTest::InterfaceSoundsOn && cTest::NoSound) cTest::NoSound->Play(false);
}

cAboutDialog::~cAboutDialog() {
    delete AboutBitmap;
    delete LogoBitmap;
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
    OkButton =
        new TButton(this, IDOK, "OK", (client.Width() - 64) / 2, client.Height() - 41 - 10, 64, 41);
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

// In the picture, the ocean under the title card, round the line "Europe as it was in 1993"
// (columns 20 to 138, rows 163 to 172), and the column its lines are centred on.
const TRect kEditionLine(2, 158, 158, 177);
constexpr int kEditionCentre = 79;
const plat::COLORREF kOcean = plat::RGB(0, 0, 255);

}  // namespace

void cAboutDialog::DrawEditionLine(TDC& dc) const {
    if (Europe == cEdition::Europe1993) return;
    dc.FillRect(kEditionLine, TBrush(kOcean));
    TFont font(8);
    dc.SelectObject(font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(plat::RGB(255, 255, 255));
    const std::string text = EditionMapText(Europe);
    TSize size = dc.GetTextExtent(text);
    dc.TextOut(kEditionCentre - size.cx / 2, kEditionLine.top + 3, text);
    dc.RestoreFont();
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
    DrawEditionLine(dc);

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
    // go back there.
    mem.SelectObject(*AboutBitmap);
    dc.BitBlt(aw - 30, 0, 30, ah, mem, aw - 30, 0);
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
