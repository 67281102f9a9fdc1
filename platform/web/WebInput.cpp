#include "platform/web/WebInput.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/Backend.h"

namespace plat::web {

namespace {

void AppendJsonString(std::string& out, const std::string& text) {
    out += '"';
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", u);
            out += escaped;
        } else {
            out += c;
        }
    }
    out += '"';
}

}  // namespace

CanvasLayout LayoutCanvas(int width, int height, double viewCssWidth, double viewCssHeight,
                          double devicePixelRatio) {
    CanvasLayout layout;
    if (width <= 0 || height <= 0) return layout;
    const double dpr =
        devicePixelRatio > 0 && std::isfinite(devicePixelRatio) ? devicePixelRatio : 1;
    // A hair of slack, so that a window exactly the canvas's size is not taken for one a
    // fraction of a pixel too small.
    const double across = std::floor(viewCssWidth * dpr / width + 1e-9);
    const double down = std::floor(viewCssHeight * dpr / height + 1e-9);
    const double fit = std::min(across, down);
    const bool room = viewCssWidth > 0 && viewCssHeight > 0 && std::isfinite(viewCssWidth) &&
                      std::isfinite(viewCssHeight);
    if (room && !(fit >= 1)) {
        const double f = std::min(viewCssWidth / width, viewCssHeight / height);
        layout.smooth = true;
        layout.cssWidth = width * f;
        layout.cssHeight = height * f;
        return layout;
    }
    layout.scale = fit >= 1 && std::isfinite(fit) ? static_cast<int>(std::min(fit, 64.0)) : 1;
    layout.cssWidth = width * layout.scale / dpr;
    layout.cssHeight = height * layout.scale / dpr;
    return layout;
}

int ScreenFromPage(double page, double canvasStart, double canvasCssExtent, int screenExtent) {
    if (canvasCssExtent <= 0 || screenExtent <= 0) return 0;
    const double v = std::floor((page - canvasStart) * screenExtent / canvasCssExtent);
    return static_cast<int>(std::clamp(v, -1e6, 1e6));
}

int KeyFromDom(std::string_view key) {
    struct Named {
        std::string_view name;
        int key;
    };
    static constexpr Named kNamed[] = {
        {"Backspace", KeyBackspace},
        {"Tab", KeyTab},
        {"Enter", KeyEnter},
        {"Escape", KeyEscape},
        {"Esc", KeyEscape},
        {" ", KeySpace},
        {"Spacebar", KeySpace},
        {"ArrowLeft", KeyLeft},
        {"Left", KeyLeft},
        {"ArrowRight", KeyRight},
        {"Right", KeyRight},
        {"ArrowUp", KeyUp},
        {"Up", KeyUp},
        {"ArrowDown", KeyDown},
        {"Down", KeyDown},
        {"Home", KeyHome},
        {"End", KeyEnd},
        {"PageUp", KeyPageUp},
        {"PageDown", KeyPageDown},
        {"F1", KeyF1},
    };
    for (const Named& n : kNamed)
        if (key == n.name) return n.key;
    if (key.size() != 1) return 0;
    const char c = key[0];
    if (c >= 'a' && c <= 'z') return c - 'a' + 'A';
    if (c > 32 && c < 127) return c;
    return 0;
}

int WheelNotches(double deltaY, int deltaMode, double& carry) {
    // A notch: 100 pixels as the browsers count a wheel's step, 3 lines, or a page.
    const double perNotch = deltaMode == 0 ? 100.0 : deltaMode == 1 ? 3.0 : 1.0;
    if (!std::isfinite(deltaY)) return 0;
    carry = std::clamp(carry - deltaY / perNotch, -1e6, 1e6);
    const double whole = std::trunc(carry);
    carry -= whole;
    return static_cast<int>(whole);
}

void RgbaFromXrgb(const uint32_t* src, size_t count, uint8_t* dst) {
    for (size_t i = 0; i < count; ++i) {
        const uint32_t p = src[i];
        dst[4 * i] = static_cast<uint8_t>(p >> 16);
        dst[4 * i + 1] = static_cast<uint8_t>(p >> 8);
        dst[4 * i + 2] = static_cast<uint8_t>(p);
        dst[4 * i + 3] = 0xFF;
    }
}

std::string SpokenJson(const SpokenScreen& screen) {
    static constexpr const char* kKinds[] = {"text", "button", "checkbox", "slider"};
    std::string json = "{\"live\":";
    AppendJsonString(json, screen.live);
    json += ",\"count\":" + std::to_string(screen.liveCount) + ",\"windows\":[";
    for (size_t i = 0; i < screen.windows.size(); ++i) {
        const SpokenWindow& w = screen.windows[i];
        json += i ? ",{\"title\":" : "{\"title\":";
        AppendJsonString(json, w.title);
        json += w.dialog ? ",\"dialog\":true,\"controls\":[" : ",\"dialog\":false,\"controls\":[";
        for (size_t j = 0; j < w.controls.size(); ++j) {
            const SpokenControl& c = w.controls[j];
            json += j ? ",{\"kind\":\"" : "{\"kind\":\"";
            json += kKinds[static_cast<int>(c.kind)];
            json += "\",\"text\":";
            AppendJsonString(json, c.text);
            json += c.checked ? ",\"checked\":true" : ",\"checked\":false";
            json += ",\"value\":" + std::to_string(c.value) + ",\"min\":" + std::to_string(c.min) +
                    ",\"max\":" + std::to_string(c.max) +
                    ",\"x\":" + std::to_string((c.rect.left + c.rect.right) / 2) +
                    ",\"y\":" + std::to_string((c.rect.top + c.rect.bottom) / 2) + "}";
        }
        json += "]}";
    }
    json += "]}";
    return json;
}

}  // namespace plat::web
