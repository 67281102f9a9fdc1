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

    // Dot and label together; rows Position.y to Position.y + h, all bounds inclusive.
    TRect HitRect;
    // The label box; the same rows.
    TRect LabelRect;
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
