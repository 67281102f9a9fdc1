// The languages the system asks for: what a backend reports unless it knows better.
#include <cstdlib>

#include "platform/core/Backend.h"

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#endif

namespace plat {

namespace {

[[maybe_unused]] std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// "C", "POSIX", "C.UTF-8": the locale of no language.
[[maybe_unused]] bool IsPlainLocale(const std::string& locale) {
    return locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0 ||
           locale.rfind("C@", 0) == 0;
}

}  // namespace

std::vector<std::string> Backend::SystemLanguages() {
    std::vector<std::string> languages;
#ifdef _WIN32
    ULONG count = 0, size = 0;
    if (GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, nullptr, &size) && size > 0) {
        std::wstring buffer(size, L'\0');
        if (GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, buffer.data(), &size)) {
            for (const wchar_t* p = buffer.c_str(); *p; p += wcslen(p) + 1) {
                std::string tag;
                for (const wchar_t* c = p; *c; ++c)
                    if (*c < 0x80) tag += static_cast<char>(*c);
                languages.push_back(tag);
            }
        }
    }
    if (languages.empty()) {
        wchar_t name[LOCALE_NAME_MAX_LENGTH];
        if (GetUserDefaultLocaleName(name, LOCALE_NAME_MAX_LENGTH) > 0) {
            std::string tag;
            for (const wchar_t* c = name; *c; ++c)
                if (*c < 0x80) tag += static_cast<char>(*c);
            languages.push_back(tag);
        }
    }
#else
    std::string locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = Variable(name);
        if (!locale.empty()) break;
    }
    if (locale.empty() || IsPlainLocale(locale)) return {"C"};
    const std::string list = Variable("LANGUAGE");
    for (std::size_t at = 0; at <= list.size();) {
        std::size_t end = list.find(':', at);
        if (end == std::string::npos) end = list.size();
        if (end > at) languages.push_back(list.substr(at, end - at));
        at = end + 1;
    }
    languages.push_back(locale);
#endif
    return languages;
}

std::optional<std::vector<uint8_t>> Backend::FetchCatalogue(std::string_view) {
    return std::nullopt;
}

}  // namespace plat
