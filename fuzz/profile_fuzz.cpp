// Fuzz target for the settings file reader and writer: the input becomes a settings file; a few
// keys are read from it, one key is written, and the file must then be what the pure edit
// makes of it, still parse, answer the written value and keep what the other keys said.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "platform/profile/PrivateProfile.h"

namespace {

void Require(bool ok) {
    if (!ok) __builtin_trap();
}

std::string g_dir;
std::string g_path;

void RemoveDir() {
    std::error_code ec;
    std::filesystem::remove_all(g_dir, ec);
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The probe names are letters only, so folding bit 0x20 compares them without regard to case.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t k = 0; k < a.size(); ++k)
        if ((a[k] | 0x20) != (b[k] | 0x20)) return false;
    return true;
}

struct Probe {
    const char* section;
    const char* key;
};
const Probe kProbes[] = {
    {"SessionInfo", "IncludeCountries"},
    {"SessionInfo", "TotalQuestionsRequested"},
    {"sessioninfo", "includelanguage"},
    {"Other", "Key"},
    {"a", "b"},
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Memory-backed when the machine has it: every run writes and syncs a file.
    std::string base = std::filesystem::is_directory("/dev/shm")
                           ? "/dev/shm"
                           : std::filesystem::temp_directory_path().string();
    std::string tmpl = base + "/tw_profile_fuzz_XXXXXX";
    Require(::mkdtemp(tmpl.data()) != nullptr);
    g_dir = tmpl;
    g_path = g_dir + "/Tarnwick.ini";
    std::atexit(RemoveDir);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    {
        std::ofstream out(g_path, std::ios::binary | std::ios::trunc);
        out << input;
        Require(static_cast<bool>(out.flush()));
    }

    std::optional<std::string> before[std::size(kProbes)];
    for (std::size_t i = 0; i < std::size(kProbes); ++i) {
        const Probe& p = kProbes[i];
        before[i] = plat::ParseProfileValue(input, p.section, p.key);
        const int n = plat::GetPrivateProfileInt(p.section, p.key, -1, g_path);
        Require(before[i] ? (n >= 0 && n <= 32767 && n == plat::ProfileIntFromText(*before[i]))
                          : n == -1);
        Require(plat::GetPrivateProfileString(p.section, p.key, "\n", g_path) ==
                (before[i] ? *before[i] : "\n"));
    }

    // The key written comes from the input's last bytes, so the fuzzer reaches every case. The
    // file becomes what the pure edit makes of it; a UTF-16 file that does not decode is refused
    // and left as it was.
    const Probe& target = kProbes[size ? data[size - 1] % std::size(kProbes) : 0];
    const std::string value = std::to_string(static_cast<int>(size) - 100);
    const std::optional<std::string> edited =
        plat::EditProfile(input, target.section, target.key, value);
    Require(plat::WritePrivateProfileString(target.section, target.key, value, g_path) ==
            edited.has_value());
    const std::string after = ReadAll(g_path);
    if (!edited) {
        Require(after == input);
        return 0;
    }
    Require(after == *edited);
    Require(plat::ParseProfileValue(after, target.section, target.key) == value);
    Require(plat::GetPrivateProfileString(target.section, target.key, "", g_path) == value);
    // The byte-order mark stays first, and whatever followed the key's line survives.
    for (std::string_view mark : {"\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"})
        if (input.rfind(mark, 0) == 0) Require(after.rfind(mark, 0) == 0);
    for (std::size_t i = 0; i < std::size(kProbes); ++i) {
        const Probe& p = kProbes[i];
        if (!SameName(p.section, target.section) || !SameName(p.key, target.key))
            Require(plat::ParseProfileValue(after, p.section, p.key) == before[i]);
    }
    // Two keys at once are the two single edits one after the other.
    const plat::ProfileWrite two[] = {{"IncludeLanguage", "1"}, {target.key, "2"}};
    const std::optional<std::string> first =
        plat::EditProfile(input, "SessionInfo", two[0].key, two[0].value);
    Require(first.has_value());
    Require(plat::EditProfile(input, "SessionInfo", two) ==
            plat::EditProfile(*first, "SessionInfo", two[1].key, two[1].value));
    return 0;
}
