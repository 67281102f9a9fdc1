#include "platform/sound/SoundService.h"

#include <cmath>

#include "platform/core/Diagnostics.h"
#include "platform/core/WindowManager.h"
#include "platform/resource/Resources.h"
#include "platform/sound/Wave.h"

namespace plat {

namespace {

// The program's embedded resource that starts at `p`, if there is one.
const ResourceEntry* EmbeddedAt(const void* p) {
    for (const ResourceEntry& e : Module::Program().Entries())
        if (e.data == p) return &e;
    return nullptr;
}

// An image's name for the test backend's log: the resource's name, or "wave".
std::string LabelOf(std::span<const uint8_t> image) {
    const ResourceEntry* e = EmbeddedAt(image.data());
    return e ? std::string(e->name) : std::string("wave");
}

}  // namespace

SoundService::SoundService(Platform& platform) : platform_(platform) {}

bool SoundService::DeviceReady() {
    if (!tried_) {
        tried_ = true;
        int rate = 0;
        open_ = platform_.GetBackend().OpenAudio(rate) && rate > 0;
        rate_ = open_ ? rate : 0;
    }
    return open_;
}

bool SoundService::StillPlaying() {
    return playing_ && static_cast<int32_t>(endsAt_ - platform_.Windows().GetTickCount()) > 0;
}

void SoundService::Stop() {
    platform_.GetBackend().StopAudio();
    playing_ = false;
}

void SoundService::Start(const std::vector<int16_t>& samples, uint32_t ms, std::string_view label) {
    if (StillPlaying()) Stop();
    platform_.GetBackend().PlayAudio(samples, label);
    playing_ = true;
    endsAt_ = platform_.Windows().GetTickCount() + ms;
}

bool SoundService::Refuse(const std::string& why) {
    Report("sound", "a WAVE image was not played: " + why);
    Stop();
    return false;
}

bool SoundService::PlayImage(std::span<const uint8_t> image, unsigned flags) {
    return PlayWave(image, flags, LabelOf(image));
}

bool SoundService::PlayWave(std::span<const uint8_t> image, unsigned flags,
                            std::string_view label) {
    if (!(flags & SND_MEMORY) || !DeviceReady()) return false;
    Result<Wave> parsed = ParseWave(image);
    if (!parsed) return Refuse(parsed.Error().message);
    std::vector<int16_t> samples = ConvertWave(*parsed, rate_);
    if (samples.empty()) {  // nothing to hear: it still cuts off what plays
        Stop();
        if (!(flags & SND_ASYNC)) platform_.Windows().Sleep(0);
        return true;
    }
    // The sound lasts as long as the image says; the converted samples may differ from that
    // by a fraction of a device frame.
    uint32_t ms = parsed->DurationMs();
    Start(samples, ms, label);
    if (!(flags & SND_ASYNC)) platform_.Windows().Sleep(ms);
    return true;
}

bool SoundService::Play(const void* image, unsigned flags) {
    if (!(flags & SND_MEMORY) || !DeviceReady()) return false;
    if (!image) {
        Stop();
        return false;
    }
    // A bare pointer carries no size. An embedded resource has one; any other image says it in
    // its RIFF header, which the caller promises is there (a complete image).
    if (const ResourceEntry* e = EmbeddedAt(image))
        return PlayWave(std::span<const uint8_t>(e->data, e->size), flags, e->name);
    const uint8_t* bytes = static_cast<const uint8_t*>(image);
    const std::optional<uint64_t> size = RiffImageSize(bytes);
    if (!size) return Refuse("not a RIFF image");
    if (*size > kMaxWaveBytes)
        return Refuse("the RIFF chunk says " + std::to_string(*size - 8) +
                      " bytes, more than a sound may have");
    return PlayWave(std::span<const uint8_t>(bytes, static_cast<size_t>(*size)), flags, "wave");
}

uint16_t SoundService::Version() {
    bool ready = DeviceReady();
    if (versionForTest_) return *versionForTest_;
    return ready ? kMmsystemVersion : 0;
}

bool SoundService::Beep(unsigned type) {
    if (!DeviceReady()) return false;
    unsigned kind = type == MB_ICONHAND ? MB_ICONHAND : MB_OK;
    std::vector<int16_t> tone = MakeBeep(kind, rate_);
    uint64_t rate = static_cast<uint64_t>(rate_);
    uint32_t ms = static_cast<uint32_t>((tone.size() * 1000u + rate - 1) / rate);
    Start(tone, ms, "beep " + std::to_string(kind));
    return true;
}

bool PlaySoundImage(std::span<const uint8_t> image, unsigned flags) {
    return Initialized() && Current().Sound().PlayImage(image, flags);
}

bool sndPlaySound(const void* image, unsigned flags) {
    return Initialized() && Current().Sound().Play(image, flags);
}

uint16_t mmsystemGetVersion() {
    return Initialized() ? Current().Sound().Version() : 0;
}

bool MessageBeep(unsigned type) {
    return Initialized() && Current().Sound().Beep(type);
}

void SetMmsystemVersionForTest(std::optional<uint16_t> version) {
    if (Initialized()) Current().Sound().SetVersionForTest(version);
}

std::vector<int16_t> MakeBeep(unsigned type, int rate) {
    if (rate <= 0) return {};
    const bool hand = type == MB_ICONHAND;
    const double freq = hand ? 220.0 : 880.0;
    const double seconds = hand ? 0.250 : 0.090;
    const double edge = 0.008;  // raised-cosine fade in and out, so the tone does not click
    const double kPi = 3.14159265358979323846;
    const size_t count = static_cast<size_t>(std::lround(seconds * rate));
    std::vector<int16_t> out(count);
    for (size_t i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / rate;
        double w = 2 * kPi * freq * t;
        // The low tone gets two overtones so that small speakers still carry it; their mix
        // keeps exactly two zero crossings per cycle.
        double v = hand ? (std::sin(w) + 0.3 * std::sin(2 * w) + 0.15 * std::sin(3 * w)) / 1.3
                        : std::sin(w);
        double fromEnd = (static_cast<double>(count) - 1 - static_cast<double>(i)) / rate;
        double e = std::min(t, fromEnd) / edge;
        double gain = e >= 1 ? 1.0 : 0.5 - 0.5 * std::cos(kPi * e);
        out[i] = static_cast<int16_t>(std::lround(v * gain * 0.35 * 32767));
    }
    return out;
}

}  // namespace plat
