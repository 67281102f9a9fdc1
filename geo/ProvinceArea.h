// Countries on the map: an outline of spans, the cities of the zoom view and the details view.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "context/Forward.h"
#include "context/NotifyPoint.h"
#include "framework/Gdi.h"
#include "geo/Area.h"
#include "geo/CityLabels.h"
#include "geo/Forward.h"
#include "geo/Line.h"
#include "geo/Records.h"

class cProvinceArea : public cArea {
  public:
    cProvinceArea();
    ~cProvinceArea() override;
    cProvinceArea(const cProvinceArea&) = delete;
    cProvinceArea& operator=(const cProvinceArea&) = delete;

    bool HitTest(int16_t x, int16_t y) override;
    std::vector<TPoint> InsidePoints() override;
    void DrawNormal() override;
    void DrawHighlighted() override;
    bool HasDetails() override;
    void ShowDetails() override;
    // The text panel of the details view.
    virtual void DrawInfoPanel(TDC& dc) = 0;

    // The first city flagged as the capital, remembered after the first call; null if none.
    cCityArea* GetCapital();

    // The details view: the display's paint hook while it is open, and its OK button's target.
    void PaintDetails(TDC& dc, bool erase, TRect& rect);
    void CloseDetails();
    // Enter, Escape and Space close the view, as its OK, the default button, does.
    void DetailsKey(unsigned key);
    // The picture, made on the first call; the cities then move into display coordinates.
    cBitmap* GetZoomPicture();
    // Puts every city where `places` says for this picture, else where its record does, in
    // display coordinates once the picture is made, and lays its label out anew (the name may
    // be another). Returns how many of the cities `places` named.
    size_t PlaceCities(const cLabelPlaces& places);
    // Frame, picture (on dc) and title (on cMapContext::DC, whose title font stays selected).
    void DrawZoomView(TDC& dc, bool animate);

    // Appends a span and widens the bounding box.
    void AddSpan(const cLine& span);

    // Shared by every country's view: made when the first one opens, then shown and hidden.
    static cButton* OkButton;

    // The zoom picture's resource name, NUL-terminated.
    std::unique_ptr<char[]> PictureName;
    cBitmap* Picture = nullptr;
    std::vector<cLine> Spans;
    // Owned; in record order, the capital first.
    std::vector<cCityArea*> Cities;
    cCityArea* Capital = nullptr;
    int16_t MinX = 9999;
    int16_t MinY = 9999;
    int16_t MaxX = 0;
    int16_t MaxY = 0;
    xNotifyPoint<cProvinceArea> CloseNotify;
    // The next paint of the view plays the opening animation.
    bool FirstShow = true;
};

// The left column of a picture `width` wide in the details view: centred in the band from x 240
// to 639.
int PictureLeft(int width);
// Where the details view draws a picture `width` wide: its left column, and y 15.
TPoint PictureOrigin(int width);

// The font of a country's name in the title panel of its view: 14 points, or as many fewer as
// the name needs to fit its room (down to kSmallestTitlePoints).
TGadgetWindowFont TitleFont(const std::string& name);
inline constexpr int kTitleRoom = 194;
inline constexpr int kSmallestTitlePoints = 10;

// The info panel's texts start at x 20 and stay left of its white edge at x 215. A value takes
// as many lines as it needs: as many of its parts between list separators as fit the room on
// each line ("Luxembourgish, French" and "German"); a text that fits, or has no separator, is
// one line. In the label font.
inline constexpr int kInfoPanelRoom = 194;
std::vector<std::string> InfoPanelLines(const std::string& text);

class cCountryArea : public cProvinceArea {
  public:
    std::string& GetName() override;
    std::string ShownName() override;
    void DrawInfoPanel(TDC& dc) override;

    cCountry Country;
};
