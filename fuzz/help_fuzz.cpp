// Fuzz target for the help file reader: any bytes give a file or an error, and a file that is
// accepted keeps the promises the viewer relies on.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/help/HelpFile.h"

namespace {

void Require(bool ok) {
    if (!ok) __builtin_trap();
}

// The program's: the seeds are its help files.
constexpr std::string_view kSignature = "TARNWICK-HELP 1";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    plat::Result<plat::HelpFile> r =
        plat::ParseHelp(std::span<const std::uint8_t>(data, size), kSignature);
    if (!r) {
        Require(!r.Error().message.empty());
        return 0;
    }
    const plat::HelpFile& file = *r;
    Require(!file.Topics().empty());
    Require(file.Topics().size() <= plat::HelpFile::kMaxTopics);
    Require(&file.Contents() == &file.Topics().front());
    for (const plat::HelpTopic& t : file.Topics()) {
        Require(file.Find(t.id) == &t);
        Require(!t.title.empty() && t.title.size() <= plat::HelpFile::kMaxTitleLength);
        for (const plat::HelpBlock& b : t.blocks)
            for (const plat::HelpSpan& s : b.spans)
                if (s.IsLink()) Require(file.Find(s.target) != nullptr && !s.text.empty());
    }
    // The same file with Windows line ends reads the same.
    if (text.find('\r') == std::string_view::npos && size < plat::HelpFile::kMaxBytes / 2) {
        std::string crlf;
        for (char c : text) {
            if (c == '\n') crlf += '\r';
            crlf += c;
        }
        plat::Result<plat::HelpFile> again = plat::ParseHelp(std::string_view(crlf), kSignature);
        Require(static_cast<bool>(again));
        Require(again->Topics().size() == file.Topics().size());
        for (std::size_t i = 0; i < file.Topics().size(); ++i) {
            const auto& a = file.Topics()[i];
            const auto& b = again->Topics()[i];
            Require(a.id == b.id && a.title == b.title && a.blocks.size() == b.blocks.size());
            for (std::size_t k = 0; k < a.blocks.size(); ++k)
                Require(a.blocks[k].spans == b.blocks[k].spans &&
                        a.blocks[k].lines == b.blocks[k].lines);
        }
    }
    return 0;
}
