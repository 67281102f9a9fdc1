#include "platform/text/Translate.h"

namespace plat {

std::string Tr(std::string_view text) {
    return std::string(text);
}

std::string TrC(std::string_view, std::string_view text) {
    return std::string(text);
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
