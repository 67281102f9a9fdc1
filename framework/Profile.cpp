#include "framework/Profile.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Platform.h"
#include "platform/profile/PrivateProfile.h"

TProfile::TProfile(const char* section, const char* fileName)
    : section_(section), name_(fileName) {}

// A profile may be made before the platform starts (the program's settings are a global):
// its place waits for the program's identity.
const std::string& TProfile::FileName() const {
    if (!placed_ && plat::Initialized()) {
        fileName_ = plat::Current().SettingsPath(name_);
        placed_ = true;
    }
    return fileName_;
}

void TProfile::SetFileName(const std::string& path) {
    fileName_ = path;
    placed_ = true;
}

int16_t TProfile::GetInt(const char* key, int defaultValue) const {
    int v = plat::GetPrivateProfileInt(section_, key, defaultValue, FileName());
    return static_cast<int16_t>(std::clamp(v, -32768, 32767));
}

std::string TProfile::GetString(const char* key, const char* defaultValue) const {
    return plat::GetPrivateProfileString(section_, key, defaultValue, FileName());
}

bool TProfile::WriteInt(const char* key, int value) {
    return WriteInts({{key, value}});
}

bool TProfile::WriteString(const char* key, const std::string& value) {
    return plat::WritePrivateProfileString(section_, key, value, FileName());
}

bool TProfile::WriteInts(std::initializer_list<Entry> entries) {
    std::vector<plat::ProfileWrite> writes;
    for (const Entry& e : entries) writes.push_back({e.key, std::to_string(e.value)});
    return plat::WritePrivateProfileStrings(section_, writes, FileName());
}
