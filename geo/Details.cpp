// A country's details view: its zoom picture with the cities marked, a title panel and an info
// panel, drawn over the display while the country holds the display's hooks.
#include <memory>
#include <string>
#include <vector>

#include "context/Button.h"
#include "context/MapContext.h"
#include "context/StatusBar.h"
#include "context/TestDisplay.h"
#include "geo/CityArea.h"
#include "geo/ProvinceArea.h"
#include "geo/Shown.h"
#include "geo/ZoomPicture.h"
#include "platform/core/WindowManager.h"
#include "platform/gdi/Look.h"
#include "platform/text/Translate.h"

namespace {

const plat::COLORREF kBlack = plat::RGB(0, 0, 0);
const plat::COLORREF kBlue = plat::RGB(0, 0, 255);

// The shared OK button goes with the display it belongs to; the next display gets a new one.
// It is only 12 pixels high: inside its double black frame its light and shadow are one pixel
// each, and its label is written small enough to stand between them.
class cOkButton : public cButton {
  public:
    cOkButton() : cButton(cMapContext::Display, 50, plat::Tr("OK").c_str(), 10, 380, 64, 12, true) {
        SetFont(TGadgetWindowFont(5));
    }
    ~cOkButton() override {
        if (cProvinceArea::OkButton == this) cProvinceArea::OkButton = nullptr;
    }

    void Paint(TDC& dc, bool, TRect&) override {
        const TRect r = GetClientRect();
        const int w = r.Width(), h = r.Height();
        // Both frames, as a default button has them, and one ring of bevel inside.
        const bool pressed = IsPressed();
        plat::DrawPushButton(dc.Platform(), {0, 0, w, h}, true, pressed, 1);
        dc.SelectObject(GetFont());
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(kBlack);
        dc.SetTextAlign(TA_LEFT | TA_TOP);
        const TSize ext = dc.GetTextExtent(Title);
        const int shift = pressed ? 1 : 0;
        dc.TextOut((w - ext.cx) / 2 + shift, (h - ext.cy) / 2 + shift, Title);
        dc.RestoreFont();
    }
};

// The opening animation's pace: each growing panel is presented and stands this long.
constexpr uint32_t kPanelMs = 15;

// A line of the info panel's text is 17 rows below the one before it.
constexpr int kPanelLineStep = 17;

constexpr int kTitlePoints = 14;

}  // namespace

int PictureLeft(int width) {
    return 240 + (400 - width) / 2;
}

TPoint PictureOrigin(int width) {
    return TPoint(PictureLeft(width), 15);
}

std::vector<std::string> InfoPanelLines(const std::string& text) {
    std::vector<std::string> lines;
    const std::string comma = ListSeparator();
    const plat::Font& font = cMapContext::LabelFont->Platform();
    size_t start = 0;
    while (true) {
        size_t end = text.find(comma, start);
        std::string part = text.substr(start, end == std::string::npos ? end : end - start);
        if (!lines.empty() && font.Extent(lines.back() + comma + part).cx <= kInfoPanelRoom)
            lines.back() += comma + part;
        else
            lines.push_back(part);
        if (end == std::string::npos) return lines;
        start = end + comma.size();
    }
}

TGadgetWindowFont TitleFont(const std::string& name) {
    int points = kTitlePoints;
    while (points > kSmallestTitlePoints && plat::Font(points).Extent(name).cx > kTitleRoom)
        --points;
    return TGadgetWindowFont(points, false, false);
}

cButton* cProvinceArea::OkButton = nullptr;

void cProvinceArea::ShowDetails() {
    cTestDisplay& display = *cMapContext::Display;
    display.PushSettings();
    display.SetPaintHook(this, &cProvinceArea::PaintDetails);
    cMapContext::StatusBar->SetText("");
    if (!OkButton) {
        OkButton = new cOkButton();
        OkButton->Create();
    }
    OkButton->Show(SW_SHOW);
    OkButton->SetPressNotify(&CloseNotify);
    // While the view is open, moves and clicks on the display do nothing; keys close it.
    display.ClearLeftButtonHook();
    display.ClearMouseMoveHook();
    display.SetKeyPoints({});
    display.SetKeyHook(this, &cProvinceArea::DetailsKey);
    display.Invalidate(true);
}

void cProvinceArea::PaintDetails(TDC&, bool, TRect&) {
    TDC& dc = *cMapContext::DC;
    const bool opening = FirstShow;
    DrawZoomView(dc, opening);
    FirstShow = false;
    for (cCityArea* c : Cities) c->DrawInDetails();
    dc.RestoreObjects();
    DrawInfoPanel(dc);
    if (OkButton) OkButton->Invalidate(true);
    // The facts are read out as the view opens.
    if (opening) plat::TheWindowManager().Announce(cMapContext::Display->SpokenText());
}

void cProvinceArea::CloseDetails() {
    FirstShow = true;
    cMapContext::Display->SetSpokenText("");
    if (OkButton) OkButton->Show(SW_HIDE);
    cMapContext::StatusBar->SetText(
        plat::FillIn(plat::Tr("%s - click left button for details"), ShownName()).c_str());
    cMapContext::Display->PopSettings();
}

void cProvinceArea::DetailsKey(unsigned key) {
    if (key == plat::KeyEnter || key == plat::KeyEscape || key == plat::KeySpace) CloseDetails();
}

cBitmap* cProvinceArea::GetZoomPicture() {
    if (Picture) return Picture;
    Picture = new cBitmap(cMapContext::Display->GetModule(), PictureName ? PictureName.get() : "");
    const TPoint origin = PictureOrigin(Picture->Width());
    for (cCityArea* c : Cities)
        c->SetPosition(TPoint(c->Position.x + origin.x, c->Position.y + origin.y));
    return Picture;
}

size_t cProvinceArea::PlaceCities(const cLabelPlaces& places) {
    size_t named = 0;
    const std::string picture = PictureName ? PictureName.get() : "";
    const TPoint origin = Picture ? PictureOrigin(Picture->Width()) : TPoint(0, 0);
    for (cCityArea* c : Cities) {
        auto it = places.find({picture, c->City.Name});
        TPoint at = c->RecordPosition;
        c->Align = c->RecordAlign;
        c->Shift = 0;
        if (it != places.end()) {
            at = it->second.Position;
            c->Align = it->second.Align;
            c->Shift = it->second.Shift;
            ++named;
        }
        c->SetPosition(TPoint(at.x + origin.x, at.y + origin.y));
    }
    return named;
}

void cProvinceArea::DrawZoomView(TDC& dc, bool animate) {
    TRect r = cMapContext::Display->GetClientRect();
    if (animate) {
        TRect q = r;
        q.Inflate(-200, -200);
        for (int i = 0; i < 20; ++i) {
            uint32_t t = plat::GetTickCount();
            DrawInsetPanel(q);
            q.Inflate(10, 10);
            HoldFrame(t, kPanelMs);
        }
    }
    DrawInsetPanel(r);
    r.Inflate(-3, -4);
    DrawInsetPanel(r);
    // The picture stays inside the frame: the band ends at x 639, past the frame's white right
    // edge at x 637, and a picture as wide as the band would paint over it.
    cBitmap* picture = GetZoomPicture();
    dc.IntersectClipRect(TRect(r.left + 1, r.top + 1, r.right, r.bottom));
    const TPoint origin = PictureOrigin(picture->Width());
    picture->Draw(dc, origin.x, origin.y);
    dc.RemoveClip();
    DrawInsetPanel(TRect(10, 10, 215, 45));
    TDC& main = *cMapContext::DC;
    const std::string name = ShownName();
    main.SelectObject(TitleFont(name));
    main.SetTextAlign(TA_LEFT | TA_TOP);
    main.SetBkColor(plat::look::kFace);
    main.SetTextColor(kBlue);
    main.TextOut(20, 15, name);
}

void cCountryArea::DrawInfoPanel(TDC& dc) {
    DrawInsetPanel(TRect(10, 55, 215, 360));
    dc.SelectObject(*cMapContext::LabelFont);
    dc.SetBkColor(plat::look::kFace);
    dc.SetTextColor(kBlack);
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    cCityArea* capital = GetCapital();
    struct Line {
        int y;
        std::string text;
        plat::COLORREF colour;
    };
    const std::string captions[] = {plat::Tr("Capital"), plat::Tr("Languages"),
                                    plat::Tr("Monetary Unit"), plat::Tr("Area (sq. miles)")};
    const Line lines[] = {
        {60, captions[0], kBlack},
        {77, capital ? capital->ShownName() : std::string(), kBlue},
        {99, captions[1], kBlack},
        {116, ShownLanguages(Country.Languages), kBlue},
        {138, captions[2], kBlack},
        {155, ShownMonetaryUnits(Country.Name, Country.MonetaryUnit), kBlue},
        {177, captions[3], kBlack},
        {194, ShownNumber(Country.AreaText), kBlue},
    };
    // The panel in words: "Spain. Capital: Madrid. Languages: ...".
    std::string spoken = ShownName();
    for (size_t i = 0; i + 1 < std::size(lines); i += 2)
        spoken += ". " + lines[i].text + ": " + lines[i + 1].text;
    cMapContext::Display->SetSpokenText(spoken);
    // A value that takes more than one line moves everything below it down.
    int shift = 0;
    for (const Line& l : lines) {
        dc.SetTextColor(l.colour);
        for (const std::string& part : InfoPanelLines(l.text)) {
            dc.TextOut(20, l.y + shift, part);
            shift += kPanelLineStep;
        }
        shift -= kPanelLineStep;
    }
    dc.RestoreObjects();
}
