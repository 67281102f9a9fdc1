// Walks every element of an array exactly once, in a random order: rejection sampling over a
// table of used marks, reseeded from the clock at every restart.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Random.h"
#include "platform/core/WindowManager.h"

template <class T>
class xArrayIteratorRandom {
  public:
    explicit xArrayIteratorRandom(std::vector<T>& array)
        : Array(&array),
          Count(static_cast<int16_t>(array.size())),
          Used(static_cast<size_t>(Count), 0) {
        Restart();
    }

    void Restart() {
        Steps = 0;
        Index = 0;
        std::fill(Used.begin(), Used.end(), 0);
        rnd::srand(static_cast<uint32_t>(plat::CalendarTime()) & 0xFFFFu);
        if (Count <= 0) return;
        Index = rnd::Below(Count);
        Used[static_cast<size_t>(Index)] = 1;
    }

    T& Current() { return (*Array)[static_cast<size_t>(Index)]; }
    bool Done() const { return Steps >= Count; }

    xArrayIteratorRandom& operator++() {
        if (Steps >= Count) return *this;  // stays done; never wraps back
        ++Steps;
        if (Steps >= Count) return *this;
        int16_t i;
        do {
            i = rnd::Below(Count);
        } while (Used[static_cast<size_t>(i)]);
        Used[static_cast<size_t>(i)] = 1;
        Index = i;
        return *this;
    }

    int16_t Index = 0;
    std::vector<T>* Array;
    int16_t Count;
    int16_t Steps = 0;

  private:
    std::vector<uint8_t> Used;
};
