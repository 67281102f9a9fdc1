// The help file: topics with ids and titles, made of headings, paragraphs, bullet items and
// preformatted lines, with links between topics. The format is described in
// docs/help-format.md. The reader takes any bytes and returns either the whole file or the
// first thing wrong with it; it never aborts, and it bounds what it keeps by the limits below.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Result.h"

namespace plat {

// A run of text; a link when target names a topic.
struct HelpSpan {
    std::string text;
    std::string target;
    bool IsLink() const { return !target.empty(); }
    friend bool operator==(const HelpSpan&, const HelpSpan&) = default;
};

enum class HelpBlockKind { Paragraph, Heading, Bullet, Preformatted };

struct HelpBlock {
    HelpBlockKind kind = HelpBlockKind::Paragraph;
    std::vector<HelpSpan> spans;     // paragraphs, headings and bullet items
    std::vector<std::string> lines;  // preformatted blocks, one entry per line
    int line = 0;                    // line of the file where the block starts, from 1
    // Paragraphs, headings and bullet items: the text as the file writes it, its lines joined
    // with single spaces and its links in their markup; the key of its translation.
    std::string source;

    // The block's text without link markup; preformatted lines joined with '\n'.
    std::string PlainText() const;
};

struct HelpTopic {
    std::string id;
    std::string title;
    std::vector<HelpBlock> blocks;
    int line = 0;
};

class HelpFile {
  public:
    // Limits of the format; a file beyond them is rejected, not cut.
    static constexpr std::size_t kMaxBytes = 1 << 20;
    static constexpr std::size_t kMaxLineBytes = 2000;
    static constexpr std::size_t kMaxTopics = 1000;
    static constexpr std::size_t kMaxIdLength = 40;
    static constexpr std::size_t kMaxTitleLength = 100;

    explicit HelpFile(std::vector<HelpTopic> topics) : topics_(std::move(topics)) {}

    const std::vector<HelpTopic>& Topics() const { return topics_; }
    // The topic the viewer opens first. A parsed file always has one.
    const HelpTopic& Contents() const { return topics_.front(); }
    const HelpTopic* Find(std::string_view id) const;

  private:
    std::vector<HelpTopic> topics_;
};

// A help file says whose it is: its first line is the program's name in capitals and the
// format's version, "<NAME>-HELP 1".
std::string HelpSignature(std::string_view programName);

// The file read, or the first thing wrong with it; the first line must be `signature`. An
// error's line is 0 when it is not tied to one (an unreadable file).
Result<HelpFile> ParseHelp(std::span<const std::uint8_t> bytes, std::string_view signature);
Result<HelpFile> ParseHelp(std::string_view text, std::string_view signature);
// The file in the language in use: each topic title and each heading, paragraph and bullet
// item replaced by what `translate` gives for its English text (`source`), where it gives one
// whose links name the same topics as the English, once each; the rest stays English. A link
// written [[topic]] shows that topic's title as translated. The English text of every
// translation that was not taken, for its links, goes to `rejected` when one is given.
using HelpTranslator = std::function<std::optional<std::string>(std::string_view)>;
HelpFile TranslateHelp(const HelpFile& file, const HelpTranslator& translate,
                       std::vector<std::string>* rejected = nullptr);

// Reads and parses the file at path; a missing or unreadable file is an error like any other.
// A folder, a named pipe, a device or a file over kMaxBytes is told at once: the file is
// opened without waiting and read only when it is a regular file of the format's size.
Result<HelpFile> LoadHelpFile(const std::string& path, std::string_view signature);

}  // namespace plat
