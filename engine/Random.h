// The pseudo-random generator the program shares: the linear congruential one with
// multiplier 22695477 and increment 1 on a 32-bit state, returning bits 16..30.
#pragma once

#include <cstdint>

namespace rnd {

void srand(uint32_t seed);
int rand();
// A position in 0..count-1: (count × rand()) / 32768, truncating.
int16_t Below(int16_t count);

}  // namespace rnd
