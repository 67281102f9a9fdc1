#include "platform/resource/Resources.h"

namespace plat {

namespace {
char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
}  // namespace

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

const Module& Module::Program() {
    static const Module program(
        std::span<const ResourceEntry>(detail::kProgramResources, detail::kProgramResourceCount));
    return program;
}

std::optional<std::span<const uint8_t>> Module::Find(std::string_view type,
                                                     std::string_view name) const {
    // A few hundred entries at most, looked up a handful of times: a plain scan is enough.
    for (const ResourceEntry& e : table_)
        if (EqualsNoCase(e.type, type) && EqualsNoCase(e.name, name))
            return std::span<const uint8_t>(e.data, e.size);
    return std::nullopt;
}

std::optional<std::span<const uint8_t>> FindResource(std::string_view type, std::string_view name) {
    return Module::Program().Find(type, name);
}

}  // namespace plat
