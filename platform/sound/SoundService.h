// The sound service as the program calls it: WAVE images played from memory, the system beeps
// and the multimedia version word. There is one sound at a time: a new one, of either mode,
// cuts off the one that plays. The audio device is opened through the backend on first use,
// once; without one, or without a platform, everything here is silent and the version word
// is 0. The platform owns the service; the calls below go to the one in use.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Forward.h"

namespace plat {

// sndPlaySound flags, with the original platform's values.
inline constexpr unsigned SND_SYNC = 0x0000;    // return when the sound has finished
inline constexpr unsigned SND_ASYNC = 0x0001;   // return at once; the sound plays on
inline constexpr unsigned SND_MEMORY = 0x0004;  // the argument is a RIFF WAVE image in memory

// MessageBeep types.
inline constexpr unsigned MB_OK = 0x0000;        // the default beep
inline constexpr unsigned MB_ICONHAND = 0x0010;  // the critical stop

// The version word a working sound system reports: 3.10.
inline constexpr uint16_t kMmsystemVersion = 0x030A;

// Plays a complete RIFF WAVE image held in memory; only SND_MEMORY plays are provided (without
// it the answer is false and nothing changes). A null image stops what plays and plays nothing;
// so does an image that cannot be played, which is reported as a diagnostic. A synchronous play
// waits through the platform's clock for the sound's length, presenting the screen first.
// True when the sound was started.
// The image's size comes from the embedded resource it is, or else from its RIFF header.
bool sndPlaySound(const void* image, unsigned flags);
// The same with the image's bytes known, so nothing outside them is ever read.
bool PlaySoundImage(std::span<const uint8_t> image, unsigned flags);

// 0x030A when an audio device could be opened, 0 when none.
uint16_t mmsystemGetVersion();

// A short synthesised beep, distinct for MB_ICONHAND and the default (every other type). It
// cuts off what plays and does not wait. False when there is no device (nothing sounds).
bool MessageBeep(unsigned type);

// The tone MessageBeep plays: a soft-edged 880 Hz tone of 90 ms for the default beep, a
// darker 220 Hz tone of 250 ms for the critical stop; signed 16-bit mono at `rate`.
std::vector<int16_t> MakeBeep(unsigned type, int rate);

// Report this version word instead of the real one (nothing: the real one again), for as long
// as the platform in use runs. The device is used all the same, so beeps still sound.
void SetMmsystemVersionForTest(std::optional<uint16_t> version);

// The service behind the calls above, one a platform.
class SoundService {
  public:
    explicit SoundService(Platform& platform);

    bool PlayImage(std::span<const uint8_t> image, unsigned flags);
    bool Play(const void* image, unsigned flags);
    uint16_t Version();
    bool Beep(unsigned type);
    void SetVersionForTest(std::optional<uint16_t> version) { versionForTest_ = version; }

  private:
    bool DeviceReady();
    bool StillPlaying();
    void Stop();
    // Hands samples to the device, cutting off what still plays; they play for `ms`.
    void Start(const std::vector<int16_t>& samples, uint32_t ms, std::string_view label);
    // Plays a whole image; `label` names it in the backend's sound log.
    bool PlayWave(std::span<const uint8_t> image, unsigned flags, std::string_view label);
    bool Refuse(const std::string& why);

    Platform& platform_;
    bool tried_ = false;  // the device is opened on first use, once
    bool open_ = false;
    int rate_ = 0;
    std::optional<uint16_t> versionForTest_;
    // What plays, as far as the clock tells: a sound started at some tick plays until endsAt.
    bool playing_ = false;
    uint32_t endsAt_ = 0;
};

}  // namespace plat
