// A font: the program's one family, Liberation Sans, at a size in points (a point is 96/72
// pixels), normal or bold, upright or slanted. A value; the rasterised glyphs are shared by
// every font of the same size and style, in the platform's glyph cache. Without a platform a
// font measures and draws nothing.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/Surface.h"
#include "platform/core/Types.h"

namespace plat {

class Font {
  public:
    // What a device context starts with: our stand-in for the original platform's system font.
    Font() : Font(kSystemPoints, true, false) {}
    explicit Font(int points, bool bold = false, bool italic = false);

    int Points() const { return points_; }
    bool Bold() const { return bold_; }
    bool Italic() const { return italic_; }

    // Cell metrics in pixels: the cell is Ascent() above the baseline and Descent() below it.
    int Ascent() const;
    int Descent() const;
    int Height() const { return Ascent() + Descent(); }

    // Width: the sum of the characters' hinted advances (no kerning); height: the cell's.
    Size Extent(std::string_view text) const;
    // Where the ink of `text` lies, relative to the top-left corner of its first cell (as Draw
    // places it): it may reach beyond the extent, as an accent over a capital or a last letter's
    // overhang does. Empty for a text without ink.
    Rect Ink(std::string_view text) const;
    // The characters of `text` that the font has no glyph for, each once, in order of first use.
    std::u32string Missing(std::string_view text) const;

    // Draws the ink of `text` (UTF-8) with the top-left corner of its first cell at
    // (left, top) in surface coordinates, clipped to `clip`. Returns the width drawn.
    int Draw(Surface& surface, const Rect& clip, int left, int top, std::string_view text,
             uint32_t pixel) const;

    friend bool operator==(const Font& a, const Font& b) {
        return a.points_ == b.points_ && a.bold_ == b.bold_ && a.italic_ == b.italic_;
    }

    static constexpr int kSystemPoints = 10;

  private:
    // Runs `use` on the face with the cache locked; `fallback` when there is no face.
    template <class F, class R>
    R WithFace(F use, R fallback) const;

    int points_;
    bool bold_;
    bool italic_;
};

}  // namespace plat
