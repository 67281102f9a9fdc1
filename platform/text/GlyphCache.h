// The font rasteriser: FreeType faces of the embedded Liberation Sans, hinted for and rendered to
// one-bit glyphs, cached per size and code point. The platform owns the one cache; fonts find it
// through the platform in use.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/core/Types.h"

// FreeType's own types, declared here so that its headers stay in GlyphCache.cpp.
struct FT_LibraryRec_;
struct FT_FaceRec_;
struct FT_SizeRec_;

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

class GlyphCache;

// A face at one size. Lives as long as its cache; pointers to it stay valid that long.
class SizedFace {
  public:
    int Ascent() const { return ascent_; }
    int Descent() const { return descent_; }
    // The glyph of a code point. Call with the cache's lock held.
    const Glyph& GetGlyph(char32_t ch);
    // True when the face has a glyph of its own for the code point (not the missing-glyph box).
    bool HasGlyph(char32_t ch) const;

  private:
    friend class GlyphCache;
    SizedFace() = default;
    GlyphCache* cache_ = nullptr;
    FT_FaceRec_* face_ = nullptr;
    FT_SizeRec_* size_ = nullptr;
    bool italic_ = false;
    int ascent_ = 0;
    int descent_ = 0;
    // The first 512 code points (Latin, with its accents) by index, the rest by value.
    std::array<std::unique_ptr<Glyph>, 512> low_;
    std::unordered_map<char32_t, std::unique_ptr<Glyph>> high_;
};

class GlyphCache {
  public:
    GlyphCache();
    ~GlyphCache();
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    // Drawing and measuring may come from the program's thread and a test's thread, never at
    // the same time in practice, but the cache must not care: hold this around every use.
    std::mutex& Lock() { return mutex_; }

    // The face of the given size and style, or nullptr when the font cannot be loaded (which
    // is reported once). FreeType starts on the first call. Call with the lock held.
    SizedFace* Find(int points, bool bold, bool italic);

  private:
    friend class SizedFace;
    void Render(SizedFace& sized, char32_t ch, Glyph& glyph);
    FT_FaceRec_* Face(bool bold);
    void Fail(const std::string& why);

    std::mutex mutex_;
    bool started_ = false;
    FT_LibraryRec_* library_ = nullptr;
    FT_FaceRec_* regular_ = nullptr;
    FT_FaceRec_* bold_ = nullptr;
    std::map<std::tuple<int, bool, bool>, std::unique_ptr<SizedFace>> sizes_;
    bool failed_ = false;
};

}  // namespace plat::text
