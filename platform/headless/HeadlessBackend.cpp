#include "platform/headless/HeadlessBackend.h"

namespace plat {

HeadlessBackend::HeadlessBackend() = default;

HeadlessBackend::~HeadlessBackend() {
    if (programThread_.joinable()) StopProgram();
}

bool HeadlessBackend::OpenScreen(int width, int height, int x, int y, const std::string& title) {
    screenOpen_ = true;
    screenSize_ = {width, height};
    screenPos_ = {x, y};
    title_ = title;
    return true;
}

void HeadlessBackend::SetIcon(const Surface&) {}

void HeadlessBackend::Present(const Surface& screen) {
    ++presents_;
    presented_ = screen;
    lastAreas_.assign(1, screen.Bounds());
}

void HeadlessBackend::PresentChanges(std::span<const ScreenPiece> pieces, Size screen) {
    ++presents_;
    if (presented_.Width() != screen.cx || presented_.Height() != screen.cy)
        presented_.Resize(screen.cx, screen.cy);
    lastAreas_.clear();
    for (const ScreenPiece& piece : pieces) {
        DrawPiece(presented_, piece);
        lastAreas_.push_back(piece.area);
    }
}

bool HeadlessBackend::PollEvent(Event& event) {
    if (events_.empty()) return false;
    event = events_.front();
    events_.pop_front();
    return true;
}

void HeadlessBackend::Speak(const SpokenScreen& screen) {
    if (screen.liveCount != spoken_.liveCount && !screen.live.empty())
        readOut_.push_back(screen.live);
    spoken_ = screen;
}

bool HeadlessBackend::OpenAudio(int& rate) {
    if (!audioAvailable_) return false;
    rate = kAudioRate;
    return true;
}

void HeadlessBackend::PlayAudio(const std::vector<int16_t>& samples, std::string_view label) {
    soundLog_.push_back({SoundLogEntry::Play, now_, samples.size(), std::string(label)});
    lastSamples_ = samples;
}

void HeadlessBackend::StopAudio() {
    soundLog_.push_back({SoundLogEntry::Stop, now_, 0, {}});
}

// Without a driver the script is all there is: the clock jumps to the deadline, and with no
// deadline nothing can ever come. With a driver, the program parks and the driver decides.
bool HeadlessBackend::WaitEvent(std::optional<uint32_t> deadline) {
    for (;;) {
        if (!events_.empty()) return true;
        if (stopping_) return false;
        if (!driven_) {
            if (!deadline) return false;
            if (static_cast<int32_t>(*deadline - now_) > 0) now_ = *deadline;
            return true;
        }
        if (deadline && runUntil_ && static_cast<int32_t>(*runUntil_ - *deadline) >= 0) {
            if (static_cast<int32_t>(*deadline - now_) > 0) now_ = *deadline;
            return true;
        }
        if (runUntil_ && static_cast<int32_t>(*runUntil_ - now_) > 0) now_ = *runUntil_;
        ParkProgram();
        // The driver may have changed what is due (a timer set, a window invalidated) while
        // the program was parked: let the platform look again.
        if (!stopping_) return true;
    }
}

void HeadlessBackend::ParkProgram() {
    std::unique_lock lock(mutex_);
    programTurn_ = false;
    turnChanged_.notify_all();
    turnChanged_.wait(lock, [this] { return programTurn_; });
}

void HeadlessBackend::StartProgram(std::function<void()> program) {
    driven_ = true;
    programDone_ = false;
    programTurn_ = true;
    programThread_ = std::thread([this, program = std::move(program)] {
        {
            std::unique_lock lock(mutex_);
            turnChanged_.wait(lock, [this] { return programTurn_; });
        }
        program();
        std::unique_lock lock(mutex_);
        programDone_ = true;
        programTurn_ = false;
        turnChanged_.notify_all();
    });
    std::unique_lock lock(mutex_);
    turnChanged_.wait(lock, [this] { return !programTurn_; });
}

void HeadlessBackend::RunProgram(std::optional<uint32_t> until) {
    if (!programThread_.joinable() || programDone_) {
        if (until && static_cast<int32_t>(*until - now_) > 0) now_ = *until;
        return;
    }
    runUntil_ = until ? until : std::optional<uint32_t>(now_);
    std::unique_lock lock(mutex_);
    programTurn_ = true;
    turnChanged_.notify_all();
    turnChanged_.wait(lock, [this] { return !programTurn_; });
    runUntil_.reset();
}

void HeadlessBackend::StopProgram() {
    if (!programThread_.joinable()) return;
    stopping_ = true;
    while (!programDone_) RunProgram(std::nullopt);
    programThread_.join();
    stopping_ = false;
    driven_ = false;
}

}  // namespace plat
