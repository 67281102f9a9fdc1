#include "platform/text/GlyphCache.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H
#include FT_SYNTHESIS_H

#include "platform/core/Diagnostics.h"
#include "platform/resource/Resources.h"

namespace plat::text {

namespace {

// Points are 96/72 pixels, as on the original platform's standard display.
constexpr unsigned kDpi = 96;

}  // namespace

GlyphCache::GlyphCache() = default;

GlyphCache::~GlyphCache() {
    // The sizes and faces go with the library.
    sizes_.clear();
    if (library_) FT_Done_FreeType(library_);
}

SizedFace* GlyphCache::Find(int points, bool bold, bool italic) {
    auto key = std::make_tuple(points, bold, italic);
    auto it = sizes_.find(key);
    if (it != sizes_.end()) return it->second.get();
    if (!started_) {
        started_ = true;
        if (FT_Init_FreeType(&library_) != 0) {
            library_ = nullptr;
            Fail("FreeType cannot be started");
        }
    }
    FT_Face face = Face(bold);
    if (!face) return nullptr;
    FT_Size size = nullptr;
    if (FT_New_Size(face, &size) != 0 || FT_Activate_Size(size) != 0 ||
        FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(points) * 64, kDpi, kDpi) != 0) {
        Fail("the font cannot be set to " + std::to_string(points) + " points");
        return nullptr;
    }
    std::unique_ptr<SizedFace> sized(new SizedFace);
    sized->cache_ = this;
    sized->face_ = face;
    sized->size_ = size;
    sized->italic_ = italic;
    // A text cell is ascender plus descender high; the reference point of top alignment is its
    // top.
    sized->ascent_ = static_cast<int>(size->metrics.ascender >> 6);
    sized->descent_ = static_cast<int>((-size->metrics.descender) >> 6);
    SizedFace* result = sized.get();
    sizes_.emplace(key, std::move(sized));
    return result;
}

void GlyphCache::Render(SizedFace& sized, char32_t ch, Glyph& glyph) {
    FT_Face face = sized.face_;
    FT_Activate_Size(sized.size_);
    FT_UInt index = FT_Get_Char_Index(face, ch);
    if (FT_Load_Glyph(face, index, FT_LOAD_TARGET_MONO) != 0) return;
    FT_GlyphSlot slot = face->glyph;
    glyph.advance = static_cast<int>(slot->advance.x >> 6);
    if (sized.italic_ && slot->format == FT_GLYPH_FORMAT_OUTLINE) FT_GlyphSlot_Oblique(slot);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0) return;
    const FT_Bitmap& bm = slot->bitmap;
    if (bm.pixel_mode != FT_PIXEL_MODE_MONO) return;
    for (unsigned row = 0; row < bm.rows; ++row) {
        const unsigned char* bits = bm.buffer + static_cast<long>(row) * bm.pitch;
        int y = static_cast<int>(row) - slot->bitmap_top;
        int start = -1;
        for (unsigned col = 0; col <= bm.width; ++col) {
            bool on = col < bm.width && (bits[col >> 3] & (0x80 >> (col & 7))) != 0;
            if (on && start < 0) start = static_cast<int>(col);
            if (!on && start >= 0) {
                GlyphSpan s{static_cast<int16_t>(y),
                            static_cast<int16_t>(slot->bitmap_left + start),
                            static_cast<int16_t>(slot->bitmap_left + static_cast<int>(col))};
                glyph.spans.push_back(s);
                glyph.ink = glyph.ink.Union({s.x0, s.y, s.x1, s.y + 1});
                start = -1;
            }
        }
    }
}

FT_Face GlyphCache::Face(bool bold) {
    FT_Face& face = bold ? bold_ : regular_;
    if (face || !library_) return face;
    // The bold face is optional: without it, bold text is drawn from the regular one.
    const char* name = bold ? "LIBERATION_SANS_BOLD" : "LIBERATION_SANS";
    auto bytes = FindResource("FONT", name);
    if (!bytes) {
        if (bold) return Face(false);
        Fail("the program carries no font resource FONT LIBERATION_SANS");
        return nullptr;
    }
    if (FT_New_Memory_Face(library_, bytes->data(), static_cast<FT_Long>(bytes->size()), 0,
                           &face) != 0) {
        face = nullptr;
        if (bold) return Face(false);
        Fail("the font resource FONT LIBERATION_SANS is not a font FreeType can read");
    }
    return face;
}

void GlyphCache::Fail(const std::string& why) {
    if (failed_) return;
    failed_ = true;
    Report("text", why + "; texts are not drawn");
}

const Glyph& SizedFace::GetGlyph(char32_t ch) {
    std::unique_ptr<Glyph>& slot = ch < low_.size() ? low_[ch] : high_[ch];
    if (!slot) {
        slot = std::make_unique<Glyph>();
        cache_->Render(*this, ch, *slot);
    }
    return *slot;
}

bool SizedFace::HasGlyph(char32_t ch) const {
    return FT_Get_Char_Index(face_, ch) != 0;
}

}  // namespace plat::text
