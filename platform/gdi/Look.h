// The look every control, dialog and platform window shares: the colours of the original
// platform's default scheme, named by what they paint, and the edges drawn with them. Edges are
// drawn as fills of whole pixels; they leave the context's pen, brush and text settings as
// they were.
#pragma once

#include <string_view>

#include "platform/core/Forward.h"
#include "platform/core/Types.h"

namespace plat {

namespace look {
inline constexpr COLORREF kText = RGB(0, 0, 0);               // text on faces and windows
inline constexpr COLORREF kGrayText = RGB(128, 128, 128);     // a command that cannot be used now
inline constexpr COLORREF kWindow = RGB(255, 255, 255);       // the ground of text areas and boxes
inline constexpr COLORREF kFace = RGB(192, 192, 192);         // buttons, bars and dialogs
inline constexpr COLORREF kHighlight = RGB(255, 255, 255);    // an edge turned to the light
inline constexpr COLORREF kShadow = RGB(128, 128, 128);       // an edge turned from it
inline constexpr COLORREF kDarkShadow = RGB(0, 0, 0);         // the inner edge of a sunken field
inline constexpr COLORREF kFrame = RGB(0, 0, 0);              // window frames, button outlines
inline constexpr COLORREF kCaption = RGB(0, 0, 128);          // the caption bar
inline constexpr COLORREF kCaptionText = RGB(255, 255, 255);  // the title on it
}  // namespace look

// A one-pixel ring on the edge of `r`: `topLeft` along the top and the left side,
// `bottomRight` along the bottom and the right side, which also take the top-right and
// bottom-left corners.
void DrawEdge(DC& dc, const Rect& r, COLORREF topLeft, COLORREF bottomRight);
// Raised: lit from the top left. Sunken: the other way round.
void DrawRaised(DC& dc, const Rect& r);
void DrawSunken(DC& dc, const Rect& r);
// A sunken field, such as a check box: the inside filled with `ground`, a sunken edge, and
// inside it the dark shadow along the top and the left.
void DrawSunkenField(DC& dc, const Rect& r, COLORREF ground = look::kWindow);
// The whole top row and left column of `r` in one colour: the shadow a pressed button shows.
void DrawTopLeft(DC& dc, const Rect& r, COLORREF colour);
void DrawPressed(DC& dc, const Rect& r);
// A one-pixel ring in one colour on the edge of `r`.
void DrawFrame(DC& dc, const Rect& r, COLORREF colour);
// The push button of the original platform over `r`: the face, the frame with its corners cut
// and, for a default button, a second frame inside it; then within the frames the bevel,
// `raisedRings` rings of light along the top and left and of shadow along the bottom and
// right, or pressed, the shadow along the top and left. Answers the rectangle within the
// frames.
Rect DrawPushButton(DC& dc, const Rect& r, bool doubleFrame, bool pressed, int raisedRings);
// A small button of a platform window's own (the help viewer's): the face, a whole frame and
// one ring of bevel inside it, raised, or pressed while held.
void DrawFramedButton(DC& dc, const Rect& r, bool pressed);
// The dotted rectangle a focused control shows: every other pixel of the ring on the edge of
// `r` inverted, as the original platform drew it.
void DrawFocusRect(DC& dc, const Rect& r);
// A window's caption bar over `bar`: the caption colour down to the last row, which is the
// frame's line; the title centred on it in the system font.
void DrawCaption(DC& dc, const Rect& bar, std::string_view title);

}  // namespace plat
