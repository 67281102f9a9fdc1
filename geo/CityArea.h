// A city in a country's zoom view: a dot (or the star) with its name in a white box beside it.
#pragma once

#include <cstdint>
#include <string>

#include "framework/Gdi.h"
#include "geo/Area.h"
#include "geo/Records.h"

class cCityArea : public cArea {
  public:
    // Text alignment codes, as the device context takes them.
    enum : int16_t { AlignLeft = 0, AlignRight = 2, AlignBottom = 8 };

    struct cExtent {
        int16_t cx = 0;
        int16_t cy = 0;
    };

    // "undefined" at (0, 0), right-aligned, laid out at once.
    cCityArea();

    bool HitTest(int16_t x, int16_t y) override;
    // The middle of dot and label together, then of the label.
    std::vector<TPoint> InsidePoints() override;
    void DrawNormal() override;
    void DrawHighlighted() override;
    std::string& GetName() override;
    std::string ShownName() override;
    virtual void Draw(plat::COLORREF text, plat::COLORREF background, const TBitmap* mark,
                      bool details);
    virtual void DrawInDetails();

    // Recomputes TextSize, HitRect and LabelRect from the position, the name and Align.
    void Layout();
    void SetPosition(const TPoint& position);

    // The white the label's box keeps between the name's cell (its advance wide, a line high)
    // and the frame: a column on either side and no row above or below, and more wherever the
    // name's ink reaches further (an accent over a capital, a cedilla, a last letter's
    // overhang), so that a pixel of white stays all round the ink.
    struct cMargins {
        int16_t left = 1;
        int16_t right = 1;
        int16_t top = 0;
        int16_t bottom = 0;
    };

    // Dot and label together; rows Position.y to Position.y + h (and the label's margins above
    // and below), all bounds inclusive.
    TRect HitRect;
    // The label box; the same rows. Its frame lies on the row above them and on their last row,
    // on the first column and on the one before `right`.
    TRect LabelRect;
    cMargins Margins;
    // Top of the name and left edge of the dot (the dot's top-left is 2 rows lower).
    TPoint Position;
    cExtent TextSize;
    int16_t Align = AlignRight;
    // Where the facts record puts the city in its picture, and the side of its label there;
    // a language may place the label otherwise (cProvinceArea::PlaceCities).
    TPoint RecordPosition;
    int16_t RecordAlign = AlignRight;
    cCity City;
};
