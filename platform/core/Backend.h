// The narrow interface between the platform and what shows it: the desktop (platform/sdl/, on
// Linux and Windows), the browser's canvas (platform/web/) or memory (platform/headless/, for
// the tests). The platform owns windows, surfaces and what changed on them; a backend only
// shows what changed on the screen, delivers input, keeps time, plays samples and takes the
// diagnostics. Another backend implements this and nothing else; the program's entry for it
// makes the platform on it with plat::Init.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Spoken.h"
#include "platform/core/Surface.h"

namespace plat {

// MouseLeave: the pointer left the screen (the desktop's window, the page's canvas).
enum class EventType {
    MouseMove,
    MouseDown,
    MouseUp,
    KeyDown,
    KeyUp,
    Close,
    Expose,
    MouseWheel,
    MouseLeave,
    // A finger, or a pen, on the screen: put down, slid, lifted, or taken away by the system
    // (a gesture of its own). The window manager makes the pointer of them.
    TouchDown,
    TouchMove,
    TouchUp,
    TouchCancel,
    // A screen reader operates the control at (x, y): a button or box as a click, a slider
    // to the position `value`.
    Act,
};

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
    // Touch events: which finger, as the system counts them; x and y as for the mouse.
    int64_t finger = 0;
    int value = 0;  // Act: a slider's new position
};

enum class CursorShape { Arrow, Wait };

// A piece of the screen for a backend to show: the screen's rectangle `area` (screen
// coordinates) takes its pixels from `source`, whose top-left pixel lies at `origin` on the
// screen, so the screen's pixel (x, y) is source's (x - origin.x, y - origin.y); `area` lies
// inside both the screen and the source. Without a source the area is black. The source is a
// top-level window's own surface; it is only valid during the call it is given in.
struct ScreenPiece {
    const Surface* source = nullptr;
    Point origin;
    Rect area;
};

// What of the piece is shown: its area within the screen and within its source.
Rect ShownArea(const ScreenPiece& piece, const Rect& screen);

// Puts a piece onto a surface the size of the screen, as a backend shows it.
void DrawPiece(Surface& screen, const ScreenPiece& piece);

// The rate every backend asks its audio device for, in samples a second.
inline constexpr int kAudioRate = 22050;

class Backend {
  public:
    virtual ~Backend() = default;

    // The screen: the main window's client area, shown at the desktop's (x, y).
    virtual bool OpenScreen(int width, int height, int x, int y, const std::string& title) = 0;
    virtual void SetIcon(const Surface& icon) = 0;
    // The whole screen, width x height as opened.
    virtual void Present(const Surface& screen) = 0;
    // What changed on the screen since the last present, which is all the platform calls: the
    // pieces cover every pixel that changed, and the whole screen on the first present after
    // the screen opened and after an Expose event. Pieces may overlap; where they do they show
    // the same pixels. A backend that can show part of its screen overrides this and shows just
    // the pieces; by default they are put together on a copy of the screen kept here, which
    // goes to Present whole.
    virtual void PresentChanges(std::span<const ScreenPiece> pieces, Size screen);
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

    // What the screen shows, in words, each time it changes (Spoken.h); by default unused.
    virtual void Speak(const SpokenScreen& screen);
    // Whether Speak is heard: only then is the screen put in words at each update.
    virtual bool Speaks() const { return false; }

    // A diagnostic line "<source>: <message>"; by default written to stderr.
    virtual void Report(const std::string& line);

    // The languages the user asks the system for, the most wanted first, as the system names
    // them ("de_AT.UTF-8", "pt-BR", "C"). By default: on Windows the user's preferred languages
    // of the user interface; elsewhere the environment as gettext reads it (LANGUAGE's list,
    // then the first of LC_ALL, LC_MESSAGES and LANG; LANGUAGE counts only when that locale is
    // not "C" or "POSIX", and without any of them the locale is "C").
    virtual std::vector<std::string> SystemLanguages();
    // The compiled catalogue of a language that the program does not carry itself (the page
    // fetches the one it needs); nothing by default.
    virtual std::optional<std::vector<uint8_t>> FetchCatalogue(std::string_view code);
    // The program speaks this language now ("en", "de"); the page says so in its markup.
    virtual void LanguageInUse(std::string_view code) { (void)code; }

  private:
    Surface composed_;  // the default PresentChanges' copy of the screen
};

}  // namespace plat
