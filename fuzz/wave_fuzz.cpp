// Fuzz target for the WAVE reader: any bytes give a sound or a reason, and a sound that is
// accepted lies inside the bytes, has a format the converter handles, and converts to the
// length it promises.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/sound/Wave.h"

namespace {

void Require(bool ok) {
    if (!ok) __builtin_trap();
}

// The most samples one conversion of a run makes.
constexpr std::uint64_t kMaxConverted = 4096;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> image(data, size);
    plat::Result<plat::Wave> r = plat::ParseWave(image);
    if (!r) {
        Require(!r.Error().message.empty());
        return 0;
    }
    const plat::Wave& w = *r;
    Require(w.format.rate >= 1 && w.format.rate <= plat::kMaxWaveRate);
    Require(w.format.channels == 1 || w.format.channels == 2);
    Require(w.format.bits == 8 || w.format.bits == 16);
    Require(w.data.data() >= data && w.data.data() + w.data.size() <= data + size);
    Require(w.data.size() % w.format.FrameBytes() == 0);
    Require(w.Frames() <= static_cast<std::uint64_t>(w.format.rate) * plat::kMaxWaveSeconds);
    Require(w.DurationMs() >= w.LengthMs() && w.DurationMs() < w.LengthMs() + 1);

    // Bytes after the RIFF chunk change nothing.
    std::vector<std::uint8_t> longer(data, data + size);
    longer.insert(longer.end(), 16, 0xA5);
    plat::Result<plat::Wave> again = plat::ParseWave(longer);
    Require(again && again->format == w.format && again->Frames() == w.Frames());

    for (int device : {8000, 22050}) {
        // A slow sound played on a fast device grows by device / rate (9 Hz: 2450 times):
        // the conversion is checked on the first frames only, as many as give kMaxConverted
        // samples, so that no input costs a run more than a few milliseconds.
        plat::Wave part = w;
        const std::uint64_t most = std::max<std::uint64_t>(
            1, kMaxConverted * w.format.rate / static_cast<std::uint64_t>(device));
        if (part.Frames() > most) part.data = w.data.first(most * w.format.FrameBytes());
        std::vector<std::int16_t> out = plat::ConvertWave(part, device);
        std::uint64_t frames = part.Frames();
        if (frames == 0) {
            Require(out.empty());
            continue;
        }
        std::uint64_t expected =
            (frames * static_cast<std::uint64_t>(device) + w.format.rate / 2) / w.format.rate;
        Require(out.size() == (expected ? expected : 1));
    }
    return 0;
}
