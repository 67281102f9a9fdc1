// The floor the program is measured against: a bare SDL window of the program's screen size,
// shown the way the program shows its screen (the window surface, framebuffer acceleration
// off, no renderer), filled once and presented whole. A pointer move repaints a block of the
// size of a country under the pointer and presents only that block, so a hover can be timed
// the same way as the program's. SDL starts as the program starts it, without Xlib's input
// method (platform/sdl/NoInputMethod.h). Nothing else: no audio, no hints beyond the present
// path.
// Usage: tw_bare_window [scale]   (the whole factor the screen is shown at, default 1)
#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "platform/sdl/NoInputMethod.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 466;
// About the bounding box of a middling country on the map.
constexpr int kBlockWidth = 90;
constexpr int kBlockHeight = 70;

void Fill(SDL_Surface* s, const SDL_Rect& r, int scale, Uint32 rgb) {
    SDL_Rect scaled{r.x * scale, r.y * scale, r.w * scale, r.h * scale};
    SDL_FillRect(s, &scaled,
                 SDL_MapRGB(s->format, (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
}

}  // namespace

int main(int argc, char** argv) {
    int scale = argc > 1 ? std::atoi(argv[1]) : 1;
    if (scale < 1) scale = 1;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    bool started;
    {
        plat::NoInputMethodWhileStarting noInputMethod;
        started = SDL_Init(SDL_INIT_VIDEO) == 0;
    }
    if (!started) {
        std::fprintf(stderr, "tw_bare_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow("Bare window", 0, 0, kWidth * scale, kHeight * scale, SDL_WINDOW_SHOWN);
    SDL_Surface* s = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!s) {
        std::fprintf(stderr, "tw_bare_window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    Fill(s, {0, 0, kWidth, kHeight}, scale, 0xC0C0C0);
    SDL_UpdateWindowSurface(window);

    bool red = false;
    SDL_Rect last{0, 0, 0, 0};
    SDL_Event e;
    while (SDL_WaitEvent(&e)) {
        if (e.type == SDL_QUIT ||
            (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE))
            break;
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) {
            SDL_UpdateWindowSurface(window);
        } else if (e.type == SDL_MOUSEMOTION) {
            // The block left goes back to grey, the one entered turns red: two rectangles.
            int x = e.motion.x / scale, y = e.motion.y / scale;
            SDL_Rect block{x - x % kBlockWidth, y - y % kBlockHeight, kBlockWidth, kBlockHeight};
            if (block.x == last.x && block.y == last.y && last.w) continue;
            SDL_Rect rects[2];
            int count = 0;
            if (last.w) {
                Fill(s, last, scale, 0xC0C0C0);
                rects[count++] = {last.x * scale, last.y * scale, last.w * scale, last.h * scale};
            }
            red = !red;
            Fill(s, block, scale, red ? 0xFF0000 : 0xC00000);
            rects[count++] = {block.x * scale, block.y * scale, block.w * scale, block.h * scale};
            SDL_UpdateWindowSurfaceRects(window, rects, count);
            last = block;
        }
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
