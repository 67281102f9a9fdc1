// What the program does most on its surfaces: whole-screen copies, horizontal spans (the map's
// areas are painted as spans), text measured and written, and the blit that scales the
// screen for the desktop.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/core/Platform.h"
#include "platform/gdi/DC.h"
#include "platform/headless/HeadlessBackend.h"
#ifdef TARNWICK_HAVE_SDL
#include "platform/sdl/Blit.h"
#endif

using namespace plat;

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 440;

// A screen-sized bitmap with something on it, selected into a memory context.
struct Canvas640 {
    MemoryDC dc;
    Canvas640(COLORREF fill) { dc.SelectBitmap(Bitmap(kWidth, kHeight, fill)); }
};

void BM_BitBltFullSurface(benchmark::State& state) {
    Canvas640 src(RGB(192, 192, 192));
    Canvas640 dst(RGB(0, 0, 0));
    src.dc.SetPixel(10, 10, RGB(255, 0, 0));
    for (auto _ : state) {
        dst.dc.BitBlt(0, 0, kWidth, kHeight, src.dc, 0, 0);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kWidth * kHeight * 4);
}
BENCHMARK(BM_BitBltFullSurface);

// 3,000 one-pixel lines of 1 to 200 pixels spread over the screen, as a country's spans.
void BM_HorizontalLines3000(benchmark::State& state) {
    Canvas640 dst(RGB(192, 192, 192));
    dst.dc.SelectPen(Pen::Solid(RGB(255, 0, 0)));
    for (auto _ : state) {
        for (int i = 0; i < 3000; ++i) {
            int y = (i * 7) % kHeight;
            int x = (i * 37) % 440;
            dst.dc.MoveTo(x, y);
            dst.dc.LineTo(x + 1 + (i * 13) % 200, y);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 3000);
}
BENCHMARK(BM_HorizontalLines3000);

const std::string kText50 = "Spanish peseta, French franc and the Andorra diner";  // 50 bytes

// Text comes from the glyph cache of the platform in use.
struct WithPlatform {
    HeadlessBackend backend;
    WithPlatform() { Init(backend); }
    ~WithPlatform() { Shutdown(); }
};

void BM_TextExtent50(benchmark::State& state) {
    WithPlatform platform;
    Canvas640 dst(RGB(192, 192, 192));
    dst.dc.SelectFont(Font(11));
    dst.dc.GetTextExtent(kText50);  // the glyphs are rasterised once, as in the program
    for (auto _ : state) benchmark::DoNotOptimize(dst.dc.GetTextExtent(kText50));
}
BENCHMARK(BM_TextExtent50);

void BM_TextOut50(benchmark::State& state) {
    WithPlatform platform;
    Canvas640 dst(RGB(192, 192, 192));
    dst.dc.SelectFont(Font(11));
    dst.dc.SetBkMode(OPAQUE);
    dst.dc.TextOut(10, 10, kText50);
    for (auto _ : state) {
        dst.dc.TextOut(10, 100, kText50);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TextOut50);

#ifdef TARNWICK_HAVE_SDL
// The screen scaled onto a desktop buffer whose rows are padded, as a window surface's may be.
void BM_ScaleBlit(benchmark::State& state) {
    const int scale = static_cast<int>(state.range(0));
    std::vector<uint32_t> src(static_cast<size_t>(kWidth) * kHeight, 0xC0C0C0);
    const size_t pitchBytes = (static_cast<size_t>(kWidth) * scale + 16) * 4;
    std::vector<uint32_t> dst(pitchBytes / 4 * kHeight * scale);
    for (auto _ : state) {
        ScaleBlit(src.data(), kWidth, kWidth, kHeight, scale, dst.data(), pitchBytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kWidth * kHeight * scale * scale * 4);
}
BENCHMARK(BM_ScaleBlit)->Arg(1)->Arg(2)->Arg(3);
#endif

}  // namespace
