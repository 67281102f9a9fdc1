// Fuzz target for the bitmap reader: any bytes give a picture or a message, and a picture that
// is accepted has a sane size and every pixel written.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/bmp/Bmp.h"

namespace {

void Require(bool ok) {
    if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    plat::Result<plat::BmpImage> read = plat::DecodeBmp(std::span<const std::uint8_t>(data, size));
    if (!read) {
        Require(!read.Error().message.empty());
        return 0;
    }
    const plat::BmpImage& image = *read;
    const int w = image.surface.Width();
    const int h = image.surface.Height();
    Require(w > 0 && h > 0);
    Require(static_cast<std::int64_t>(w) * h <= plat::kMaxBmpPixels);
    Require(image.bitsPerPixel == 1 || image.bitsPerPixel == 4 || image.bitsPerPixel == 8 ||
            image.bitsPerPixel == 24);
    Require(image.bitsPerPixel == 24 ||
            image.palette.size() <= (std::size_t{1} << image.bitsPerPixel));
    std::uint32_t all = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) all |= image.surface.Pixel(x, y);
    Require((all & 0xFF000000u) == 0);  // 0x00RRGGBB: the top byte stays clear
    return 0;
}
