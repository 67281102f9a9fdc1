#include "platform/core/Backend.h"

#include <algorithm>
#include <cstring>

namespace plat {

void DrawPiece(Surface& screen, const ScreenPiece& piece) {
    Rect area = piece.area.Intersect(screen.Bounds());
    if (piece.source)
        area = area.Intersect(piece.source->Bounds().OffsetBy(piece.origin.x, piece.origin.y));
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

void Backend::PresentChanges(std::span<const ScreenPiece> pieces, Size screen) {
    if (composed_.Width() != screen.cx || composed_.Height() != screen.cy)
        composed_.Resize(screen.cx, screen.cy);
    for (const ScreenPiece& piece : pieces) DrawPiece(composed_, piece);
    Present(composed_);
}

}  // namespace plat
