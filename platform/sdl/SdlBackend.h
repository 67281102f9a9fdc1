// The desktop backend: one SDL window showing the screen through the window's own surface (no
// renderer, so no OpenGL in the process), scaled by a whole factor, of which only what changed
// is drawn and sent; SDL's input and clock; the audio device (SdlAudio). This header keeps SDL's
// own headers out of everything that includes it.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Backend.h"

struct SDL_Window;
struct SDL_Cursor;
struct SDL_Surface;

namespace plat {

class SdlAudio;

class SdlBackend : public Backend {
  public:
    // Null, with a one-line reason in `error`, when there is no display to show a window on.
    static std::unique_ptr<SdlBackend> Create(std::string& error);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    bool OpenScreen(int width, int height, int x, int y, const std::string& title) override;
    void SetIcon(const Surface& icon) override;
    void Present(const Surface& screen) override;
    void PresentChanges(std::span<const ScreenPiece> pieces, Size screen) override;
    void SetCursor(CursorShape shape) override;
    bool PollEvent(Event& event) override;
    bool WaitEvent(std::optional<uint32_t> deadline) override;
    uint32_t Ticks() override;
    int64_t CalendarSeconds() override;
    void Sleep(uint32_t ms) override;
    bool OpenAudio(int& rate) override;
    void PlayAudio(const std::vector<int16_t>& samples, std::string_view label) override;
    void StopAudio() override;

    // The whole factor the screen is shown at (1 until the screen opens).
    int Scale() const { return scale_; }

  private:
    SdlBackend();
    // Take one SDL event and add what it means to `pending_`; false when SDL had none.
    bool TakeSdlEvent(bool wait, int timeoutMs);
    void ApplyIcon();

    SDL_Window* window_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    int scale_ = 1;
    std::deque<Event> pending_;
    // The window surface the screen was last drawn on: a new one starts empty.
    SDL_Surface* shown_ = nullptr;
    std::vector<uint32_t> scratch_;
    std::optional<Surface> icon_;
    SDL_Cursor* arrow_ = nullptr;
    SDL_Cursor* wait_ = nullptr;
    CursorShape cursor_ = CursorShape::Arrow;
    bool firstShown_ = false;  // the first frame is on the screen
    std::unique_ptr<SdlAudio> audio_;
};

}  // namespace plat
