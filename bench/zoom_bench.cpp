// Decoding a zoom picture straight onto a context, as every paint of a details view does: the
// picture with the most packed bytes, the one with the most pixels, and all 42 in turn.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "framework/Gdi.h"
#include "framework/Module.h"
#include "geo/ZoomPicture.h"
#include "platform/resource/Resources.h"

namespace {

std::vector<std::string> PictureNames() {
    std::vector<std::string> names;
    for (const plat::ResourceEntry& e : plat::Module::Program().Entries())
        if (plat::EqualsNoCase(e.type, "RCDATA") && e.name.starts_with("BITMAP_"))
            names.emplace_back(e.name);
    return names;
}

// The picture that is largest by the measure given.
template <class Measure>
std::string Largest(Measure measure) {
    std::string best;
    long bestValue = -1;
    for (const std::string& name : PictureNames()) {
        cBitmap picture(&TModule::Program(), name.c_str());
        picture.Load();
        long value = measure(picture);
        if (value > bestValue) {
            bestValue = value;
            best = name;
        }
    }
    return best;
}

// A 640 x 440 screen in memory, the picture placed as the details view places it.
void DrawRepeatedly(benchmark::State& state, const std::string& name) {
    TBitmap screen(640, 440);
    TMemoryDC dc;
    dc.SelectObject(screen);
    cBitmap picture(&TModule::Program(), name.c_str());
    const int x = 240 + (400 - picture.Width()) / 2;
    for (auto _ : state) {
        picture.Draw(dc, x, 15);
        benchmark::ClobberMemory();
    }
    state.SetLabel(name + " " + std::to_string(picture.Width()) + "x" +
                   std::to_string(picture.Height()) + ", " + std::to_string(picture.Length) +
                   " packed bytes");
    state.counters["pixels/s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * picture.Width() * picture.Height(),
        benchmark::Counter::kIsRate);
}

void BM_DrawMostBytes(benchmark::State& state) {
    static const std::string name = Largest([](cBitmap& p) { return static_cast<long>(p.Length); });
    DrawRepeatedly(state, name);
}
BENCHMARK(BM_DrawMostBytes);

void BM_DrawMostPixels(benchmark::State& state) {
    static const std::string name =
        Largest([](cBitmap& p) { return static_cast<long>(p.WidthPx) * p.HeightPx; });
    DrawRepeatedly(state, name);
}
BENCHMARK(BM_DrawMostPixels);

// Every picture once, each with a fresh cBitmap, so the header is parsed each time too.
void BM_DrawAll42(benchmark::State& state) {
    const std::vector<std::string> names = PictureNames();
    TBitmap screen(640, 440);
    TMemoryDC dc;
    dc.SelectObject(screen);
    for (auto _ : state) {
        for (const std::string& name : names) {
            cBitmap picture(&TModule::Program(), name.c_str());
            picture.Draw(dc, 240 + (400 - picture.Width()) / 2, 15);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(names.size()));
}
BENCHMARK(BM_DrawAll42);

}  // namespace
