// The desktop's audio device, for the SDL backend. SDL's audio is started and the device opened
// on a thread of its own, so that a slow sound system never holds up the screen, and a device
// that fails is shut down there too (SDL then waits for its device-watch threads). Once the last
// sound has played and a second has passed without another, the device is closed and SDL's audio
// stopped, off the main thread as well, so that no audio thread runs while the program rests;
// the next sound opens it again the same way. Only one thread makes SDL audio calls at a time.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

struct SDL_Thread;

namespace plat {

class SdlAudio {
  public:
    // How long the device stays open after the last sound has played, in ms.
    static constexpr uint32_t kLingerMs = 1000;

    SdlAudio() = default;
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Starts looking for a device, once; nothing waits for it.
    void Start();
    // Waits until the first look has an answer: true, with the device's rate, when a device
    // opened.
    bool Available(int& rate);
    // Replaces whatever plays with these samples (signed 16-bit mono at the rate).
    void Play(const std::vector<int16_t>& samples);
    void Stop();
    // Looks at the device: while it is open or being opened or closed, the ms until it wants
    // looking at again; nothing when it needs no looking at. Once it has been quiet for
    // kLingerMs, this starts closing it.
    std::optional<uint32_t> NextCheckMs();

  private:
    enum class Job { Open, Close };
    enum class Opening { Opened, NoAudio, NoDevice };
    // Runs on the worker thread: opens or closes, then whatever was asked meanwhile.
    void Work(Job job);
    Opening OpenDevice();
    // With the lock held and no worker busy.
    void StartWorker(Job job);
    // The worker that has finished, if any, is waited for.
    void JoinWorker();
    // Hands samples to the open device, cutting off what plays, with the lock held.
    void Queue(const std::vector<int16_t>& samples);
    void QueuePending();

    std::mutex mutex_;
    std::condition_variable answer_;
    // SDL's own thread, so that what SDL keeps for the thread goes with it.
    SDL_Thread* worker_ = nullptr;
    Job job_ = Job::Open;
    bool busy_ = false;        // the worker is opening or closing
    bool started_ = false;     // the first look was started
    bool answered_ = false;    // the first look is over
    bool failed_ = false;      // no device: nothing is tried again
    uint32_t device_ = 0;      // open device
    int rate_ = 0;             // its rate, kept for every later opening
    bool playing_ = false;     // samples were queued and may not have played yet
    uint32_t quietSince_ = 0;  // tick when the queue was found empty
    // A sound asked for while the worker opens or closes: played once the device is open.
    bool pendingPlay_ = false;
    std::vector<int16_t> pending_;
};

}  // namespace plat
