#include "framework/Profile.h"

#include <algorithm>
#include <string>

#include "platform/profile/Profile.h"

TProfile::TProfile(const char* section, const char* fileName)
    : section_(section), fileName_(plat::ResolveSettingsPath(fileName, plat::ExecutableDir())) {}

int16_t TProfile::GetInt(const char* key, int defaultValue) const {
    int v = plat::GetPrivateProfileInt(section_, key, defaultValue, fileName_);
    return static_cast<int16_t>(std::clamp(v, -32768, 32767));
}

bool TProfile::WriteInt(const char* key, int value) {
    return plat::WritePrivateProfileString(section_, key, std::to_string(value), fileName_);
}
