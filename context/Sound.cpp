#include "context/Sound.h"

#include "platform/sound/SoundService.h"

cSound::cSound(const char* name, const TModule* module) : Name(name), Module(module) {
    Load();
}

void cSound::Load() {
    if (Handle != 0) return;
    auto found = Module ? Module->FindResource("WAVE", Name) : std::nullopt;
    if (!found) return;
    Handle = 1;
    Data = found->data();
}

void cSound::Play(bool async) {
    if (Handle == 0) Load();
    plat::sndPlaySound(Data, plat::SND_MEMORY | (async ? plat::SND_ASYNC : plat::SND_SYNC));
}
