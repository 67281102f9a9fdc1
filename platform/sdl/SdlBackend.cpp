#include "platform/sdl/SdlBackend.h"

// The program has its own main: SDL's SDL_main entry is not used on any system.
#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>

#include "platform/sdl/Blit.h"
#include "platform/sdl/NoInputMethod.h"
#include "platform/sdl/SdlAudio.h"

namespace plat {

namespace {

// Room left around the window for what the desktop draws: the borders and the caption.
constexpr int kDecorationWidth = 16;
constexpr int kDecorationHeight = 48;

int KeyFromSdl(SDL_Keycode sym) {
    switch (sym) {
        case SDLK_BACKSPACE:
            return KeyBackspace;
        case SDLK_TAB:
            return KeyTab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyEnter;
        case SDLK_ESCAPE:
            return KeyEscape;
        case SDLK_SPACE:
            return KeySpace;
        case SDLK_LEFT:
            return KeyLeft;
        case SDLK_RIGHT:
            return KeyRight;
        case SDLK_UP:
            return KeyUp;
        case SDLK_DOWN:
            return KeyDown;
        case SDLK_HOME:
            return KeyHome;
        case SDLK_END:
            return KeyEnd;
        case SDLK_PAGEUP:
            return KeyPageUp;
        case SDLK_PAGEDOWN:
            return KeyPageDown;
        case SDLK_F1:
            return KeyF1;
        default:
            break;
    }
    if (sym >= 'a' && sym <= 'z') return sym - 'a' + 'A';
    if (sym > 32 && sym < 127) return sym;
    return 0;
}

int ButtonFromSdl(uint8_t button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return ButtonLeft;
        case SDL_BUTTON_MIDDLE:
            return ButtonMiddle;
        case SDL_BUTTON_RIGHT:
            return ButtonRight;
        default:
            return 0;
    }
}

// The video drivers of a real desktop, in the order tried: SDL would otherwise fall back to its
// offscreen driver and run with a window nobody sees.
std::vector<const char*> DesktopVideoDrivers() {
#ifdef _WIN32
    return {"windows"};
#else
    std::vector<const char*> drivers{"x11"};
    if (SDL_getenv("WAYLAND_DISPLAY")) drivers.push_back("wayland");
    return drivers;
#endif
}

std::string NoWindowMessage() {
#ifdef _WIN32
    return std::string("cannot open a window (") + SDL_GetError() + ")";
#else
    const char* display = SDL_getenv("DISPLAY");
    return display && *display
               ? std::string("cannot open a window on display ") + display + " (" + SDL_GetError() +
                     ")"
               : std::string("cannot open a window: no display (DISPLAY is not set)");
#endif
}

// A finger's place across the window (0 to 1) as the screen pixel under it.
int FingerToScreen(float fraction, int extent) {
    const float v = std::clamp(fraction, 0.0f, 1.0f) * static_cast<float>(extent);
    return std::min(static_cast<int>(v), extent - 1);
}

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::Create(std::string& error) {
    SDL_SetMainReady();
    // The window surface, not a renderer: no OpenGL driver is loaded into the process.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The desktop's close request reaches the program as a message it may refuse; SDL must
    // not turn it into a quit of its own.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // Interrupt and terminate signals end the program as they end any other.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A quiz left open must not keep the screen awake: the screen saver is the desktop's.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // Fingers come as fingers, which the platform makes a pointer of in its own way (a slide
    // explores, a tap clicks); SDL's own mouse made of them would click at every touch.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    NoInputMethodWhileStarting noInputMethod;
    // Only a real desktop will do. A driver named by the user is taken as given.
    bool opened = false;
    if (SDL_getenv("SDL_VIDEODRIVER")) {
        opened = SDL_Init(SDL_INIT_VIDEO) == 0;
    } else {
        for (const char* driver : DesktopVideoDrivers()) {
            SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
            if ((opened = SDL_Init(SDL_INIT_VIDEO) == 0)) break;
        }
    }
    if (!opened) {
        error = NoWindowMessage();
        SDL_Quit();
        return nullptr;
    }
    // Keys come as key events only; no input method is needed.
    SDL_StopTextInput();
    return std::unique_ptr<SdlBackend>(new SdlBackend());
}

SdlBackend::SdlBackend() : audio_(std::make_unique<SdlAudio>()) {}

// The window goes first, so that nobody waits for the audio to stop.
SdlBackend::~SdlBackend() {
    if (arrow_) SDL_FreeCursor(arrow_);
    if (wait_) SDL_FreeCursor(wait_);
    if (window_) SDL_DestroyWindow(window_);
    audio_.reset();
    SDL_Quit();
}

bool SdlBackend::OpenScreen(int width, int height, int x, int y, const std::string& title) {
    if (window_) return true;
    if (width <= 0 || height <= 0) return false;
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
    scale_ = usable.w > 0 ? ChooseScale(width, height, usable.w - kDecorationWidth,
                                        usable.h - kDecorationHeight)
                          : 1;
    width_ = width;
    height_ = height;
    // Positions are the desktop's, counted from the corner of its usable area.
    window_ = SDL_CreateWindow(title.c_str(), usable.x + x, usable.y + y, width * scale_,
                               height * scale_, SDL_WINDOW_SHOWN);
    if (!window_) return false;
    ApplyIcon();
    return true;
}

void SdlBackend::SetIcon(const Surface& icon) {
    icon_ = icon;
    ApplyIcon();
}

void SdlBackend::ApplyIcon() {
    if (!window_ || !icon_ || icon_->Width() == 0 || icon_->Height() == 0) return;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(icon_->Data()),
                                                        icon_->Width(), icon_->Height(), 32,
                                                        icon_->Width() * 4, SDL_PIXELFORMAT_RGB888);
    if (!s) return;
    SDL_SetWindowIcon(window_, s);
    SDL_FreeSurface(s);
}

void SdlBackend::Present(const Surface& screen) {
    ScreenPiece whole{&screen, {0, 0}, screen.Bounds()};
    PresentChanges({&whole, 1}, {screen.Width(), screen.Height()});
}

// Each piece is scaled straight into the window surface, and only the pieces go to the
// desktop.
void SdlBackend::PresentChanges(std::span<const ScreenPiece> pieces, Size) {
    if (!window_) return;
    SDL_Surface* s = SDL_GetWindowSurface(window_);
    if (!s) return;
    if (s != shown_) {
        // A new window surface holds nothing yet: the platform presents the screen whole.
        if (shown_) {
            Event expose;
            expose.type = EventType::Expose;
            pending_.push_back(expose);
        }
        shown_ = s;
    }
    Rect screen{0, 0, std::min(width_, s->w / scale_), std::min(height_, s->h / scale_)};
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return;
    std::vector<SDL_Rect> rects;
    rects.reserve(pieces.size());
    for (const ScreenPiece& piece : pieces) {
        const Rect a = ShownArea(piece, screen);
        if (a.Empty()) continue;
        SDL_Rect out{a.left * scale_, a.top * scale_, a.Width() * scale_, a.Height() * scale_};
        rects.push_back(out);
        if (!piece.source) {
            SDL_FillRect(s, &out, SDL_MapRGB(s->format, 0, 0, 0));
            continue;
        }
        const uint32_t* from =
            piece.source->Row(a.top - piece.origin.y) + (a.left - piece.origin.x);
        const size_t fromPitch = static_cast<size_t>(piece.source->Width());
        uint32_t format = s->format->format;
        auto* to = static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(out.y) * s->pitch;
        if (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) {
            uint32_t alpha = format == SDL_PIXELFORMAT_ARGB8888 ? 0xFF000000u : 0u;
            ScaleBlit(from, fromPitch, a.Width(), a.Height(), scale_,
                      reinterpret_cast<uint32_t*>(to) + out.x, static_cast<size_t>(s->pitch),
                      alpha);
        } else {
            // Any other desktop format: scale first, then let SDL convert.
            size_t pitch = static_cast<size_t>(out.w);
            scratch_.resize(pitch * static_cast<size_t>(out.h));
            ScaleBlit(from, fromPitch, a.Width(), a.Height(), scale_, scratch_.data(), pitch * 4);
            SDL_ConvertPixels(out.w, out.h, SDL_PIXELFORMAT_RGB888, scratch_.data(),
                              static_cast<int>(pitch * 4), format,
                              to + static_cast<size_t>(out.x) * s->format->BytesPerPixel, s->pitch);
        }
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    if (!rects.empty())
        SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
    if (!firstShown_) {
        // What the first frame could do without: the cursor's picture from the desktop's
        // theme, and a look for the audio device, which goes on by itself.
        firstShown_ = true;
        SetCursor(cursor_);
        audio_->Start();
    }
}

// Each cursor is made once, when it is first shown: the wait cursor only costs start-up time
// when it is needed, and none before the first frame is on the screen.
void SdlBackend::SetCursor(CursorShape shape) {
    cursor_ = shape;
    if (!firstShown_) return;
    bool wait = shape == CursorShape::Wait;
    SDL_Cursor*& c = wait ? wait_ : arrow_;
    if (!c) c = SDL_CreateSystemCursor(wait ? SDL_SYSTEM_CURSOR_WAIT : SDL_SYSTEM_CURSOR_ARROW);
    if (c) SDL_SetCursor(c);
}

bool SdlBackend::TakeSdlEvent(bool wait, int timeoutMs) {
    SDL_Event e;
    int got = !wait           ? SDL_PollEvent(&e)
              : timeoutMs < 0 ? SDL_WaitEvent(&e)
                              : SDL_WaitEventTimeout(&e, timeoutMs);
    if (!got) return false;
    Event out;
    // What a touch screen's driver still sends as the mouse: the fingers below say it.
    if ((e.type == SDL_MOUSEMOTION && e.motion.which == SDL_TOUCH_MOUSEID) ||
        ((e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) &&
         e.button.which == SDL_TOUCH_MOUSEID))
        return true;
    switch (e.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            // A finger's place is a fraction of the window.
            out.type = e.type == SDL_FINGERDOWN     ? EventType::TouchDown
                       : e.type == SDL_FINGERMOTION ? EventType::TouchMove
                                                    : EventType::TouchUp;
            out.finger = static_cast<int64_t>(e.tfinger.fingerId);
            out.x = FingerToScreen(e.tfinger.x, width_);
            out.y = FingerToScreen(e.tfinger.y, height_);
            pending_.push_back(out);
            break;
        case SDL_MOUSEMOTION:
            out.type = EventType::MouseMove;
            out.x = Unscale(e.motion.x, scale_);
            out.y = Unscale(e.motion.y, scale_);
            pending_.push_back(out);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            out.type = e.type == SDL_MOUSEBUTTONDOWN ? EventType::MouseDown : EventType::MouseUp;
            out.button = ButtonFromSdl(e.button.button);
            out.x = Unscale(e.button.x, scale_);
            out.y = Unscale(e.button.y, scale_);
            if (out.button) pending_.push_back(out);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            out.type = e.type == SDL_KEYDOWN ? EventType::KeyDown : EventType::KeyUp;
            out.key = KeyFromSdl(e.key.keysym.sym);
            out.shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
            if (out.key) pending_.push_back(out);
            break;
        case SDL_MOUSEWHEEL:
            // Notches as the desktop counts them; a flipped wheel counts the other way.
            out.type = EventType::MouseWheel;
            out.wheel = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
            if (out.wheel) pending_.push_back(out);
            break;
        case SDL_QUIT:
            out.type = EventType::Close;
            pending_.push_back(out);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    out.type = EventType::Close;
                    pending_.push_back(out);
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_RESTORED:
                    out.type = EventType::Expose;
                    pending_.push_back(out);
                    break;
                case SDL_WINDOWEVENT_LEAVE:
                    out.type = EventType::MouseLeave;
                    pending_.push_back(out);
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
    return true;
}

bool SdlBackend::PollEvent(Event& event) {
    while (pending_.empty())
        if (!TakeSdlEvent(false, 0)) return false;
    event = pending_.front();
    pending_.pop_front();
    return true;
}

bool SdlBackend::WaitEvent(std::optional<uint32_t> deadline) {
    while (pending_.empty()) {
        std::optional<uint32_t> audio = audio_->NextCheckMs();
        if (!deadline && !audio) {
            if (!TakeSdlEvent(true, -1)) return false;  // SDL failed: nothing can ever come
            continue;
        }
        int left = audio ? static_cast<int>(*audio) : INT32_MAX;
        if (deadline) {
            int32_t due = static_cast<int32_t>(*deadline - SDL_GetTicks());
            if (due <= 0) return true;
            left = std::min<int>(left, due);
        }
        TakeSdlEvent(true, left);
    }
    return true;
}

uint32_t SdlBackend::Ticks() {
    return SDL_GetTicks();
}

int64_t SdlBackend::CalendarSeconds() {
    return static_cast<int64_t>(std::time(nullptr));
}

void SdlBackend::Sleep(uint32_t ms) {
    SDL_Delay(ms);
}

bool SdlBackend::OpenAudio(int& rate) {
    return audio_->Available(rate);
}

void SdlBackend::PlayAudio(const std::vector<int16_t>& samples, std::string_view) {
    audio_->Play(samples);
}

void SdlBackend::StopAudio() {
    audio_->Stop();
}

}  // namespace plat
