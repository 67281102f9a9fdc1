#include "platform/core/Backend.h"

#include <algorithm>
#include <cstring>

namespace plat {

Rect ShownArea(const ScreenPiece& piece, const Rect& screen) {
    const Rect area = piece.area.Intersect(screen);
    return piece.source
               ? area.Intersect(piece.source->Bounds().OffsetBy(piece.origin.x, piece.origin.y))
               : area;
}

void DrawPiece(Surface& screen, const ScreenPiece& piece) {
    const Rect area = ShownArea(piece, screen.Bounds());
    if (area.Empty()) return;
    screen.MarkChanged(area);
    for (int y = area.top; y < area.bottom; ++y) {
        uint32_t* to = screen.WritableRow(y) + area.left;
        if (!piece.source) {
            std::fill_n(to, area.Width(), 0u);
            continue;
        }
        const uint32_t* from = piece.source->Row(y - piece.origin.y) + (area.left - piece.origin.x);
        std::memcpy(to, from, static_cast<size_t>(area.Width()) * sizeof(uint32_t));
    }
}

void Backend::Speak(const SpokenScreen&) {}

void Backend::PresentChanges(std::span<const ScreenPiece> pieces, Size screen) {
    if (composed_.Width() != screen.cx || composed_.Height() != screen.cy)
        composed_.Resize(screen.cx, screen.cy);
    for (const ScreenPiece& piece : pieces) DrawPiece(composed_, piece);
    Present(composed_);
}

}  // namespace plat
