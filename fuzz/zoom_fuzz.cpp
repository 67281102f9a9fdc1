// Fuzz target for the zoom picture decoder: any bytes as a picture resource give either an
// empty picture that draws nothing, or one whose header holds up and whose drawing uses only the
// picture's three colours, stays in its columns and below nothing under its bottom row, and
// comes out the same every time.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "framework/Gdi.h"
#include "framework/Module.h"
#include "geo/ZoomPicture.h"
#include "platform/resource/Resources.h"

namespace {

void Require(bool ok) {
    if (!ok) __builtin_trap();
}

constexpr int kCanvas = 64;
constexpr uint32_t kUntouched = 0x00010203;

// A context on a bitmap of its own, made here rather than by the framework's memory context,
// so that the target needs no more of the framework than the decoder does.
class CanvasDC : public TDC {
  public:
    CanvasDC() {
        auto dc = std::make_unique<plat::MemoryDC>();
        plat::Bitmap bitmap(kCanvas, kCanvas);
        bitmap.Pixels().Fill(bitmap.Pixels().Bounds(), kUntouched);
        dc->SelectBitmap(bitmap);
        memory_ = dc.get();
        dc_ = std::move(dc);
    }
    const plat::Surface& Pixels() const { return memory_->CurrentBitmap().Pixels(); }

  private:
    plat::MemoryDC* memory_;
};

// Draws with the bottom row on the canvas at row 60 and the left column at 2.
plat::Surface Drawn(cBitmap& picture) {
    CanvasDC dc;
    picture.Draw(dc, 2, 60 - picture.Height());
    return dc.Pixels();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const plat::ResourceEntry entry{"RCDATA", "BITMAP_FUZZ", data, size};
    const plat::Module platform(std::span<const plat::ResourceEntry>(&entry, 1));
    const TModule module(platform);
    cBitmap picture(&module, "BITMAP_FUZZ");

    const int w = picture.Width();
    const int h = picture.Height();
    if (w == 0) {
        Require(h == 0 && picture.Length == 0);
    } else {
        Require(w <= 999 && h >= 1 && h <= 999);
        Require(picture.Data == data + 10);
        Require(size_t{picture.Length} + 10 <= size);
    }

    const plat::Surface first = Drawn(picture);
    for (int y = 0; y < kCanvas; ++y)
        for (int x = 0; x < kCanvas; ++x) {
            const uint32_t p = first.Pixel(x, y);
            if (p == kUntouched) continue;
            Require(w > 0);
            Require(x >= 2 && x < 2 + w && y <= 60);
            Require(p == plat::PixelFromColor(plat::RGB(0, 0, 0)) ||
                    p == plat::PixelFromColor(plat::RGB(192, 192, 192)) ||
                    p == plat::PixelFromColor(plat::RGB(0, 128, 0)));
        }
    const plat::Surface second = Drawn(picture);
    for (int y = 0; y < kCanvas; ++y)
        for (int x = 0; x < kCanvas; ++x) Require(first.Pixel(x, y) == second.Pixel(x, y));
    return 0;
}
