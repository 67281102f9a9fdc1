// A city in a country's zoom view: a dot (or the star) with its name in a white box beside it.
#pragma once

#include <cstdint>
#include <string>

#include "framework/Gdi.h"
#include "geo/Area.h"
#include "geo/Records.h"

class cCityArea : public cArea {
  public:
    // Where the name stands, as text alignment codes of the device context: left-aligned right
    // of the dot (0) or right-aligned left of it (2), as the facts records place labels; from the
    // bottom (8), a record's bare name; and, for the names of a language that has no room beside
    // a dot, centred over the dot (centre and bottom, 14) or under it (centre and top, 6).
    enum : int16_t {
        AlignLeft = 0,
        AlignRight = 2,
        AlignBelow = 6,
        AlignBottom = 8,
        AlignAbove = 14
    };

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

    // Dot and label together, all bounds inclusive: beside the dot, rows Position.y to
    // Position.y + h (and the label's margins above and below); over or under it, the label's
    // rows and the dot's.
    TRect HitRect;
    // The label box. Its frame lies on the row above `top` and on `bottom`, on the first column
    // and on the one before `right`; beside the dot, the name's top is Position.y.
    TRect LabelRect;
    cMargins Margins;
    // The left edge of the dot, and two rows above its top; the name's top where it stands beside
    // the dot.
    TPoint Position;
    cExtent TextSize;
    int16_t Align = AlignRight;
    // Columns a label over or under the dot stands right of centred over it (left where
    // negative); never so far that the dot leaves the box's columns.
    int16_t Shift = 0;
    // Where the facts record puts the city in its picture, and the side of its label there;
    // a language may place the label otherwise, and shift it (cProvinceArea::PlaceCities).
    TPoint RecordPosition;
    int16_t RecordAlign = AlignRight;
    cCity City;
};
