#include "platform/bmp/Bmp.h"

#include <string>

namespace plat {

namespace {

constexpr size_t kFileHeaderSize = 14;

uint16_t U16(std::span<const uint8_t> b, size_t at) {
    return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}
uint32_t U32(std::span<const uint8_t> b, size_t at) {
    return static_cast<uint32_t>(b[at]) | (static_cast<uint32_t>(b[at + 1]) << 8) |
           (static_cast<uint32_t>(b[at + 2]) << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
int32_t I32(std::span<const uint8_t> b, size_t at) {
    return static_cast<int32_t>(U32(b, at));
}

// What the headers say: where the info header stands and what it holds.
struct Header {
    bool isFile = false;  // a .bmp file: its own header first, the pixels where it says
    size_t infoAt = 0;
    uint32_t infoSize = 0;
    bool core = false;  // the old 12-byte info header: 16-bit sizes, 3-byte palette entries
    int64_t width = 0;
    int64_t rows = 0;
    bool topDown = false;
    uint16_t bits = 0;
    uint32_t colorsUsed = 0;
};

// Where the palette and the pixels lie, and how long a row of pixels is.
struct Layout {
    size_t entrySize = 0;
    uint64_t paletteCount = 0;
    uint64_t paletteAt = 0;
    uint64_t pixelsAt = 0;
    uint64_t stride = 0;
    uint64_t pixelBytes = 0;
};

Result<Header> ReadHeader(std::span<const uint8_t> bytes) {
    const size_t size = bytes.size();
    Header h;
    // A file starts with "BM" and its own header; a resource starts with the info header.
    h.isFile = size >= 2 && bytes[0] == 'B' && bytes[1] == 'M';
    h.infoAt = h.isFile ? kFileHeaderSize : 0;
    if (size < h.infoAt + 4) return Fail("truncated header (" + std::to_string(size) + " bytes)");

    h.infoSize = U32(bytes, h.infoAt);
    h.core = h.infoSize == 12;
    if (!h.core && h.infoSize != 40 && h.infoSize != 52 && h.infoSize != 56 && h.infoSize != 108 &&
        h.infoSize != 124)
        return Fail("unsupported info header size " + std::to_string(h.infoSize));
    if (size - h.infoAt < h.infoSize)
        return Fail("truncated info header (" + std::to_string(size) + " bytes)");

    int64_t height;
    uint16_t planes;
    uint32_t compression = 0;
    const size_t at = h.infoAt;
    if (h.core) {
        h.width = U16(bytes, at + 4);
        height = U16(bytes, at + 6);
        planes = U16(bytes, at + 8);
        h.bits = U16(bytes, at + 10);
    } else {
        h.width = I32(bytes, at + 4);
        height = I32(bytes, at + 8);
        planes = U16(bytes, at + 12);
        h.bits = U16(bytes, at + 14);
        compression = U32(bytes, at + 16);
        h.colorsUsed = U32(bytes, at + 32);
    }
    if (h.width <= 0) return Fail("width " + std::to_string(h.width) + " is not positive");
    if (height == 0) return Fail("height is zero");
    h.topDown = height < 0;
    h.rows = h.topDown ? -height : height;
    if (planes != 1) return Fail(std::to_string(planes) + " planes (must be 1)");
    if (h.bits != 1 && h.bits != 4 && h.bits != 8 && h.bits != 24)
        return Fail(std::to_string(h.bits) + " bits per pixel not supported");
    if (compression != 0)
        return Fail("compression " + std::to_string(compression) + " not supported");
    if (h.width * h.rows > kMaxBmpPixels)
        return Fail(std::to_string(h.width) + " x " + std::to_string(h.rows) + " is too large");
    return h;
}

// The palette follows the info header: 2^bits entries unless the header names fewer. A 24-bit
// picture may still carry one (ignored, but the pixels of a resource follow it). The pixels of
// a file lie where its header says, of a resource right after the palette; all of them must be
// there.
Result<Layout> LayOut(std::span<const uint8_t> bytes, const Header& h) {
    const size_t size = bytes.size();
    Layout l;
    l.entrySize = h.core ? 3 : 4;
    if (h.bits <= 8) {
        const uint64_t full = uint64_t{1} << h.bits;
        l.paletteCount = h.colorsUsed == 0 ? full : h.colorsUsed;
        if (l.paletteCount > full)
            return Fail("palette of " + std::to_string(h.colorsUsed) + " colours for " +
                        std::to_string(h.bits) + " bits per pixel");
    } else {
        l.paletteCount = h.colorsUsed;
    }
    l.paletteAt = h.infoAt + h.infoSize;
    const uint64_t paletteEnd = l.paletteAt + l.paletteCount * l.entrySize;
    if (paletteEnd > size)
        return Fail("palette of " + std::to_string(l.paletteCount) + " colours runs past the end");

    l.pixelsAt = paletteEnd;
    if (h.isFile) {
        l.pixelsAt = U32(bytes, 10);
        if (l.pixelsAt < (h.bits <= 8 ? paletteEnd : l.paletteAt))
            return Fail("pixel offset " + std::to_string(l.pixelsAt) + " points into the headers");
        if (l.pixelsAt > size)
            return Fail("pixel offset " + std::to_string(l.pixelsAt) + " is past the end (" +
                        std::to_string(size) + " bytes)");
    }
    l.stride = ((static_cast<uint64_t>(h.width) * h.bits + 31) / 32) * 4;
    l.pixelBytes = l.stride * static_cast<uint64_t>(h.rows);
    if (size - l.pixelsAt < l.pixelBytes)
        return Fail("pixel data truncated: " + std::to_string(size - l.pixelsAt) + " of " +
                    std::to_string(l.pixelBytes) + " bytes");
    return l;
}

// The entries as 0x00RRGGBB; they are stored blue, green, red (and a byte unused).
std::vector<uint32_t> ReadPalette(std::span<const uint8_t> bytes, const Layout& l) {
    std::vector<uint32_t> palette(static_cast<size_t>(l.paletteCount));
    for (size_t i = 0; i < palette.size(); ++i) {
        const size_t at = static_cast<size_t>(l.paletteAt) + i * l.entrySize;
        palette[i] = (static_cast<uint32_t>(bytes[at + 2]) << 16) |
                     (static_cast<uint32_t>(bytes[at + 1]) << 8) | bytes[at];
    }
    return palette;
}

// A palette picture's rows as the indices they are, looked up as the surface is read.
Surface IndexedRows(std::span<const uint8_t> bytes, const Header& h, const Layout& l,
                    const std::vector<uint32_t>& palette, BmpIndices indices) {
    IndexedPixels kept;
    kept.bits = h.bits;
    kept.stride = static_cast<size_t>(l.stride);
    kept.topDown = h.topDown;
    kept.palette = palette;
    const uint8_t* at = bytes.data() + l.pixelsAt;
    if (indices == BmpIndices::Keep) kept.owned.assign(at, at + static_cast<size_t>(l.pixelBytes));
    kept.rows = at;
    Surface surface(static_cast<int>(h.width), static_cast<int>(h.rows), std::move(kept));
    // Decoded pixels are looked up from the indices once, while the bytes are there, and the
    // indices let go.
    if (indices == BmpIndices::Decode) surface.Data();
    return surface;
}

// 24 bits a pixel, stored blue, green, red.
Surface TrueColourRows(std::span<const uint8_t> bytes, const Header& h, const Layout& l) {
    const int w = static_cast<int>(h.width);
    const int rows = static_cast<int>(h.rows);
    Surface surface;
    surface.Resize(w, rows);
    for (int y = 0; y < rows; ++y) {
        const uint8_t* src = bytes.data() + l.pixelsAt + l.stride * static_cast<uint64_t>(y);
        uint32_t* dst = surface.Row(h.topDown ? y : rows - 1 - y);
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = src + 3 * x;
            dst[x] =
                (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[1]) << 8) | p[0];
        }
    }
    return surface;
}

}  // namespace

Result<BmpImage> DecodeBmp(std::span<const uint8_t> bytes, BmpIndices indices) {
    Result<Header> header = ReadHeader(bytes);
    if (!header) return header.Error();
    Result<Layout> layout = LayOut(bytes, *header);
    if (!layout) return layout.Error();
    BmpImage image;
    image.bitsPerPixel = header->bits;
    if (header->bits <= 8) {
        image.palette = ReadPalette(bytes, *layout);
        image.surface = IndexedRows(bytes, *header, *layout, image.palette, indices);
    } else {
        image.surface = TrueColourRows(bytes, *header, *layout);
    }
    return image;
}

}  // namespace plat
