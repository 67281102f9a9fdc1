#include "platform/sound/Wave.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

namespace plat {

namespace {

uint16_t Le16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t Le32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

bool IdIs(const uint8_t* p, const char* id) {
    return p[0] == id[0] && p[1] == id[1] && p[2] == id[2] && p[3] == id[3];
}

// A chunk id as it reads in a message: "'data'", or its bytes in hex when not printable.
std::string IdText(const uint8_t* p) {
    bool printable = std::all_of(p, p + 4, [](uint8_t c) { return c >= 0x20 && c < 0x7F; });
    char buf[32];
    if (printable)
        std::snprintf(buf, sizeof buf, "'%c%c%c%c'", p[0], p[1], p[2], p[3]);
    else
        std::snprintf(buf, sizeof buf, "0x%02X%02X%02X%02X", p[0], p[1], p[2], p[3]);
    return buf;
}

std::string Str(uint64_t v) {
    return std::to_string(v);
}

// Reads the fmt chunk's body into `format`; the first thing wrong with it, or "".
std::string ReadFormat(std::span<const uint8_t> body, WaveFormat& format) {
    if (body.size() < 16)
        return "the fmt chunk has " + Str(body.size()) + " bytes; a PCM format needs 16";
    const uint8_t* p = body.data();
    uint16_t tag = Le16(p);
    uint16_t channels = Le16(p + 2);
    uint32_t rate = Le32(p + 4);
    uint16_t blockAlign = Le16(p + 12);
    uint16_t bits = Le16(p + 14);
    if (tag != 1) {
        char buf[80];
        std::snprintf(buf, sizeof buf, "format tag 0x%04X is not PCM (tag 1)", tag);
        return buf;
    }
    if (bits != 8 && bits != 16) return Str(bits) + " bits per sample; only 8 and 16 are played";
    if (channels != 1 && channels != 2)
        return Str(channels) + " channels; only mono and stereo are played";
    if (rate == 0) return "the sample rate is 0";
    if (rate > kMaxWaveRate)
        return "the sample rate " + Str(rate) + " Hz is above the limit of " + Str(kMaxWaveRate) +
               " Hz";
    format = {rate, channels, bits};
    if (blockAlign != format.FrameBytes())
        return "block align " + Str(blockAlign) + " does not match " + Str(channels) +
               " channel(s) of " + Str(bits) + " bits";
    // The average byte rate is only a hint for buffering; files that get it wrong still play.
    return "";
}

}  // namespace

uint32_t Wave::Frames() const {
    uint32_t frameBytes = format.FrameBytes();
    return frameBytes ? static_cast<uint32_t>(data.size() / frameBytes) : 0;
}

double Wave::LengthMs() const {
    return format.rate ? Frames() * 1000.0 / format.rate : 0.0;
}

uint32_t Wave::DurationMs() const {
    if (!format.rate) return 0;
    uint64_t scaled = static_cast<uint64_t>(Frames()) * 1000u;
    return static_cast<uint32_t>((scaled + format.rate - 1) / format.rate);
}

std::optional<uint64_t> RiffImageSize(const uint8_t* first8) {
    if (!IdIs(first8, "RIFF")) return std::nullopt;
    return 8 + static_cast<uint64_t>(Le32(first8 + 4));
}

Result<Wave> ParseWave(std::span<const uint8_t> image) {
    if (image.size() < 12)
        return Fail("the image is cut off: " + Str(image.size()) +
                    " bytes, a RIFF WAVE header needs 12");
    const uint8_t* base = image.data();
    if (!IdIs(base, "RIFF")) return Fail("not a RIFF image (it starts with " + IdText(base) + ")");
    uint64_t riffSize = Le32(base + 4);
    if (riffSize < 4)
        return Fail("the RIFF chunk says " + Str(riffSize) + " bytes, too few for its form type");
    uint64_t riffEnd = 8 + riffSize;
    if (riffEnd > kMaxWaveBytes)
        return Fail("the RIFF chunk says " + Str(riffSize) + " bytes, more than a sound may have");
    if (riffEnd > image.size())
        return Fail("the image is cut off or its RIFF chunk lies: it says " + Str(riffSize) +
                    " bytes, but only " + Str(image.size() - 8) + " follow its header");
    if (!IdIs(base + 8, "WAVE"))
        return Fail("a RIFF image of form " + IdText(base + 8) + ", not 'WAVE'");

    bool haveFormat = false;
    WaveFormat format;
    std::optional<std::span<const uint8_t>> data;
    uint64_t pos = 12;
    while (pos < riffEnd) {
        uint64_t left = riffEnd - pos;
        if (left < 8)
            return Fail("a chunk header at offset " + Str(pos) + " is cut off: " + Str(left) +
                        " bytes left in the RIFF chunk");
        const uint8_t* header = base + pos;
        uint64_t size = Le32(header + 4);
        if (size > left - 8)
            return Fail("the " + IdText(header) + " chunk at offset " + Str(pos) + " says " +
                        Str(size) + " bytes, but only " + Str(left - 8) +
                        " remain in the RIFF chunk");
        std::span<const uint8_t> body(base + pos + 8, static_cast<size_t>(size));
        if (IdIs(header, "fmt ") && !haveFormat) {
            std::string problem = ReadFormat(body, format);
            if (!problem.empty()) return Fail(problem);
            haveFormat = true;
        } else if (IdIs(header, "data") && !data) {
            data = body;
        }
        pos += 8 + size + (size & 1);  // a missing pad byte at the very end is forgiven
    }
    if (!haveFormat) return Fail("the image has no fmt chunk");
    if (!data) return Fail("the image has no data chunk");

    Wave wave;
    wave.format = format;
    wave.data = data->first(data->size() - data->size() % format.FrameBytes());
    if (wave.Frames() > static_cast<uint64_t>(format.rate) * kMaxWaveSeconds)
        return Fail("the sound plays " + Str(wave.Frames() / format.rate) +
                    " s, longer than the limit of " + Str(kMaxWaveSeconds) + " s");
    return wave;
}

std::vector<int16_t> ConvertWave(const Wave& wave, int deviceRate) {
    const uint64_t frames = wave.Frames();
    const uint64_t rate = wave.format.rate;
    if (deviceRate <= 0 || frames == 0 || rate == 0) return {};
    const uint64_t device = static_cast<uint64_t>(deviceRate);
    const uint8_t* bytes = wave.data.data();
    const unsigned channels = wave.format.channels;
    const bool wide = wave.format.bits == 16;
    const uint32_t frameBytes = wave.format.FrameBytes();

    auto sample = [&](const uint8_t* p) -> int32_t {
        if (wide) return static_cast<int16_t>(Le16(p));
        return (static_cast<int32_t>(*p) - 128) * 256;
    };
    auto frame = [&](uint64_t i) -> int32_t {
        const uint8_t* p = bytes + i * frameBytes;
        if (channels == 1) return sample(p);
        return (sample(p) + sample(p + frameBytes / 2)) / 2;
    };

    uint64_t count = std::max<uint64_t>(1, (frames * device + rate / 2) / rate);
    std::vector<int16_t> out(static_cast<size_t>(count));
    for (uint64_t i = 0; i < count; ++i) {
        // Source position i × rate / device, as a whole frame and a remainder over `device`.
        uint64_t num = i * rate;
        uint64_t at = std::min(num / device, frames - 1);
        uint64_t rem = at == num / device ? num % device : 0;
        int64_t a = frame(at);
        int64_t b = frame(std::min(at + 1, frames - 1));
        out[static_cast<size_t>(i)] = static_cast<int16_t>(a + (b - a) * static_cast<int64_t>(rem) /
                                                                   static_cast<int64_t>(device));
    }
    return out;
}

}  // namespace plat
