// A body of water on the map: an outline of spans and a name; no details.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "geo/Area.h"
#include "geo/Line.h"
#include "geo/Records.h"

class cWaterArea : public cArea {
  public:
    cWaterArea();

    bool HitTest(int16_t x, int16_t y) override;
    std::vector<TPoint> InsidePoints() override;
    void DrawNormal() override;
    void DrawHighlighted() override;
    std::string& GetName() override;
    std::string ShownName() override;

    // Appends a span and widens the bounding box.
    void AddSpan(const cLine& span);

    std::vector<cLine> Spans;
    int16_t MinX = 9999;
    int16_t MinY = 9999;
    int16_t MaxX = 0;
    int16_t MaxY = 0;
    cWaterBody WaterBody;
};
