// The test backend: the screen in memory, input from a script or a test driver, and a virtual
// clock that jumps straight to the next due timer.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/Backend.h"

namespace plat {

struct SoundLogEntry {
    enum Kind { Play, Stop } kind = Play;
    uint32_t time = 0;   // tick count when it happened
    size_t samples = 0;  // at the device rate
    std::string label;   // what was played: a WAVE resource's name, "wave", "beep 0", "beep 16"
};

class HeadlessBackend : public Backend {
  public:
    HeadlessBackend();
    ~HeadlessBackend() override;

    // --- Backend ---
    bool OpenScreen(int width, int height, int x, int y, const std::string& title) override;
    void SetIcon(const Surface& icon) override;
    void Present(const Surface& screen) override;
    // Puts the pieces onto the screen as a desktop shows it, kept for the test to read.
    void PresentChanges(std::span<const ScreenPiece> pieces, Size screen) override;
    void SetCursor(CursorShape shape) override { cursor_ = shape; }
    bool PollEvent(Event& event) override;
    bool WaitEvent(std::optional<uint32_t> deadline) override;
    uint32_t Ticks() override { return now_; }
    int64_t CalendarSeconds() override { return calendarBase_ + now_ / 1000; }
    void Sleep(uint32_t ms) override { now_ += ms; }
    // The headless device plays at exactly kAudioRate.
    bool OpenAudio(int& rate) override;
    void PlayAudio(const std::vector<int16_t>& samples, std::string_view label) override;
    void StopAudio() override;
    // Kept for the test to read, not written anywhere.
    void Report(const std::string& line) override { diagnostics_.push_back(line); }
    // The words for the screen, kept as a screen reader would have them: the last ones, and
    // each live text read out, oldest first.
    void Speak(const SpokenScreen& screen) override;
    bool Speaks() const override { return true; }
    // The system's languages are the test's, not the machine's: none (English) until it sets
    // them, so that a developer's own locale never changes what a test sees.
    std::vector<std::string> SystemLanguages() override { return systemLanguages_; }
    void SetSystemLanguages(std::vector<std::string> languages) {
        systemLanguages_ = std::move(languages);
    }

    // --- What a test sets and reads ---
    // Input as a desktop would give it: pointer, buttons, the wheel, keys with Shift.
    void Push(const Event& event) { events_.push_back(event); }
    void SetAudioAvailable(bool available) { audioAvailable_ = available; }
    void AdvanceClock(uint32_t ms) { now_ += ms; }
    bool ScreenIsOpen() const { return screenOpen_; }
    Size ScreenSize() const { return screenSize_; }
    Point ScreenPosition() const { return screenPos_; }
    const std::string& Title() const { return title_; }
    int PresentCount() const { return presents_; }
    // The screen as the presents left it, and the areas the last one changed.
    const Surface& PresentedScreen() const { return presented_; }
    const std::vector<Rect>& LastPresentedAreas() const { return lastAreas_; }
    CursorShape LastCursor() const { return cursor_; }
    const std::vector<SoundLogEntry>& SoundLog() const { return soundLog_; }
    const SpokenScreen& Spoken() const { return spoken_; }
    const std::vector<std::string>& ReadOut() const { return readOut_; }
    const std::vector<int16_t>& LastSamples() const { return lastSamples_; }
    void ClearSoundLog() { soundLog_.clear(); }
    // The diagnostics reported, "<source>: <message>" each, oldest first. A test that expects
    // some takes them, so that the harness finds none left when it ends.
    const std::vector<std::string>& Diagnostics() const { return diagnostics_; }
    std::vector<std::string> TakeDiagnostics() { return std::exchange(diagnostics_, {}); }

    // --- Driving the program from a test thread ---
    // The program runs on a thread of its own, and only one of the two threads runs at a
    // time: the driver hands the turn over, the program hands it back when it would block.
    void StartProgram(std::function<void()> program);
    // Let the program run until it waits with nothing due up to `until` (the clock is then at
    // `until`), or until it ends.
    void RunProgram(std::optional<uint32_t> until);
    bool ProgramRunning() const { return programThread_.joinable() && !programDone_; }
    // Make every wait of the program fail, so that all its loops end, and wait for it.
    void StopProgram();

  private:
    std::vector<std::string> systemLanguages_;
    void ParkProgram();

    uint32_t now_ = 0;
    int64_t calendarBase_ = 1'000'000'000;
    std::deque<Event> events_;
    bool screenOpen_ = false;
    Size screenSize_;
    Point screenPos_;
    std::string title_;
    int presents_ = 0;
    Surface presented_;
    std::vector<Rect> lastAreas_;
    CursorShape cursor_ = CursorShape::Arrow;
    bool audioAvailable_ = true;
    std::vector<SoundLogEntry> soundLog_;
    std::vector<int16_t> lastSamples_;
    std::vector<std::string> diagnostics_;
    SpokenScreen spoken_;
    std::vector<std::string> readOut_;

    std::thread programThread_;
    std::mutex mutex_;
    std::condition_variable turnChanged_;
    bool programTurn_ = false;
    bool programDone_ = false;
    bool stopping_ = false;
    bool driven_ = false;
    std::optional<uint32_t> runUntil_;
};

}  // namespace plat
