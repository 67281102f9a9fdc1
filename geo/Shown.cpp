#include "geo/Shown.h"

#include <algorithm>

#include "platform/text/Translate.h"

std::vector<std::string> ListItems(std::string_view list, std::string_view separator) {
    if (separator.empty()) separator = ",";
    std::vector<std::string> items;
    size_t at = 0;
    while (at <= list.size()) {
        size_t end = std::min(list.find(separator, at), list.size());
        std::string_view item = list.substr(at, end - at);
        while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
        while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
        if (!item.empty()) items.emplace_back(item);
        at = end + separator.size();
    }
    return items;
}

std::string ListSeparator() {
    return plat::TrC("list separator", ", ");
}

namespace {

std::string ShownList(std::string_view context, std::string_view list) {
    const std::vector<std::string> items = ListItems(list);
    // A text that is no list of the facts' kind stays as it is.
    if (items.empty()) return std::string(list);
    const std::string separator = ListSeparator();
    std::string out;
    for (const std::string& item : items) {
        if (!out.empty()) out += separator;
        out += plat::TrC(context, item);
    }
    return out;
}

}  // namespace

std::string ShownLanguages(std::string_view list) {
    return ShownList("language", list);
}

std::string ShownMonetaryUnits(std::string_view country, std::string_view list) {
    return ShownList("monetary unit of " + std::string(country), list);
}

namespace {

bool AllDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// "6,592,849" or "6592849" → 6592849; nothing for another text.
std::optional<std::string> IntegerDigits(std::string_view s) {
    if (s.find(',') == std::string_view::npos) {
        if (!AllDigits(s)) return std::nullopt;
        return std::string(s);
    }
    std::string digits;
    size_t at = 0;
    bool first = true;
    while (at <= s.size()) {
        size_t end = s.find(',', at);
        if (end == std::string_view::npos) end = s.size();
        std::string_view group = s.substr(at, end - at);
        if (!AllDigits(group) || group.size() > 3 || (!first && group.size() != 3))
            return std::nullopt;
        digits += group;
        first = false;
        at = end + 1;
    }
    return digits;
}

}  // namespace

std::string ShownNumber(std::string_view number) {
    const size_t point = number.find('.');
    std::optional<std::string> digits = IntegerDigits(number.substr(0, point));
    const std::string_view decimals =
        point == std::string_view::npos ? std::string_view{} : number.substr(point + 1);
    if (!digits || (point != std::string_view::npos && !AllDigits(decimals)))
        return std::string(number);
    // A catalogue that says nothing of numbers leaves them as the facts write them.
    const std::optional<std::string> groupFound = plat::TrFind("group separator", ",");
    const std::optional<std::string> decimalFound = plat::TrFind("decimal separator", ".");
    const std::optional<std::string> leastFound = plat::TrFind("minimum grouping digits", "1");
    if (!groupFound && !decimalFound && !leastFound) return std::string(number);
    const std::string group = groupFound.value_or(",");
    const std::string least = leastFound.value_or("1");
    const size_t minimum = least == "2" ? 2 : least == "3" ? 3 : 1;
    const bool grouped = digits->size() >= 3 + minimum;
    std::string out;
    for (size_t i = 0; i < digits->size(); ++i) {
        if (grouped && i > 0 && (digits->size() - i) % 3 == 0) out += group;
        out += (*digits)[i];
    }
    if (point != std::string_view::npos) {
        out += decimalFound.value_or(".");
        out += decimals;
    }
    return out;
}

std::string ShownForm(std::string_view form, std::string_view kind, std::string_view name) {
    if (std::optional<std::string> found = plat::TrFind(form, name)) return *found;
    return plat::TrC(kind, name);
}
