// One full present of the 640 × 440 screen through the desktop backend: the scaling blit into
// the window surface and its transfer to the display. The factor is the desktop's
// (bench/run.sh starts Xvfb at sizes that give 1 and 3).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "platform/sdl/SdlBackend.h"

using namespace plat;

namespace {

std::unique_ptr<SdlBackend> g_backend;

void BM_Present(benchmark::State& state) {
    Surface screen(640, 440, 0xC0C0C0);
    screen.Fill({100, 100, 200, 150}, 0xFF0000);
    Event e;
    for (auto _ : state) {
        g_backend->Present(screen);
        while (g_backend->PollEvent(e)) {
        }
    }
    state.counters["scale"] = g_backend->Scale();
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    g_backend = SdlBackend::Create(error);
    if (!g_backend) {
        std::fprintf(stderr, "tw_bench_present: %s\n", error.c_str());
        return 1;
    }
    if (!g_backend->OpenScreen(640, 440, 0, 0, "Tarnwick present benchmark")) {
        std::fprintf(stderr, "tw_bench_present: the window could not be opened\n");
        return 1;
    }
    benchmark::RegisterBenchmark("BM_Present", BM_Present);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_backend.reset();
    return 0;
}
