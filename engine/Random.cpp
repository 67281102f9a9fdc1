#include "engine/Random.h"

namespace rnd {

namespace {
uint32_t g_state = 1;
}

void srand(uint32_t seed) {
    g_state = seed;
}

int rand() {
    g_state = g_state * 22695477u + 1u;
    return static_cast<int>((g_state >> 16) & 0x7FFF);
}

int16_t Below(int16_t count) {
    return static_cast<int16_t>((static_cast<int32_t>(count) * rand()) / 32768);
}

}  // namespace rnd
