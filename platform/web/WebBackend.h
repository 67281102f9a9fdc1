// The browser backend, on Emscripten's html5.h: the screen on a canvas shown at the largest whole
// factor the window allows (crisp at any device pixel ratio), the page's pointer and keys, a
// clock and waits that sleep until an event or a timer is due (the program is unwound with
// Asyncify meanwhile, so an idle page costs no processor time), sound through WebAudio once the
// user has touched the page, and folders kept in the browser's storage.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Backend.h"

namespace plat {

class WebBackend : public Backend {
  public:
    // Null when the page has no canvas to show the screen on.
    static std::unique_ptr<WebBackend> Create();
    ~WebBackend() override;
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;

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
    // Into the page's accessibility tree (library_web.js): the live text as a polite live
    // region, each dialog as a dialog whose buttons, boxes and sliders operate the program's.
    void Speak(const SpokenScreen& screen) override;
    bool Speaks() const override { return true; }
    // navigator.languages; the catalogue fetched beside the page.
    std::vector<std::string> SystemLanguages() override;
    std::optional<std::vector<uint8_t>> FetchCatalogue(std::string_view code) override;
    void LanguageInUse(std::string_view code) override;

    // Keep the files of this folder in the browser's storage, across reloads: what it holds is
    // read back now (the call sleeps until the storage answers), and every change is written
    // back. False when the page has no storage; the folder then lives as long as the page.
    bool KeepFolder(const std::string& path);
    // Tell the page the program has ended: it shows what the program wrote, and a way to
    // start it again.
    static void Ended(int status);

    // The input callbacks' way in (public for the C callbacks html5.h calls).
    void Deliver(const Event& event);
    void Wheel(double deltaY, int deltaMode);
    // A finger or a pen: `kind` 0 down, 1 moved, 2 up, 3 cancelled; the page's coordinates.
    void Touch(int kind, int64_t finger, double clientX, double clientY);
    void Relayout();
    // The page's control for one of the program's was operated: at screen (x, y).
    void Act(int x, int y, int value);
    bool MapPointer(double clientX, double clientY, int& x, int& y) const;

  private:
    WebBackend();

    int width_ = 0;
    int height_ = 0;
    bool open_ = false;
    double wheelCarry_ = 0;
    std::deque<Event> pending_;
    std::vector<uint8_t> rgba_;
    double start_ = 0;
};

}  // namespace plat
