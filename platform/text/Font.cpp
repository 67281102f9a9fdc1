#include "platform/text/Font.h"

#include <algorithm>
#include <mutex>

#include "platform/core/Platform.h"
#include "platform/text/GlyphCache.h"
#include "platform/text/Utf8.h"

namespace plat {

namespace {
// Beyond this a glyph cache would cost more than any screen of ours could show.
constexpr int kMaxPoints = 400;
}  // namespace

Font::Font(int points, bool bold, bool italic)
    : points_(points <= 0 ? kSystemPoints : std::min(points, kMaxPoints)),
      bold_(bold),
      italic_(italic) {}

// The face is looked up at every use, not kept: a font value may outlive the platform whose
// cache made the face.
template <class F, class R>
R Font::WithFace(F use, R fallback) const {
    if (!Initialized()) return fallback;
    text::GlyphCache& cache = Current().Text();
    std::lock_guard lock(cache.Lock());
    text::SizedFace* f = cache.Find(points_, bold_, italic_);
    return f ? use(*f) : fallback;
}

int Font::Ascent() const {
    return WithFace([](text::SizedFace& f) { return f.Ascent(); }, 0);
}

int Font::Descent() const {
    return WithFace([](text::SizedFace& f) { return f.Descent(); }, 0);
}

Size Font::Extent(std::string_view s) const {
    return WithFace(
        [s](text::SizedFace& f) {
            int width = 0;
            for (size_t at = 0; at < s.size();)
                width += f.GetGlyph(text::NextCodePoint(s, at)).advance;
            return Size{width, f.Ascent() + f.Descent()};
        },
        Size{});
}

Rect Font::Ink(std::string_view s) const {
    return WithFace(
        [s](text::SizedFace& f) {
            Rect ink;
            int pen = 0;
            for (size_t at = 0; at < s.size();) {
                const text::Glyph& g = f.GetGlyph(text::NextCodePoint(s, at));
                if (!g.ink.Empty()) ink = ink.Union(g.ink.OffsetBy(pen, f.Ascent()));
                pen += g.advance;
            }
            return ink;
        },
        Rect{});
}

std::u32string Font::Missing(std::string_view s) const {
    return WithFace(
        [s](text::SizedFace& f) {
            std::u32string missing;
            for (size_t at = 0; at < s.size();) {
                char32_t c = text::NextCodePoint(s, at);
                if (!f.HasGlyph(c) && missing.find(c) == std::u32string::npos) missing += c;
            }
            return missing;
        },
        std::u32string());
}

int Font::Draw(Surface& surface, const Rect& clipIn, int left, int top, std::string_view s,
               uint32_t pixel) const {
    auto draw = [&](text::SizedFace& f) {
        Rect clip = clipIn.Intersect(surface.Bounds());
        int baseline = top + f.Ascent();
        int pen = left;
        Rect inked;
        for (size_t at = 0; at < s.size();) {
            const text::Glyph& g = f.GetGlyph(text::NextCodePoint(s, at));
            Rect ink = g.ink.OffsetBy(pen, baseline);
            if (!ink.Intersect(clip).Empty()) {
                for (const text::GlyphSpan& span : g.spans) {
                    int y = baseline + span.y;
                    if (y < clip.top || y >= clip.bottom) continue;
                    int x0 = std::max(pen + span.x0, clip.left);
                    int x1 = std::min(pen + span.x1, clip.right);
                    if (x0 >= x1) continue;
                    uint32_t* row = surface.WritableRow(y);
                    std::fill(row + x0, row + x1, pixel);
                    inked = inked.Union({x0, y, x1, y + 1});
                }
            }
            pen += g.advance;
        }
        surface.MarkChanged(inked);
        return pen - left;
    };
    return WithFace(draw, 0);
}

}  // namespace plat
