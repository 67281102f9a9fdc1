// WAVE images: the RIFF reader and the conversion to what the audio device plays.
// The reader takes any bytes and returns the sound or the first thing wrong with it; it reads
// nothing outside the bytes it is given and never aborts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/core/Result.h"

namespace plat {

struct WaveFormat {
    uint32_t rate = 0;      // frames per second
    uint16_t channels = 0;  // 1 or 2
    uint16_t bits = 0;      // 8 (unsigned) or 16 (signed, little-endian)

    uint32_t FrameBytes() const { return channels * (bits / 8u); }
    friend bool operator==(const WaveFormat&, const WaveFormat&) = default;
};

struct Wave {
    WaveFormat format;
    // The sample bytes of the data chunk, whole frames only (a partial frame at the end of the
    // chunk is left out). Points into the parsed image.
    std::span<const uint8_t> data;

    uint32_t Frames() const;
    // The exact length in milliseconds.
    double LengthMs() const;
    // The length in whole milliseconds, rounded up: how long a synchronous play waits.
    uint32_t DurationMs() const;
};

// Limits: an image bigger than this is not a sound the program carries, nor is one that plays
// longer (and would take hundreds of megabytes once converted).
inline constexpr size_t kMaxWaveBytes = 64u << 20;
inline constexpr uint32_t kMaxWaveSeconds = 600;
inline constexpr uint32_t kMaxWaveRate = 384000;

// The length a RIFF image says it has, 8 bytes of header and its RIFF chunk, read from its
// first 8 bytes; nothing when they do not start "RIFF".
std::optional<uint64_t> RiffImageSize(const uint8_t* first8);

// Reads a RIFF WAVE image: PCM, 8 or 16 bits, mono or stereo, at any rate from 1 Hz to
// kMaxWaveRate. Chunks other than "fmt " and "data" are skipped; odd-sized chunks are followed
// by a pad byte (which may be missing at the very end).
Result<Wave> ParseWave(std::span<const uint8_t> image);

// The sound as the device plays it: signed 16-bit mono at `deviceRate` frames per second.
// 8-bit samples are centred (128 is silence) and scaled to 16 bits; stereo frames are averaged;
// the rate is changed by linear interpolation between neighbouring frames. The length is kept:
// frames × deviceRate / rate, rounded to the nearest frame (at least one for a sound that has
// any). Empty for a device rate that is not positive.
std::vector<int16_t> ConvertWave(const Wave& wave, int deviceRate);

}  // namespace plat
