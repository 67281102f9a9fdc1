// A boxed text that can be clicked, such as an answer choice.
#pragma once

#include <cstdint>
#include <string>

#include "framework/Gdi.h"
#include "geo/Area.h"

class cLabelArea : public cArea {
  public:
    // Both lay the box out at once in cMapContext::LabelFont on cMapContext::DC.
    explicit cLabelArea(const std::string& text);
    cLabelArea(const std::string& text, const TPoint& position);

    bool HitTest(int16_t x, int16_t y) override;
    std::vector<TPoint> InsidePoints() override;
    void DrawNormal() override;
    void DrawHighlighted() override;
    std::string& GetName() override;
    // The text is shown as it is: it is made in the language in use.
    virtual void Draw(plat::COLORREF text, plat::COLORREF background);
    virtual void SetText(const std::string& text);

    void SetPosition(const TPoint& position);
    // The widest the text may be, with what its ink needs beyond its extent; a text wider in
    // the label font is written a point smaller, as many points as it takes, down to 8. 0: no
    // limit.
    void SetRoom(int16_t room);
    // Box = (x, y) to (x + w + 4, y + h + 4), (w, h) the extent of the text: the frame and a
    // pixel of white round the text's cell; wider or taller wherever the text's ink reaches
    // beyond its cell (an accent over a capital, a last letter's overhang), so that a pixel of
    // white stays all round the ink.
    void Layout();
    // The font the text is written in: the label font, or a smaller one where the room asks.
    TFont TextFont() const;

    TPoint Position;
    std::string Text;
    // All four bounds count as inside.
    TRect Box;
    int16_t Room = 0;
    // The points the text is written in; 0 for the label font as it is.
    int16_t Points = 0;
    // Where the text's cell starts, from Position: past the frame and the white before the ink.
    TPoint Inset = TPoint(2, 2);
};
