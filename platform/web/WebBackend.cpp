#include "platform/web/WebBackend.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/web/WebInput.h"

// The page's side, in library_web.js.
extern "C" {
int tw_web_init();
int tw_web_open(int width, int height);
void tw_web_canvas_rect(double* out);
void tw_web_view_size(double* out);
void tw_web_show_at(double cssWidth, double cssHeight, int scale, int smooth);
void tw_web_present(const uint8_t* rgba, int width, int height, int x, int y, int w, int h);
void tw_web_set_title(const char* text);
void tw_web_set_icon(const uint8_t* rgba, int width, int height);
void tw_web_set_cursor(int wait);
void tw_web_wait(int ms);
void tw_web_wake();
int tw_web_audio_available();
void tw_web_audio_play(const int16_t* samples, int count, int rate);
void tw_web_audio_stop();
int tw_web_keep_folder(const char* path);
void tw_web_ended(int status);
void tw_web_languages(char* out, int size);
uint8_t* tw_web_fetch_catalogue(const char* code, int* length);
void tw_web_set_language(const char* code);
void tw_web_listen_touch(plat::WebBackend* backend);
void tw_web_mouse_position(double clientX, double clientY, double* out);
void tw_web_speak(plat::WebBackend* backend, const char* json);
int tw_web_keys_for_page();

// The page's fingers and pens, and its turns, from tw_web_listen_touch.
EMSCRIPTEN_KEEPALIVE void tw_web_touch(plat::WebBackend* backend, int kind, double id,
                                       double clientX, double clientY) {
    backend->Touch(kind, static_cast<int64_t>(id), clientX, clientY);
}

EMSCRIPTEN_KEEPALIVE void tw_web_relayout(plat::WebBackend* backend) {
    backend->Relayout();
}

EMSCRIPTEN_KEEPALIVE void tw_web_act(plat::WebBackend* backend, int x, int y, int value) {
    backend->Act(x, y, value);
}
}

namespace plat {

namespace {

const char* const kWindow = EMSCRIPTEN_EVENT_TARGET_WINDOW;

int ButtonFromDom(unsigned short button) {
    switch (button) {
        case 0:
            return ButtonLeft;
        case 1:
            return ButtonMiddle;
        case 2:
            return ButtonRight;
        default:
            return 0;
    }
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* data) {
    auto* backend = static_cast<WebBackend*>(data);
    Event out;
    if (type == EMSCRIPTEN_EVENT_MOUSELEAVE) {
        out.type = EventType::MouseLeave;
        backend->Deliver(out);
        return EM_FALSE;
    }
    // On a screen shown smaller than a CSS pixel a pixel, the fraction counts.
    double at[2];
    tw_web_mouse_position(static_cast<double>(e->clientX), static_cast<double>(e->clientY), at);
    if (!backend->MapPointer(at[0], at[1], out.x, out.y)) return EM_FALSE;
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        out.type = EventType::MouseMove;
    } else {
        out.type = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? EventType::MouseDown : EventType::MouseUp;
        out.button = ButtonFromDom(e->button);
        if (!out.button) return EM_FALSE;
    }
    backend->Deliver(out);
    // A press on the page must not start a text selection or a drag of the canvas.
    return type == EMSCRIPTEN_EVENT_MOUSEDOWN ? EM_TRUE : EM_FALSE;
}

// Keys that the browser would act on itself (Tab moves the focus, Space and the arrows scroll,
// F1 opens the browser's help) are the program's while the page is shown; with Ctrl, Alt or
// the command key they stay the browser's.
EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* data) {
    // Keys in the page's own controls (a screen reader's, library_web.js) are theirs.
    if (e->ctrlKey || e->altKey || e->metaKey || tw_web_keys_for_page()) return EM_FALSE;
    int key = web::KeyFromDom(e->key);
    if (!key) return EM_FALSE;
    Event out;
    out.type = type == EMSCRIPTEN_EVENT_KEYDOWN ? EventType::KeyDown : EventType::KeyUp;
    out.key = key;
    out.shift = e->shiftKey;
    static_cast<WebBackend*>(data)->Deliver(out);
    return EM_TRUE;
}

// The wheel turns the program's notches; the page itself does not scroll.
EM_BOOL OnWheel(int, const EmscriptenWheelEvent* e, void* data) {
    static_cast<WebBackend*>(data)->Wheel(e->deltaY, static_cast<int>(e->deltaMode));
    return EM_TRUE;
}

EM_BOOL OnResize(int, const EmscriptenUiEvent*, void* data) {
    static_cast<WebBackend*>(data)->Relayout();
    return EM_FALSE;
}

}  // namespace

std::unique_ptr<WebBackend> WebBackend::Create() {
    if (!tw_web_init()) return nullptr;
    return std::unique_ptr<WebBackend>(new WebBackend());
}

// The page's pointer, keys and size reach `backend`; null takes them away again. Pointer and
// keys are taken on the window, so that a drag that leaves the canvas still ends.
static void Listen(WebBackend* backend) {
    const bool on = backend != nullptr;
    emscripten_set_mousemove_callback(kWindow, backend, EM_TRUE, on ? OnMouse : nullptr);
    emscripten_set_mousedown_callback(kWindow, backend, EM_TRUE, on ? OnMouse : nullptr);
    emscripten_set_mouseup_callback(kWindow, backend, EM_TRUE, on ? OnMouse : nullptr);
    // The pointer leaving the page; leaving the canvas for the page around it is a move there.
    emscripten_set_mouseleave_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, backend, EM_TRUE,
                                       on ? OnMouse : nullptr);
    emscripten_set_keydown_callback(kWindow, backend, EM_TRUE, on ? OnKey : nullptr);
    emscripten_set_keyup_callback(kWindow, backend, EM_TRUE, on ? OnKey : nullptr);
    emscripten_set_wheel_callback(kWindow, backend, EM_TRUE, on ? OnWheel : nullptr);
    emscripten_set_resize_callback(kWindow, backend, EM_FALSE, on ? OnResize : nullptr);
}

WebBackend::WebBackend() : start_(emscripten_get_now()) {
    Listen(this);
    tw_web_listen_touch(this);
}

WebBackend::~WebBackend() {
    Listen(nullptr);
    tw_web_audio_stop();
}

// The desktop's position means nothing on a page: the page centres the canvas.
bool WebBackend::OpenScreen(int width, int height, int, int, const std::string& title) {
    if (open_) return true;
    if (width <= 0 || height <= 0 || !tw_web_open(width, height)) return false;
    width_ = width;
    height_ = height;
    open_ = true;
    tw_web_set_title(title.c_str());
    Relayout();
    return true;
}

void WebBackend::Relayout() {
    if (!open_) return;
    double view[2];
    tw_web_view_size(view);
    web::CanvasLayout layout =
        web::LayoutCanvas(width_, height_, view[0], view[1], emscripten_get_device_pixel_ratio());
    tw_web_show_at(layout.cssWidth, layout.cssHeight, layout.scale, layout.smooth ? 1 : 0);
}

bool WebBackend::MapPointer(double clientX, double clientY, int& x, int& y) const {
    if (!open_) return false;
    double rect[4];
    tw_web_canvas_rect(rect);
    x = web::ScreenFromPage(clientX, rect[0], rect[2], width_);
    y = web::ScreenFromPage(clientY, rect[1], rect[3], height_);
    return true;
}

void WebBackend::SetIcon(const Surface& icon) {
    if (icon.Width() <= 0 || icon.Height() <= 0) return;
    std::vector<uint8_t> rgba(static_cast<size_t>(icon.Width()) * icon.Height() * 4);
    web::RgbaFromXrgb(icon.Data(), static_cast<size_t>(icon.Width()) * icon.Height(), rgba.data());
    tw_web_set_icon(rgba.data(), icon.Width(), icon.Height());
}

void WebBackend::Present(const Surface& screen) {
    if (!open_ || screen.Width() <= 0 || screen.Height() <= 0) return;
    const size_t count = static_cast<size_t>(screen.Width()) * screen.Height();
    rgba_.resize(count * 4);
    web::RgbaFromXrgb(screen.Data(), count, rgba_.data());
    tw_web_present(rgba_.data(), screen.Width(), screen.Height(), 0, 0, screen.Width(),
                   screen.Height());
}

// Only what changed is converted and put on the canvas: the pieces go onto the copy of the
// screen kept here in the canvas's byte order, and the rectangle around them is put.
void WebBackend::PresentChanges(std::span<const ScreenPiece> pieces, Size size) {
    if (!open_ || size.cx <= 0 || size.cy <= 0) return;
    const size_t width = static_cast<size_t>(size.cx);
    if (rgba_.size() != width * static_cast<size_t>(size.cy) * 4) {
        rgba_.assign(width * static_cast<size_t>(size.cy) * 4, 0);
        for (size_t i = 3; i < rgba_.size(); i += 4) rgba_[i] = 0xFF;  // black until drawn
    }
    const Rect screen{0, 0, size.cx, size.cy};
    Rect changed;
    std::vector<uint32_t> black;
    for (const ScreenPiece& piece : pieces) {
        const Rect a = ShownArea(piece, screen);
        if (a.Empty()) continue;
        changed = changed.Union(a);
        black.resize(static_cast<size_t>(a.Width()));
        for (int y = a.top; y < a.bottom; ++y) {
            const uint32_t* from =
                piece.source ? piece.source->Row(y - piece.origin.y) + (a.left - piece.origin.x)
                             : black.data();
            web::RgbaFromXrgb(from, static_cast<size_t>(a.Width()),
                              rgba_.data() + (static_cast<size_t>(y) * width + a.left) * 4);
        }
    }
    if (!changed.Empty())
        tw_web_present(rgba_.data(), size.cx, size.cy, changed.left, changed.top, changed.Width(),
                       changed.Height());
}

void WebBackend::SetCursor(CursorShape shape) {
    tw_web_set_cursor(shape == CursorShape::Wait ? 1 : 0);
}

void WebBackend::Deliver(const Event& event) {
    pending_.push_back(event);
    tw_web_wake();
}

void WebBackend::Touch(int kind, int64_t finger, double clientX, double clientY) {
    static constexpr EventType kKinds[] = {EventType::TouchDown, EventType::TouchMove,
                                           EventType::TouchUp, EventType::TouchCancel};
    Event out;
    if (kind < 0 || kind > 3 || !MapPointer(clientX, clientY, out.x, out.y)) return;
    out.type = kKinds[kind];
    out.finger = finger;
    Deliver(out);
}

void WebBackend::Wheel(double deltaY, int deltaMode) {
    Event out;
    out.type = EventType::MouseWheel;
    out.wheel = web::WheelNotches(deltaY, deltaMode, wheelCarry_);
    if (out.wheel) Deliver(out);
}

void WebBackend::Act(int x, int y, int value) {
    Event out;
    out.type = EventType::Act;
    out.x = x;
    out.y = y;
    out.value = value;
    Deliver(out);
}

void WebBackend::Speak(const SpokenScreen& screen) {
    tw_web_speak(this, web::SpokenJson(screen).c_str());
}

bool WebBackend::PollEvent(Event& event) {
    if (pending_.empty()) return false;
    event = pending_.front();
    pending_.pop_front();
    return true;
}

// The page sleeps until an event comes or the deadline passes; nothing runs meanwhile.
bool WebBackend::WaitEvent(std::optional<uint32_t> deadline) {
    while (pending_.empty()) {
        int ms = -1;
        if (deadline) {
            const int32_t due = static_cast<int32_t>(*deadline - Ticks());
            if (due <= 0) return true;
            ms = due;
        }
        tw_web_wait(ms);
    }
    return true;
}

uint32_t WebBackend::Ticks() {
    return static_cast<uint32_t>(static_cast<int64_t>(emscripten_get_now() - start_));
}

int64_t WebBackend::CalendarSeconds() {
    return static_cast<int64_t>(std::time(nullptr));
}

void WebBackend::Sleep(uint32_t ms) {
    emscripten_sleep(ms);
}

bool WebBackend::OpenAudio(int& rate) {
    if (!tw_web_audio_available()) return false;
    rate = kAudioRate;
    return true;
}

void WebBackend::PlayAudio(const std::vector<int16_t>& samples, std::string_view) {
    tw_web_audio_play(samples.data(), static_cast<int>(samples.size()), kAudioRate);
}

void WebBackend::StopAudio() {
    tw_web_audio_stop();
}

bool WebBackend::KeepFolder(const std::string& path) {
    return tw_web_keep_folder(path.c_str()) != 0;
}

void WebBackend::Ended(int status) {
    std::fflush(stdout);
    std::fflush(stderr);
    tw_web_ended(status);
}

std::vector<std::string> WebBackend::SystemLanguages() {
    char buffer[512] = {};
    tw_web_languages(buffer, sizeof buffer);
    std::vector<std::string> languages;
    std::string list(buffer);
    for (size_t at = 0; at < list.size();) {
        size_t end = list.find(',', at);
        if (end == std::string::npos) end = list.size();
        if (end > at) languages.push_back(list.substr(at, end - at));
        at = end + 1;
    }
    return languages;
}

void WebBackend::LanguageInUse(std::string_view code) {
    tw_web_set_language(std::string(code).c_str());
}

std::optional<std::vector<uint8_t>> WebBackend::FetchCatalogue(std::string_view code) {
    int length = 0;
    uint8_t* bytes = tw_web_fetch_catalogue(std::string(code).c_str(), &length);
    if (!bytes) return std::nullopt;
    std::vector<uint8_t> out(bytes, bytes + length);
    std::free(bytes);
    return out;
}

}  // namespace plat
