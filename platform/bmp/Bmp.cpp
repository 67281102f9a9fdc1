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

}  // namespace

Result<BmpImage> DecodeBmp(std::span<const uint8_t> bytes, BmpIndices indices) {
    const size_t size = bytes.size();
    // A file starts with "BM" and its own header; a resource starts with the info header.
    const bool isFile = size >= 2 && bytes[0] == 'B' && bytes[1] == 'M';
    const size_t infoAt = isFile ? kFileHeaderSize : 0;
    if (size < infoAt + 4) return Fail("truncated header (" + std::to_string(size) + " bytes)");

    const uint32_t headerSize = U32(bytes, infoAt);
    const bool core = headerSize == 12;
    if (!core && headerSize != 40 && headerSize != 52 && headerSize != 56 && headerSize != 108 &&
        headerSize != 124)
        return Fail("unsupported info header size " + std::to_string(headerSize));
    if (size - infoAt < headerSize)
        return Fail("truncated info header (" + std::to_string(size) + " bytes)");

    int64_t width, height;
    uint16_t planes, bits;
    uint32_t compression = 0, colorsUsed = 0;
    if (core) {
        width = U16(bytes, infoAt + 4);
        height = U16(bytes, infoAt + 6);
        planes = U16(bytes, infoAt + 8);
        bits = U16(bytes, infoAt + 10);
    } else {
        width = I32(bytes, infoAt + 4);
        height = I32(bytes, infoAt + 8);
        planes = U16(bytes, infoAt + 12);
        bits = U16(bytes, infoAt + 14);
        compression = U32(bytes, infoAt + 16);
        colorsUsed = U32(bytes, infoAt + 32);
    }
    if (width <= 0) return Fail("width " + std::to_string(width) + " is not positive");
    if (height == 0) return Fail("height is zero");
    const bool topDown = height < 0;
    const int64_t rows = topDown ? -height : height;
    if (planes != 1) return Fail(std::to_string(planes) + " planes (must be 1)");
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24)
        return Fail(std::to_string(bits) + " bits per pixel not supported");
    if (compression != 0)
        return Fail("compression " + std::to_string(compression) + " not supported");
    if (width * rows > kMaxBmpPixels)
        return Fail(std::to_string(width) + " x " + std::to_string(rows) + " is too large");

    // The palette follows the info header: 2^bits entries unless the header names fewer. A
    // 24-bit picture may still carry one (ignored, but the pixels of a resource follow it).
    const size_t entrySize = core ? 3 : 4;
    uint64_t paletteCount = 0;
    if (bits <= 8) {
        const uint64_t full = uint64_t{1} << bits;
        paletteCount = colorsUsed == 0 ? full : colorsUsed;
        if (paletteCount > full)
            return Fail("palette of " + std::to_string(colorsUsed) + " colours for " +
                        std::to_string(bits) + " bits per pixel");
    } else {
        paletteCount = colorsUsed;
    }
    const uint64_t paletteAt = infoAt + headerSize;
    const uint64_t paletteEnd = paletteAt + paletteCount * entrySize;
    if (paletteEnd > size)
        return Fail("palette of " + std::to_string(paletteCount) + " colours runs past the end");

    uint64_t pixelsAt = paletteEnd;
    if (isFile) {
        pixelsAt = U32(bytes, 10);
        if (pixelsAt < (bits <= 8 ? paletteEnd : paletteAt))
            return Fail("pixel offset " + std::to_string(pixelsAt) + " points into the headers");
        if (pixelsAt > size)
            return Fail("pixel offset " + std::to_string(pixelsAt) + " is past the end (" +
                        std::to_string(size) + " bytes)");
    }
    const uint64_t stride = ((static_cast<uint64_t>(width) * bits + 31) / 32) * 4;
    const uint64_t needed = stride * static_cast<uint64_t>(rows);
    if (size - pixelsAt < needed)
        return Fail("pixel data truncated: " + std::to_string(size - pixelsAt) + " of " +
                    std::to_string(needed) + " bytes");

    BmpImage image;
    image.bitsPerPixel = bits;
    if (bits <= 8) {
        image.palette.resize(static_cast<size_t>(paletteCount));
        for (size_t i = 0; i < image.palette.size(); ++i) {
            const size_t at = static_cast<size_t>(paletteAt) + i * entrySize;
            image.palette[i] = (static_cast<uint32_t>(bytes[at + 2]) << 16) |
                               (static_cast<uint32_t>(bytes[at + 1]) << 8) | bytes[at];
        }
    }
    const int w = static_cast<int>(width);
    const int h = static_cast<int>(rows);
    if (bits <= 8) {
        IndexedPixels kept;
        kept.bits = bits;
        kept.stride = static_cast<size_t>(stride);
        kept.topDown = topDown;
        kept.palette = image.palette;
        const uint8_t* at = bytes.data() + pixelsAt;
        if (indices == BmpIndices::Keep) kept.owned.assign(at, at + static_cast<size_t>(needed));
        kept.rows = at;
        image.surface = Surface(w, h, std::move(kept));
        // Decoded pixels are looked up from the indices once, while the bytes are there, and
        // the indices let go.
        if (indices == BmpIndices::Decode) image.surface.Data();
        return image;
    }
    // 24 bits a pixel, stored blue, green, red.
    image.surface.Resize(w, h);
    for (int y = 0; y < h; ++y) {
        const uint8_t* src = bytes.data() + pixelsAt + stride * static_cast<uint64_t>(y);
        uint32_t* dst = image.surface.Row(topDown ? y : h - 1 - y);
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = src + 3 * x;
            dst[x] =
                (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[1]) << 8) | p[0];
        }
    }
    return image;
}

}  // namespace plat
