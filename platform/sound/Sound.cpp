#include "platform/sound/Sound.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/core/System.h"
#include "platform/resource/Resources.h"
#include "platform/sound/Wave.h"

namespace plat {

namespace {

struct SoundService {
    bool tried = false;  // the device is opened on first use, once
    bool open = false;
    int rate = 0;
    std::optional<uint16_t> versionForTest;
    // What plays, as far as the clock tells: a sound started at some tick plays until endsAt.
    bool playing = false;
    uint32_t endsAt = 0;
    std::string label;
    std::string lastError;
};

SoundService& Service() {
    static SoundService service;
    return service;
}

bool DeviceReady() {
    SoundService& s = Service();
    if (!Initialized()) return false;
    if (!s.tried) {
        s.tried = true;
        int rate = 0;
        s.open = System().GetBackend().OpenAudio(rate) && rate > 0;
        s.rate = s.open ? rate : 0;
    }
    return s.open;
}

bool StillPlaying() {
    SoundService& s = Service();
    return s.playing && static_cast<int32_t>(s.endsAt - System().GetTickCount()) > 0;
}

void Stop() {
    System().GetBackend().StopAudio();
    Service().playing = false;
}

// Hands samples to the device, cutting off what still plays; they play for `ms`.
void Start(const std::vector<int16_t>& samples, uint32_t ms, std::string label) {
    SoundService& s = Service();
    if (StillPlaying()) Stop();
    s.label = std::move(label);
    System().GetBackend().PlayAudio(samples);
    s.label.clear();
    s.playing = true;
    s.endsAt = System().GetTickCount() + ms;
}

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

bool Refuse(const std::string& why) {
    Service().lastError = why;
    std::fprintf(stderr, "sound: a WAVE image was not played: %s\n", why.c_str());
    Stop();
    return false;
}

}  // namespace

bool PlaySoundImage(std::span<const uint8_t> image, unsigned flags) {
    if (!(flags & SND_MEMORY) || !DeviceReady()) return false;
    SoundService& s = Service();
    WaveResult parsed = ParseWave(image);
    if (!parsed) return Refuse(parsed.error);
    s.lastError.clear();
    std::vector<int16_t> samples = ConvertWave(*parsed.wave, s.rate);
    if (samples.empty()) {  // nothing to hear: it still cuts off what plays
        Stop();
        if (!(flags & SND_ASYNC)) System().Sleep(0);
        return true;
    }
    // The sound lasts as long as the image says; the converted samples may differ from that
    // by a fraction of a device frame.
    uint32_t ms = parsed.wave->DurationMs();
    Start(samples, ms, LabelOf(image));
    if (!(flags & SND_ASYNC)) System().Sleep(ms);
    return true;
}

bool sndPlaySound(const void* image, unsigned flags) {
    if (!(flags & SND_MEMORY) || !DeviceReady()) return false;
    if (!image) {
        Service().lastError.clear();
        Stop();
        return false;
    }
    // A bare pointer carries no size. An embedded resource has one; any other image says it in
    // its RIFF header, which the caller promises is there (a complete image).
    if (const ResourceEntry* e = EmbeddedAt(image))
        return PlaySoundImage(std::span<const uint8_t>(e->data, e->size), flags);
    const uint8_t* bytes = static_cast<const uint8_t*>(image);
    if (std::memcmp(bytes, "RIFF", 4) != 0) return Refuse("not a RIFF image");
    uint32_t riffSize = static_cast<uint32_t>(bytes[4]) | (static_cast<uint32_t>(bytes[5]) << 8) |
                        (static_cast<uint32_t>(bytes[6]) << 16) |
                        (static_cast<uint32_t>(bytes[7]) << 24);
    if (riffSize > kMaxWaveBytes - 8)
        return Refuse("the RIFF chunk says " + std::to_string(riffSize) +
                      " bytes, more than a sound may have");
    return PlaySoundImage(std::span<const uint8_t>(bytes, 8 + riffSize), flags);
}

uint16_t mmsystemGetVersion() {
    bool ready = DeviceReady();
    if (Service().versionForTest) return *Service().versionForTest;
    return ready ? kMmsystemVersion : 0;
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

bool MessageBeep(unsigned type) {
    if (!DeviceReady()) return false;
    unsigned kind = type == MB_ICONHAND ? MB_ICONHAND : MB_OK;
    std::vector<int16_t> tone = MakeBeep(kind, Service().rate);
    uint64_t rate = static_cast<uint64_t>(Service().rate);
    uint32_t ms = static_cast<uint32_t>((tone.size() * 1000u + rate - 1) / rate);
    Start(tone, ms, "beep " + std::to_string(kind));
    return true;
}

void ResetSoundService() {
    Service() = SoundService{};
}

void SetMmsystemVersionForTest(std::optional<uint16_t> version) {
    Service().versionForTest = version;
}

const std::string& AudioRequestLabel() {
    return Service().label;
}

const std::string& LastSoundError() {
    return Service().lastError;
}

}  // namespace plat
