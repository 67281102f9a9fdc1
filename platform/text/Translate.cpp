#include "platform/text/Translate.h"

#include "platform/core/Platform.h"
#include "platform/text/Catalogue.h"

namespace plat {

std::optional<std::string> TrFind(std::string_view context, std::string_view text) {
    if (!Initialized()) return std::nullopt;
    std::optional<std::string_view> found = Current().Translations().Find(context, text);
    if (!found) return std::nullopt;
    return std::string(*found);
}

std::string Tr(std::string_view text) {
    return TrC({}, text);
}

std::string TrC(std::string_view context, std::string_view text) {
    return TrFind(context, text).value_or(std::string(text));
}

std::string FillIn(std::string_view sentence, std::string_view value) {
    std::string out;
    bool filled = false;
    for (size_t i = 0; i < sentence.size(); ++i) {
        if (sentence[i] == '%' && i + 1 < sentence.size()) {
            if (sentence[i + 1] == '%') {
                out += '%';
                ++i;
                continue;
            }
            if (sentence[i + 1] == 's' && !filled) {
                out += value;
                filled = true;
                ++i;
                continue;
            }
        }
        out += sentence[i];
    }
    return out;
}

}  // namespace plat
