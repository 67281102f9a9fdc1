// The narrow interface between the platform and what shows it: the desktop (SDL) or memory
// (headless). The platform owns windows, surfaces and dirty state; a backend only presents the
// composed screen, delivers input, keeps time, plays samples and takes the diagnostics. A new
// backend (a browser's canvas, another desktop) implements this and nothing else; the platform
// it runs under is made with plat::Init.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Surface.h"

namespace plat {

enum class EventType { MouseMove, MouseDown, MouseUp, KeyDown, KeyUp, Close, Expose, MouseWheel };

// Key codes: printable keys are their ASCII code (letters upper case); the others below.
enum Key : int {
    KeyBackspace = 8,
    KeyTab = 9,
    KeyEnter = 13,
    KeyEscape = 27,
    KeySpace = 32,
    KeyLeft = 0x100,
    KeyRight,
    KeyUp,
    KeyDown,
    KeyHome,
    KeyEnd,
    KeyPageUp,
    KeyPageDown,
    KeyF1,
};

enum MouseButton : int { ButtonLeft = 1, ButtonMiddle = 2, ButtonRight = 3 };

struct Event {
    EventType type = EventType::MouseMove;
    int x = 0;  // screen coordinates (the main window's client area); not used by MouseWheel
    int y = 0;
    int button = 0;
    int key = 0;
    bool shift = false;  // key events: a Shift key was held
    // MouseWheel: the notches turned, positive away from the user (the text moves down). It
    // goes to the window under the pointer where the last mouse event left it.
    int wheel = 0;
};

enum class CursorShape { Arrow, Wait };

// The rate every backend asks its audio device for, in samples a second.
inline constexpr int kAudioRate = 22050;

class Backend {
  public:
    virtual ~Backend() = default;

    // The screen: the main window's client area, shown at the desktop's (x, y).
    virtual bool OpenScreen(int width, int height, int x, int y, const std::string& title) = 0;
    virtual void SetIcon(const Surface& icon) = 0;
    virtual void Present(const Surface& screen) = 0;
    virtual void SetCursor(CursorShape shape) = 0;

    // Input: take one waiting event without blocking.
    virtual bool PollEvent(Event& event) = 0;
    // Block until an event waits or the tick count reaches the deadline (none: no deadline).
    // False when no event can ever come (the run must end).
    virtual bool WaitEvent(std::optional<uint32_t> deadline) = 0;

    // Time: milliseconds since start, calendar seconds, a blocking wait.
    virtual uint32_t Ticks() = 0;
    virtual int64_t CalendarSeconds() = 0;
    virtual void Sleep(uint32_t ms) = 0;

    // Audio: open the device once; false when there is none. The device plays signed 16-bit
    // mono samples at the rate it reports: kAudioRate, unless the desktop's device only takes
    // another.
    virtual bool OpenAudio(int& rate) = 0;
    // Replace whatever plays with these samples; `label` says what they are ("SOUND_ZOOM" for
    // an embedded WAVE resource, "wave" for another image, "beep 0", "beep 16").
    virtual void PlayAudio(const std::vector<int16_t>& samples, std::string_view label) = 0;
    virtual void StopAudio() = 0;

    // A diagnostic line "<source>: <message>"; by default written to stderr.
    virtual void Report(const std::string& line);
};

}  // namespace plat
