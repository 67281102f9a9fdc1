// One of the program's sounds: a WAVE resource played from memory.
#pragma once

#include <cstdint>

#include "framework/Module.h"

class cSound {
  public:
    // Stores both and loads the resource at once.
    cSound(const char* name, const TModule* module);

    // Find the WAVE resource by name; nothing when it is loaded already.
    void Load();
    // Asynchronous plays return at once; a synchronous one when the sound has finished. A
    // sound that cannot be found is tried again each time, and meanwhile stops what plays.
    void Play(bool async);

    const char* Name;
    const TModule* Module;
    uint16_t Handle = 0;
    const uint8_t* Data = nullptr;
};
