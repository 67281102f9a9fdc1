// The languages the program speaks: English, its own, and the 35 of po/LINGUAS, each with its
// name in itself; which one a system's name for a language stands for; and the switch to one,
// which puts its catalogue in place for every text the program shows from then on.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct cLanguage {
    const char* Code;  // "de"
    const char* Name;  // in the language itself, as a list of languages shows it: "Deutsch"
};

// Every language, in the order the language list shows them: by name, Latin script first, then
// Greek, then Cyrillic.
std::span<const cLanguage> Languages();
// The language of that code (compared without regard to case), or null.
const cLanguage* FindLanguage(std::string_view code);

// The language a system's name for one stands for: "de_AT.UTF-8", "de-AT" and "de" stand for
// "de", "nn" and "no" for "nb", "sr@latin" for "sr", "C" and "POSIX" for "en"; nothing for a
// language the program does not speak.
std::optional<std::string> LanguageOfTag(std::string_view tag);
// The first of the system's languages the program speaks; English when there is none.
std::string LanguageOfSystem(const std::vector<std::string>& tags);

// The language a run starts in: the one asked for on the command line, else the one kept in the
// settings file, else the system's; each only when the program speaks it.
std::string ChooseLanguage(const std::optional<std::string>& asked,
                           const std::optional<std::string>& kept,
                           const std::vector<std::string>& system);

// Puts the language in place: its catalogue, from the program's own resources or fetched by the
// backend. A catalogue that cannot be had or read is reported once and English is spoken.
// Returns the language in use afterwards.
std::string UseLanguage(std::string_view code);
