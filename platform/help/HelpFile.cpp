// Reader of the help file format (docs/help-format.md). One pass over the lines builds the
// topics; links are resolved once every topic is known. The first error ends the reading.
#include "platform/help/HelpFile.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <utility>

#include "platform/core/Paths.h"

namespace plat {

namespace {

constexpr std::string_view kTopicKeyword = "@topic";

std::string Quote(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

bool IsBlank(std::string_view s) {
    return Trim(s).empty();
}

bool ValidId(std::string_view id) {
    if (id.empty() || id.size() > HelpFile::kMaxIdLength) return false;
    for (char c : id) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
        if (!ok) return false;
    }
    return true;
}

// Splits a text into its plain runs and its links, each link's shown text empty where it was
// written [[topic]]; the first thing wrong with a link, or nothing.
std::optional<std::string> SplitLinks(std::string_view text, std::vector<HelpSpan>& spans) {
    const auto plain = [&spans](std::string_view t) {
        if (t.empty()) return;
        if (!spans.empty() && !spans.back().IsLink())
            spans.back().text.append(t);
        else
            spans.push_back({std::string(t), {}});
    };
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t open = text.find("[[", pos);
        if (open == std::string_view::npos) {
            plain(text.substr(pos));
            break;
        }
        plain(text.substr(pos, open - pos));
        std::size_t close = text.find("]]", open + 2);
        if (close == std::string_view::npos) return "link is not closed on this line";
        std::string_view inside = text.substr(open + 2, close - open - 2);
        std::size_t bar = inside.find('|');
        std::string_view id = inside.substr(0, bar);
        std::string_view shown =
            bar == std::string_view::npos ? std::string_view{} : inside.substr(bar + 1);
        if (!ValidId(id)) return "bad link target " + Quote(id);
        if (bar != std::string_view::npos) {
            if (shown.empty()) return "link to " + Quote(id) + " shows no text";
            if (shown.find_first_of("|]") != std::string_view::npos)
                return "link text may not contain '|' or ']'";
        }
        spans.push_back({std::string(shown), std::string(id)});
        pos = close + 2;
    }
    return std::nullopt;
}

// A link waiting for its target to be known.
struct PendingLink {
    std::size_t topic;
    std::size_t block;
    std::size_t span;
    int line;
};

class Parser {
  public:
    Parser(std::string_view text, std::string_view signature)
        : text_(text), signature_(signature) {}

    Result<HelpFile> Run() {
        if (auto failure = Parse()) return std::move(*failure);
        return HelpFile(std::move(topics_));
    }

  private:
    std::optional<ReadError> Parse() {
        if (text_.size() > HelpFile::kMaxBytes)
            return Fail("file is larger than " + std::to_string(HelpFile::kMaxBytes) + " bytes");
        if (text_.empty())
            return Fail("empty file; the first line must be " + Quote(signature_), 1);

        std::size_t pos = 0;
        int number = 0;
        while (pos < text_.size()) {
            std::size_t end = text_.find('\n', pos);
            bool terminated = end != std::string_view::npos;
            std::string_view line =
                text_.substr(pos, terminated ? end - pos : std::string_view::npos);
            pos = terminated ? end + 1 : text_.size();
            ++number;
            if (terminated && !line.empty() && line.back() == '\r') line.remove_suffix(1);
            if (auto failure = CheckBytes(line, number)) return failure;
            if (number == 1) {
                if (line != signature_)
                    return Fail("the first line must be " + Quote(signature_), 1);
                continue;
            }
            if (auto failure = Line(line, number)) return failure;
        }
        Close();
        if (topics_.empty()) return Fail("the file has no @topic", number);
        return Resolve();
    }

    static std::optional<ReadError> CheckBytes(std::string_view line, int number) {
        if (line.size() > HelpFile::kMaxLineBytes)
            return Fail("line is longer than " + std::to_string(HelpFile::kMaxLineBytes) + " bytes",
                        number);
        for (std::size_t i = 0; i < line.size(); ++i) {
            auto c = static_cast<unsigned char>(line[i]);
            if (c >= 0x20 && c <= 0x7E) continue;
            char buf[96];
            if (c == '\t')
                std::snprintf(buf, sizeof buf, "tab at column %zu; use spaces", i + 1);
            else if (c == '\r')
                std::snprintf(buf, sizeof buf,
                              "carriage return at column %zu is not followed by a line feed",
                              i + 1);
            else
                std::snprintf(buf, sizeof buf, "byte 0x%02X at column %zu is not printable ASCII",
                              static_cast<unsigned>(c), i + 1);
            return Fail(buf, number);
        }
        return std::nullopt;
    }

    std::optional<ReadError> Line(std::string_view line, int number) {
        // "## " is a heading; any other line that starts with '#' is a comment.
        bool heading = line.substr(0, 3) == "## ";
        if (!heading && !line.empty() && line.front() == '#') return std::nullopt;

        bool header = line.substr(0, kTopicKeyword.size()) == kTopicKeyword &&
                      (line.size() == kTopicKeyword.size() || line[kTopicKeyword.size()] == ' ');
        if (header) return Topic(line.substr(kTopicKeyword.size()), number);

        if (IsBlank(line)) {
            Close();
            return std::nullopt;
        }
        if (topics_.empty()) return Fail("text before the first @topic", number);

        if (line.front() == '|') {
            if (open_ != Open::Preformatted) {
                Close();
                HelpBlock block;
                block.kind = HelpBlockKind::Preformatted;
                block.line = number;
                Blocks().push_back(std::move(block));
                open_ = Open::Preformatted;
            }
            std::string_view rest = line.substr(1);
            if (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
            while (!rest.empty() && rest.back() == ' ') rest.remove_suffix(1);
            Blocks().back().lines.emplace_back(rest);
            return std::nullopt;
        }
        if (heading) {
            Close();
            std::string_view text = Trim(line.substr(3));
            if (text.empty()) return Fail("empty heading", number);
            return Start(HelpBlockKind::Heading, text, number, Open::None);
        }
        if (line.substr(0, 2) == "- ") {
            Close();
            std::string_view text = Trim(line.substr(2));
            if (text.empty()) return Fail("empty bullet item", number);
            return Start(HelpBlockKind::Bullet, text, number, Open::Text);
        }
        std::string_view text = Trim(line);
        if (open_ == Open::Text) return Append(text, number, true);
        Close();
        return Start(HelpBlockKind::Paragraph, text, number, Open::Text);
    }

    std::optional<ReadError> Topic(std::string_view rest, int number) {
        Close();
        if (rest.empty() || rest.front() != ' ' || rest.size() == 1)
            return Fail("@topic needs an id and a title", number);
        rest.remove_prefix(1);
        std::size_t space = rest.find(' ');
        std::string_view id = rest.substr(0, space);
        if (!ValidId(id))
            return Fail("bad topic id " + Quote(id) + "; use 1 to " +
                            std::to_string(HelpFile::kMaxIdLength) +
                            " characters from a-z, 0-9 and -",
                        number);
        std::string_view title =
            space == std::string_view::npos ? std::string_view{} : Trim(rest.substr(space));
        if (title.empty()) return Fail("topic " + Quote(id) + " has no title", number);
        if (title.size() > HelpFile::kMaxTitleLength)
            return Fail("title of topic " + Quote(id) + " is longer than " +
                            std::to_string(HelpFile::kMaxTitleLength) + " characters",
                        number);
        for (const HelpTopic& t : topics_)
            if (t.id == id)
                return Fail(
                    "topic " + Quote(id) + " is already defined on line " + std::to_string(t.line),
                    number);
        if (topics_.size() >= HelpFile::kMaxTopics)
            return Fail("more than " + std::to_string(HelpFile::kMaxTopics) + " topics", number);
        HelpTopic topic;
        topic.id = std::string(id);
        topic.title = std::string(title);
        topic.line = number;
        topics_.push_back(std::move(topic));
        return std::nullopt;
    }

    enum class Open { None, Text, Preformatted };

    std::optional<ReadError> Start(HelpBlockKind kind, std::string_view text, int number,
                                   Open open) {
        HelpBlock block;
        block.kind = kind;
        block.line = number;
        Blocks().push_back(std::move(block));
        open_ = open;
        return Append(text, number, false);
    }

    // Adds one line's text to the last block, splitting out its links.
    std::optional<ReadError> Append(std::string_view text, int number, bool continued) {
        HelpBlock& block = Blocks().back();
        if (continued) block.source += ' ';
        block.source.append(text);
        // SplitLinks joins plain text onto the block's last plain span; the links it adds wait
        // for their targets.
        const std::size_t first = block.spans.size();
        if (continued) (void)SplitLinks(" ", block.spans);
        if (std::optional<std::string> wrong = SplitLinks(text, block.spans))
            return Fail(std::move(*wrong), number);
        for (std::size_t i = first; i < block.spans.size(); ++i)
            if (block.spans[i].IsLink())
                pending_.push_back({topics_.size() - 1, Blocks().size() - 1, i, number});
        return std::nullopt;
    }

    void Close() { open_ = Open::None; }

    std::optional<ReadError> Resolve() {
        std::map<std::string_view, const HelpTopic*> byId;
        for (const HelpTopic& t : topics_) byId.emplace(t.id, &t);
        for (const PendingLink& link : pending_) {
            HelpSpan& span = topics_[link.topic].blocks[link.block].spans[link.span];
            auto found = byId.find(span.target);
            if (found == byId.end())
                return Fail("link to unknown topic " + Quote(span.target), link.line);
            if (span.text.empty()) span.text = found->second->title;
        }
        return std::nullopt;
    }

    std::vector<HelpBlock>& Blocks() { return topics_.back().blocks; }

    std::string_view text_;
    std::string_view signature_;
    std::vector<HelpTopic> topics_;
    std::vector<PendingLink> pending_;
    Open open_ = Open::None;
};

std::string TooLarge(const std::string& path, std::uintmax_t size) {
    return path + " is " + std::to_string(size) + " bytes; a help file has at most " +
           std::to_string(HelpFile::kMaxBytes);
}

#ifndef _WIN32
// What a path names when it is not a file to read.
const char* NotAFile(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a file";
}

// The file's bytes. It is opened without waiting (a named pipe with no writer would hold the
// program for good) and read only when it is a regular file of the format's size at most;
// then at most one byte past the limit, enough for the parser to tell a file that grew.
Result<std::string> ReadHelpBytes(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return Fail("cannot open " + path + ": " + std::strerror(errno));
    struct stat st;
    std::string failure;
    if (::fstat(fd, &st) != 0)
        failure = "cannot read " + path;
    else if (!S_ISREG(st.st_mode))
        failure = path + " is " + NotAFile(st.st_mode) + ", not a help file";
    else if (static_cast<std::uintmax_t>(st.st_size) > HelpFile::kMaxBytes)
        failure = TooLarge(path, static_cast<std::uintmax_t>(st.st_size));
    std::string data;
    char buf[8192];
    while (failure.empty() && data.size() <= HelpFile::kMaxBytes) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) failure = "cannot read " + path;
        if (n <= 0) break;
        data.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (!failure.empty()) return Fail(std::move(failure));
    return data;
}
#else
// The file's bytes, through its wide-character path: only a regular file of the format's size
// at most, and then at most one byte past the limit, enough for the parser to tell a file that
// grew.
Result<std::string> ReadHelpBytes(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path p = PathFromUtf8(path);
    const fs::file_status st = fs::status(p, ec);
    if (ec || !fs::exists(st)) return Fail("cannot open " + path);
    if (fs::is_directory(st)) return Fail(path + " is a folder, not a help file");
    if (!fs::is_regular_file(st)) return Fail(path + " is not a file, not a help file");
    const std::uintmax_t size = fs::file_size(p, ec);
    if (!ec && size > HelpFile::kMaxBytes) return Fail(TooLarge(path, size));
    std::ifstream in(p, std::ios::binary);
    if (!in) return Fail("cannot open " + path);
    std::string data;
    char buf[8192];
    while (in && data.size() <= HelpFile::kMaxBytes) {
        in.read(buf, sizeof buf);
        data.append(buf, static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad()) return Fail("cannot read " + path);
    return data;
}
#endif

}  // namespace

std::string HelpBlock::PlainText() const {
    std::string out;
    if (kind == HelpBlockKind::Preformatted) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (i) out += '\n';
            out += lines[i];
        }
        return out;
    }
    for (const HelpSpan& s : spans) out += s.text;
    return out;
}

namespace {

bool HasControl(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) < 0x20) return true;
    return false;
}

// The topics a block's links name, sorted.
std::vector<std::string> Targets(const std::vector<HelpSpan>& spans) {
    std::vector<std::string> targets;
    for (const HelpSpan& s : spans)
        if (s.IsLink()) targets.push_back(s.target);
    std::sort(targets.begin(), targets.end());
    return targets;
}

}  // namespace

HelpFile TranslateHelp(const HelpFile& file, const HelpTranslator& translate,
                       std::vector<std::string>* rejected) {
    std::vector<HelpTopic> topics = file.Topics();
    std::map<std::string, std::string> titles;
    for (HelpTopic& t : topics) {
        std::optional<std::string> title = translate(t.title);
        if (title && !title->empty() && !HasControl(*title)) t.title = *title;
        titles[t.id] = t.title;
    }
    for (HelpTopic& t : topics) {
        for (HelpBlock& b : t.blocks) {
            if (b.kind == HelpBlockKind::Preformatted) continue;
            std::vector<HelpSpan> spans;
            std::optional<std::string> text = translate(b.source);
            bool taken = text && !text->empty() && !HasControl(*text) &&
                         !SplitLinks(*text, spans) && Targets(spans) == Targets(b.spans);
            if (!taken) {
                if (text && rejected) rejected->push_back(b.source);
                spans.clear();
                (void)SplitLinks(b.source, spans);
            }
            for (HelpSpan& s : spans)
                if (s.IsLink() && s.text.empty()) s.text = titles[s.target];
            b.spans = std::move(spans);
        }
    }
    return HelpFile(std::move(topics));
}

const HelpTopic* HelpFile::Find(std::string_view id) const {
    for (const HelpTopic& t : topics_)
        if (t.id == id) return &t;
    return nullptr;
}

std::string HelpSignature(std::string_view programName) {
    std::string out;
    for (char c : programName) out += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    return out + "-HELP 1";
}

Result<HelpFile> ParseHelp(std::string_view text, std::string_view signature) {
    return Parser(text, signature).Run();
}

Result<HelpFile> ParseHelp(std::span<const std::uint8_t> bytes, std::string_view signature) {
    return ParseHelp(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                     signature);
}

Result<HelpFile> LoadHelpFile(const std::string& path, std::string_view signature) {
    Result<std::string> bytes = ReadHelpBytes(path);
    if (!bytes) return bytes.Error();
    return ParseHelp(std::string_view(*bytes), signature);
}

}  // namespace plat
