// The real audio path once: the SDL backend's device, fed by the sound service. Run by
// audio_check.py with SDL's disk audio driver, which writes what the device plays to a file.
//
//   audio_smoke play NAME EXPECTED   plays the embedded WAVE resource NAME synchronously, writes
//                                    the samples the device should receive to EXPECTED (raw,
//                                    signed 16-bit, native order) and prints what it saw
//   audio_smoke silent               with no usable device: the version word and that nothing plays
//   audio_smoke rest                 plays a sound, then waits as an idle program does for 3 s
//                                    and prints how many threads the process has then
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/WindowManager.h"
#include "platform/resource/Resources.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sound/SoundService.h"
#include "platform/sound/Wave.h"

namespace {

int Play(plat::SdlBackend& backend, const char* name, const char* expectedPath) {
    auto image = plat::FindResource("WAVE", name);
    if (!image) {
        std::fprintf(stderr, "no WAVE resource %s\n", name);
        return 1;
    }
    uint16_t version = plat::mmsystemGetVersion();
    int rate = 0;
    if (version != plat::kMmsystemVersion || !backend.OpenAudio(rate)) {
        std::fprintf(stderr, "the audio device did not open (version word 0x%04X)\n", version);
        return 1;
    }
    plat::Result<plat::Wave> wave = plat::ParseWave(*image);
    if (!wave) {
        std::fprintf(stderr, "%s: %s\n", name, wave.Error().message.c_str());
        return 1;
    }
    std::vector<int16_t> expected = plat::ConvertWave(*wave, rate);
    std::FILE* out = std::fopen(expectedPath, "wb");
    if (!out ||
        std::fwrite(expected.data(), sizeof(int16_t), expected.size(), out) != expected.size()) {
        std::fprintf(stderr, "cannot write %s\n", expectedPath);
        if (out) std::fclose(out);
        return 1;
    }
    std::fclose(out);

    uint32_t start = plat::GetTickCount();
    bool played = plat::sndPlaySound(image->data(), plat::SND_MEMORY | plat::SND_SYNC);
    uint32_t blocked = plat::GetTickCount() - start;
    // The device still holds its last buffers; give it time to hand them to the file.
    backend.Sleep(500);
    std::printf("played=%d rate=%d samples=%zu duration_ms=%u blocked_ms=%u\n", played ? 1 : 0,
                rate, expected.size(), wave->DurationMs(), blocked);
    return played ? 0 : 1;
}

int Silent() {
    auto image = plat::FindResource("WAVE", "SOUND_CLICK");
    uint16_t version = plat::mmsystemGetVersion();
    bool played = image && plat::sndPlaySound(image->data(), plat::SND_MEMORY | plat::SND_SYNC);
    bool beeped = plat::MessageBeep(plat::MB_OK);
    std::printf("version=%u played=%d beeped=%d\n", version, played ? 1 : 0, beeped ? 1 : 0);
    return 0;
}

// The threads of this process, or 0 where they cannot be counted.
int Threads() {
    std::error_code ec;
    int n = 0;
    for (auto it = std::filesystem::directory_iterator("/proc/self/task", ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
        ++n;
    return ec ? 0 : n;
}

int Rest(plat::SdlBackend& backend) {
    auto image = plat::FindResource("WAVE", "SOUND_CLICK");
    bool played = image && plat::sndPlaySound(image->data(), plat::SND_MEMORY | plat::SND_ASYNC);
    const uint32_t end = backend.Ticks() + 3000;
    while (static_cast<int32_t>(end - backend.Ticks()) > 0) backend.WaitEvent(end);
    std::printf("played=%d threads=%d\n", played ? 1 : 0, Threads());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    bool play = argc == 4 && std::strcmp(argv[1], "play") == 0;
    bool silent = argc == 2 && std::strcmp(argv[1], "silent") == 0;
    bool rest = argc == 2 && std::strcmp(argv[1], "rest") == 0;
    if (!play && !silent && !rest) {
        std::fprintf(stderr, "usage: %s play NAME EXPECTED | silent | rest\n", argv[0]);
        return 2;
    }
    std::string error;
    std::unique_ptr<plat::SdlBackend> backend = plat::SdlBackend::Create(error);
    if (!backend) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    plat::Init(*backend);
    int code = play ? Play(*backend, argv[2], argv[3]) : rest ? Rest(*backend) : Silent();
    plat::Shutdown();
    return code;
}
