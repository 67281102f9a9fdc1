// The font rasteriser: FreeType faces of the embedded Liberation Sans, hinted for and rendered to
// one-bit glyphs, cached per size. Texts are Windows-1252 bytes, so a size caches by byte.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/Types.h"

namespace plat::text {

// One row segment of a glyph's ink, x0..x1-1 on row y, relative to the pen position on the
// baseline (y grows downwards).
struct GlyphSpan {
    int16_t y;
    int16_t x0;
    int16_t x1;
};

struct Glyph {
    int advance = 0;               // hinted advance in whole pixels
    std::vector<GlyphSpan> spans;  // the ink, row by row
    Rect ink;                      // bounding box of the spans, empty for a blank glyph
};

// A face at one size. Lives as long as the program; pointers to it stay valid.
class SizedFace {
  public:
    int Ascent() const { return ascent_; }
    int Descent() const { return descent_; }
    // The glyph of a Windows-1252 character. Call with TextLock() held.
    const Glyph& GetGlyph(uint8_t ch);

  private:
    friend class Rasteriser;
    SizedFace() = default;
    void* face_ = nullptr;  // FT_Face, kept opaque so that FreeType's headers stay here
    void* size_ = nullptr;  // FT_Size
    bool italic_ = false;
    int ascent_ = 0;
    int descent_ = 0;
    std::array<std::unique_ptr<Glyph>, 256> glyphs_;
};

// The one lock of the text cache: drawing and measuring may come from the program's thread and a
// test's thread, never at the same time in practice, but the cache must not care.
std::mutex& TextLock();

// The face of the given size and style, or nullptr when the font cannot be loaded (the reason
// is then in LoadError(), and printed once on stderr). Call with TextLock() held.
SizedFace* FindFace(int points, bool bold, bool italic);
const std::string& LoadError();

}  // namespace plat::text
