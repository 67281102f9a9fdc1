#include "platform/sdl/SdlAudio.h"

// The program has its own main: SDL's SDL_main entry is not used on any system.
#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <filesystem>
#include <string>

#include "platform/core/Backend.h"

namespace plat {

namespace {

// While the worker opens or closes, the main thread looks again this often (ms).
constexpr uint32_t kBusyPollMs = 50;

// The audio drivers worth trying here, as SDL's comma-separated list. Left to itself SDL
// tries every driver it knows: on a machine without sound ALSA then prints its failures on
// standard error and the PulseAudio client makes ~/.config/pulse. So a sound server is tried
// when its socket is there (or the user named one), ALSA when there is a playback device.
// Windows always has its sound service, reached through its own interfaces, newest first.
std::string AudioDrivers() {
#ifdef _WIN32
    return "wasapi,directsound,winmm";
#endif
    namespace fs = std::filesystem;
    std::error_code ec;
    const char* runtime = SDL_getenv("XDG_RUNTIME_DIR");
    fs::path dir = runtime && *runtime == '/' ? runtime : "";
    auto server = [&](const char* variable, const char* socket) {
        return SDL_getenv(variable) || (!dir.empty() && fs::is_socket(dir / socket, ec));
    };
    std::string drivers;
    if (server("PULSE_SERVER", "pulse/native")) drivers += "pulseaudio,";
    if (server("PIPEWIRE_REMOTE", "pipewire-0")) drivers += "pipewire,";
    for (const fs::directory_entry& e : fs::directory_iterator("/dev/snd", ec)) {
        std::string name = e.path().filename().string();
        if (name.rfind("pcmC", 0) == 0 && name.back() == 'p') {
            drivers += "alsa,";
            break;
        }
    }
    if (!drivers.empty()) drivers.pop_back();
    return drivers;
}

}  // namespace

SdlAudio::~SdlAudio() {
    JoinWorker();
    // SDL_Quit, which follows, stops SDL's audio.
    if (device_) SDL_CloseAudioDevice(device_);
}

void SdlAudio::Start() {
    std::lock_guard lock(mutex_);
    if (started_) return;
    started_ = true;
    // Drivers named by the user (SDL_AUDIODRIVER) are taken as given; with none to try the
    // program has no sound. The hint is set here, on the thread that sets every other one.
    const char* named = SDL_getenv("SDL_AUDIODRIVER");
    std::string drivers = named && *named ? named : AudioDrivers();
    if (drivers.empty()) {
        failed_ = answered_ = true;
        return;
    }
    SDL_SetHint(SDL_HINT_AUDIODRIVER, drivers.c_str());
    StartWorker(Job::Open);
}

bool SdlAudio::Available(int& rate) {
    Start();
    std::unique_lock lock(mutex_);
    answer_.wait(lock, [this] { return answered_; });
    if (failed_) return false;
    rate = rate_;
    return true;
}

void SdlAudio::JoinWorker() {
    if (!worker_) return;
    SDL_WaitThread(worker_, nullptr);
    worker_ = nullptr;
}

void SdlAudio::StartWorker(Job job) {
    // A worker that is not busy has finished.
    JoinWorker();
    busy_ = true;
    job_ = job;
    worker_ = SDL_CreateThread(
        [](void* self) {
            auto* audio = static_cast<SdlAudio*>(self);
            audio->Work(audio->job_);
            return 0;
        },
        "audio opener", this);
    if (!worker_) {
        // No thread to be had: no sound either.
        failed_ = answered_ = true;
        busy_ = false;
        answer_.notify_all();
    }
}

SdlAudio::Opening SdlAudio::OpenDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return Opening::NoAudio;
    SDL_AudioSpec want;
    SDL_zero(want);
    // Opened again, the device keeps the rate it was first given: the sounds are made for it.
    want.freq = rate_ ? rate_ : kAudioRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 1024;
    SDL_AudioSpec have;
    SDL_zero(have);
    SDL_AudioDeviceID id =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have, rate_ ? 0 : SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (!id) return Opening::NoDevice;
    std::lock_guard lock(mutex_);
    device_ = id;
    rate_ = have.freq;
    return Opening::Opened;
}

void SdlAudio::Work(Job job) {
    for (;;) {
        if (job == Job::Open) {
            Opening opened = OpenDevice();
            std::unique_lock lock(mutex_);
            bool first = !answered_;
            answered_ = true;
            answer_.notify_all();
            if (opened != Opening::Opened) {
                // Without a device nothing is tried again when the first look found none;
                // after that, the next sound tries again.
                if (first) failed_ = true;
                pendingPlay_ = false;
                std::vector<int16_t>().swap(pending_);
                if (opened == Opening::NoDevice) {
                    lock.unlock();
                    SDL_QuitSubSystem(SDL_INIT_AUDIO);  // may wait for SDL's device-watch thread
                    lock.lock();
                }
            } else if (pendingPlay_) {
                QueuePending();
            } else {
                quietSince_ = SDL_GetTicks();
            }
            busy_ = false;
            return;
        }
        SDL_AudioDeviceID id;
        {
            std::lock_guard lock(mutex_);
            id = device_;
        }
        SDL_CloseAudioDevice(id);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        std::lock_guard lock(mutex_);
        device_ = 0;
        if (!pendingPlay_) {
            busy_ = false;
            return;
        }
        job = Job::Open;  // a sound came while the device was closing
    }
}

void SdlAudio::Queue(const std::vector<int16_t>& samples) {
    SDL_ClearQueuedAudio(device_);
    if (!samples.empty())
        SDL_QueueAudio(device_, samples.data(),
                       static_cast<uint32_t>(samples.size() * sizeof(int16_t)));
    SDL_PauseAudioDevice(device_, 0);
    playing_ = true;
}

void SdlAudio::QueuePending() {
    Queue(pending_);
    pendingPlay_ = false;
    std::vector<int16_t>().swap(pending_);
}

void SdlAudio::Play(const std::vector<int16_t>& samples) {
    std::lock_guard lock(mutex_);
    if (failed_) return;
    if (!busy_ && device_) {
        Queue(samples);
        return;
    }
    // The worker plays it once the device is open.
    pending_ = samples;
    pendingPlay_ = true;
    if (!busy_) StartWorker(Job::Open);
}

void SdlAudio::Stop() {
    std::lock_guard lock(mutex_);
    pendingPlay_ = false;
    std::vector<int16_t>().swap(pending_);
    if (!busy_ && device_) SDL_ClearQueuedAudio(device_);
}

std::optional<uint32_t> SdlAudio::NextCheckMs() {
    std::lock_guard lock(mutex_);
    if (busy_) return kBusyPollMs;
    if (!device_) {
        JoinWorker();
        return std::nullopt;
    }
    uint32_t now = SDL_GetTicks();
    if (playing_) {
        Uint32 bytes = SDL_GetQueuedAudioSize(device_);
        // Two bytes a sample.
        if (bytes > 0) return bytes / 2 * 1000 / static_cast<uint32_t>(rate_) + 1;
        playing_ = false;
        quietSince_ = now;
    }
    uint32_t quiet = now - quietSince_;
    if (quiet < kLingerMs) return kLingerMs - quiet;
    StartWorker(Job::Close);
    return kBusyPollMs;
}

}  // namespace plat
