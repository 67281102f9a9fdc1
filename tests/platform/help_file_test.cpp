// The help file reader: the grammar, its errors and limits, and the shipped Tarnwick.hlp.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/help/HelpFile.h"
#include "tests/support/Files.h"

using namespace plat;

namespace {

// A compact picture of a parsed file: one line per topic and block, links as <id:text>.
std::string Dump(const HelpFile& file) {
    std::string out;
    for (const HelpTopic& t : file.Topics()) {
        out += "@" + t.id + " " + t.title + "\n";
        for (const HelpBlock& b : t.blocks) {
            static const char* kinds[] = {"P", "H", "B", "R"};
            out += kinds[static_cast<int>(b.kind)];
            out += ": ";
            if (b.kind == HelpBlockKind::Preformatted) {
                for (std::size_t i = 0; i < b.lines.size(); ++i)
                    out += (i ? "/" : "") + ("[" + b.lines[i] + "]");
            } else {
                for (const HelpSpan& s : b.spans)
                    out += s.IsLink() ? "<" + s.target + ":" + s.text + ">" : s.text;
            }
            out += "\n";
        }
    }
    return out;
}

// The program's help files start with its name: these tests read Tarnwick's.
const std::string kSignature = "TARNWICK-HELP 1";
const std::string kHead = kSignature + "\n";

Result<HelpFile> Parse(std::string_view text) {
    return ParseHelp(text, kSignature);
}

struct GoodCase {
    const char* name;
    std::string body;  // after the first line
    std::string dump;
};

TEST(HelpGrammar, ParsesWellFormedFiles) {
    const std::vector<GoodCase> cases = {
        {"one topic, one paragraph", "@topic a Alpha\nHello.\n", "@a Alpha\nP: Hello.\n"},
        {"lines join with one space and are trimmed", "@topic a A\n  one  \ntwo\n\nthree\n",
         "@a A\nP: one two\nP: three\n"},
        {"title keeps inner blanks, loses outer ones", "@topic a    Two  words   \n",
         "@a Two  words\n"},
        {"headings and bullets end paragraphs",
         "@topic a A\ntext\n## Head\n- one\n  more\n- two\nafter\n",
         "@a A\nP: text\nH: Head\nB: one more\nB: two after\n"},
        {"blank line ends a bullet", "@topic a A\n- one\n\nnext\n", "@a A\nB: one\nP: next\n"},
        {"links with and without shown text",
         "@topic a A\nsee [[b|the second]] or [[b]].\n@topic b Beta\n",
         "@a A\nP: see <b:the second> or <b:Beta>.\n@b Beta\n"},
        {"a link may start and end a line", "@topic a A\n[[a]]\n[[a|x]]\n",
         "@a A\nP: <a:A> <a:x>\n"},
        {"single brackets are plain text", "@topic a A\narray[0] ] [ x]\n",
         "@a A\nP: array[0] ] [ x]\n"},
        {"preformatted lines keep their spacing and no links",
         "@topic a A\n| [Section]\n|   Key=1  \n|\n|[[a]]\ntext\n",
         "@a A\nR: [[Section]]/[  Key=1]/[]/[[[a]]]\nP: text\n"},
        {"comments are ignored everywhere, also mid-paragraph",
         "# lead\n@topic a A\none\n# note\ntwo\n", "@a A\nP: one two\n"},
        {"CRLF line ends read as LF", "@topic a A\r\nx\r\n\r\n- y\r\n", "@a A\nP: x\nB: y\n"},
        {"no final line feed", "@topic a A\nlast", "@a A\nP: last\n"},
        {"a line that only starts like a header is text", "@topic topical T\n@topical\n",
         "@topical T\nP: @topical\n"},
        {"topic with no blocks", "@topic a A\n@topic b B\n", "@a A\n@b B\n"},
        {"ids use a-z, digits and dashes", "@topic map-2 Map\n[[map-2|m]]\n",
         "@map-2 Map\nP: <map-2:m>\n"},
    };
    for (const GoodCase& c : cases) {
        SCOPED_TRACE(c.name);
        Result<HelpFile> r = Parse(kHead + c.body);
        ASSERT_TRUE(r) << r.Error().ToString();
        EXPECT_EQ(Dump(*r), c.dump);
    }
}

TEST(HelpGrammar, RecordsWhereTopicsAndBlocksStart) {
    Result<HelpFile> r = Parse(kHead + "# c\n@topic a A\n\none\ntwo\n@topic b B\n- x\n");
    ASSERT_TRUE(r);
    const auto& t = r->Topics();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].line, 3);
    EXPECT_EQ(t[0].blocks.at(0).line, 5);
    EXPECT_EQ(t[1].line, 7);
    EXPECT_EQ(t[1].blocks.at(0).line, 8);
    EXPECT_EQ(&r->Contents(), &t[0]);
    EXPECT_EQ(r->Find("b"), &t[1]);
    EXPECT_EQ(r->Find("c"), nullptr);
    EXPECT_EQ(t[0].blocks[0].PlainText(), "one two");
}

struct BadCase {
    const char* name;
    std::string file;  // the whole file
    int line;
    const char* message;  // a part of the message
};

TEST(HelpGrammar, RejectsBrokenFilesWithLineAndReason) {
    const std::string big(HelpFile::kMaxLineBytes + 1, 'x');
    const std::vector<BadCase> cases = {
        {"empty file", "", 1, "first line"},
        {"wrong first line", "TARNWICK-HELP 2\n@topic a A\n", 1, "first line"},
        {"first line with trailing blank", "TARNWICK-HELP 1 \n@topic a A\n", 1, "first line"},
        {"no topics", kHead + "# nothing\n\n", 3, "no @topic"},
        {"text before the first topic", kHead + "hello\n@topic a A\n", 2, "before the first"},
        {"header without id", kHead + "@topic\n", 2, "needs an id"},
        {"header without title", kHead + "@topic a\n", 2, "no title"},
        {"header with blank title", kHead + "@topic a    \n", 2, "no title"},
        {"upper-case id", kHead + "@topic Intro Intro\n", 2, "bad topic id"},
        {"id too long", kHead + "@topic " + std::string(41, 'a') + " T\n", 2, "bad topic id"},
        {"title too long", kHead + "@topic a " + std::string(101, 't') + "\n", 2, "longer than"},
        {"duplicate id", kHead + "@topic a A\n@topic a Again\n", 3, "already defined on line 2"},
        {"unknown link", kHead + "@topic a A\nok\nsee [[nowhere]]\n", 4,
         "unknown topic \"nowhere\""},
        {"unclosed link", kHead + "@topic a A\nsee [[a|x\n]]\n", 3, "not closed"},
        {"link with empty text", kHead + "@topic a A\n[[a|]]\n", 3, "shows no text"},
        {"link with empty id", kHead + "@topic a A\n[[|x]]\n", 3, "bad link target"},
        {"link text with a bar", kHead + "@topic a A\n[[a|x|y]]\n", 3, "may not contain"},
        {"link text with a bracket", kHead + "@topic a A\n[[a|x]y]]\n", 3, "may not contain"},
        {"link in a heading to nowhere", kHead + "@topic a A\n## [[b]]\n", 3, "unknown topic"},
        {"empty heading", kHead + "@topic a A\n##   \n", 3, "empty heading"},
        {"empty bullet", kHead + "@topic a A\n-  \n", 3, "empty bullet"},
        {"tab", kHead + "@topic a A\n\tindented\n", 3, "tab at column 1"},
        {"lone carriage return", kHead + "@topic a A\nx\ry\n", 3, "carriage return at column 2"},
        {"carriage return at end of file", kHead + "@topic a A\nx\r", 3, "carriage return"},
        {"non-ASCII byte", kHead + "@topic a A\nZ\xc3\xbcrich\n", 3, "byte 0xC3 at column 2"},
        {"NUL byte", kHead + std::string("@topic a A\nx\0y\n", 15), 3, "byte 0x00"},
        {"overlong line", kHead + "@topic a A\n" + big + "\n", 3, "longer than 2000"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        Result<HelpFile> r = Parse(c.file);
        ASSERT_FALSE(r);
        EXPECT_EQ(r.Error().line, c.line) << r.Error().message;
        EXPECT_NE(r.Error().message.find(c.message), std::string::npos) << r.Error().message;
    }
}

TEST(HelpGrammar, LimitsOnSizeAndTopicCount) {
    // A line of exactly the longest length is fine.
    Result<HelpFile> r = Parse(kHead + "@topic a A\n" + std::string(HelpFile::kMaxLineBytes, 'x'));
    EXPECT_TRUE(r) << r.Error().ToString();

    std::string topics = kHead;
    for (std::size_t i = 0; i < HelpFile::kMaxTopics; ++i)
        topics += "@topic t" + std::to_string(i) + " T\n";
    EXPECT_TRUE(Parse(topics));
    Result<HelpFile> over = Parse(topics + "@topic one-more T\n");
    ASSERT_FALSE(over);
    EXPECT_EQ(over.Error().line, static_cast<int>(HelpFile::kMaxTopics) + 2);

    std::string huge = kHead + "@topic a A\n";
    while (huge.size() <= HelpFile::kMaxBytes) huge += std::string(79, 'x') + "\n";
    Result<HelpFile> tooBig = Parse(huge);
    ASSERT_FALSE(tooBig);
    EXPECT_EQ(tooBig.Error().line, 0);
    EXPECT_EQ(tooBig.Error().ToString(), tooBig.Error().message);
}

TEST(HelpGrammar, ErrorTextNamesTheLine) {
    Result<HelpFile> r = Parse(kHead + "@topic a A\n[[scores]]\n");
    ASSERT_FALSE(r);
    EXPECT_EQ(r.Error().ToString(), "line 3: link to unknown topic \"scores\"");
}

TEST(HelpGrammar, AcceptsTheSameBytesAsSpanOrText) {
    std::string text = kHead + "@topic a A\nx [[a]]\n";
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    Result<HelpFile> a = ParseHelp(std::span<const std::uint8_t>(bytes), kSignature);
    Result<HelpFile> b = Parse(text);
    ASSERT_TRUE(a);
    ASSERT_TRUE(b);
    EXPECT_EQ(Dump(*a), Dump(*b));
}

TEST(HelpGrammar, TheFirstLineNamesTheProgramWhoseFileItIs) {
    EXPECT_EQ(HelpSignature("Tarnwick"), kSignature);
    EXPECT_EQ(HelpSignature("Atlas 2"), "ATLAS 2-HELP 1");
    const std::string atlas = "ATLAS 2-HELP 1\n@topic a A\n";
    EXPECT_TRUE(ParseHelp(atlas, HelpSignature("Atlas 2")));
    Result<HelpFile> other = Parse(atlas);
    ASSERT_FALSE(other);
    EXPECT_EQ(other.Error().ToString(), "line 1: the first line must be \"TARNWICK-HELP 1\"");
}

// Paths that hold no help file are told at once, without waiting on a pipe or reading a
// device or a huge file.
TEST(HelpFileLoad, WhatIsNotAHelpFileIsAClearErrorAtOnce) {
    test::TempDir dir;
    struct Case {
        const char* what;
        void (*make)(const std::string& path);
        const char* message;  // its start, after the path
    } cases[] = {
        {"missing", [](const std::string&) {}, ""},
        {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); },
         " is a folder, not a help file"},
#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)  // named pipes and devices as POSIX has them
        {"a named pipe", [](const std::string& p) { ::mkfifo(p.c_str(), 0644); },
         " is a named pipe, not a help file"},
        {"a link to a device",
         [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); },
         " is a device, not a help file"},
#endif
        {"a file of 8 MiB",
         [](const std::string& p) {
             std::ofstream{p};
             std::filesystem::resize_file(p, 8u << 20);
         },
         " is 8388608 bytes; a help file has at most 1048576"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.File(std::string(c.what) + ".hlp");
        c.make(path);
        Result<HelpFile> r = LoadHelpFile(path, kSignature);
        ASSERT_FALSE(r);
        EXPECT_EQ(r.Error().line, 0);
        const std::string& m = r.Error().message;
        const std::string expected = *c.message ? path + c.message : "cannot open " + path;
        EXPECT_EQ(m.substr(0, expected.size()), expected);
    }
    Result<HelpFile> missing = LoadHelpFile("no/such/dir/Tarnwick.hlp", kSignature);
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.Error().message.rfind("cannot open no/such/dir/Tarnwick.hlp", 0), 0u);
}

std::string ShippedPath() {
    return test::SourcePath("resources/help/Tarnwick.hlp").string();
}

class ShippedHelp : public ::testing::Test {
  protected:
    void SetUp() override {
        Result<HelpFile> r = LoadHelpFile(ShippedPath(), kSignature);
        ASSERT_TRUE(r) << ShippedPath() << ": " << r.Error().ToString();
        file_.emplace(std::move(*r));
    }
    std::optional<HelpFile> file_;
};

TEST_F(ShippedHelp, OpensAtItsContentsAndEveryTopicIsReachable) {
    EXPECT_EQ(file_->Contents().id, "contents");
    EXPECT_EQ(&file_->Contents(), &file_->Topics().front());
    // Follow the links from the contents: every topic must be found that way.
    std::set<std::string> seen = {"contents"};
    std::vector<const HelpTopic*> todo = {&file_->Contents()};
    while (!todo.empty()) {
        const HelpTopic* t = todo.back();
        todo.pop_back();
        for (const HelpBlock& b : t->blocks)
            for (const HelpSpan& s : b.spans) {
                if (!s.IsLink()) continue;
                const HelpTopic* target = file_->Find(s.target);
                ASSERT_NE(target, nullptr) << t->id << " links to " << s.target;
                if (seen.insert(target->id).second) todo.push_back(target);
            }
    }
    for (const HelpTopic& t : file_->Topics())
        EXPECT_TRUE(seen.count(t.id)) << "topic " << t.id << " cannot be reached from the contents";
}

TEST_F(ShippedHelp, SettingsTopicNamesEveryKeyTheProgramUses) {
    const HelpTopic* settings = file_->Find("settings");
    ASSERT_NE(settings, nullptr);
    std::string text;
    for (const HelpBlock& b : settings->blocks) text += b.PlainText() + "\n";
    for (const char* key :
         {"[SessionInfo]", "IncludeCountries=1", "IncludeWaterAreas=1", "IncludeCapitals=1",
          "IncludeLargestCity=1", "IncludeMonitaryUnit=1", "IncludeLanguage=1",
          "TotalQuestionsRequested=25", "Tarnwick.ini", "~/.config/tarnwick/Tarnwick.ini",
          "$XDG_CONFIG_HOME", "%APPDATA%\\Tarnwick\\Tarnwick.ini", "[Display]", "ColourSafe=1"})
        EXPECT_NE(text.find(key), std::string::npos) << key;
}

TEST_F(ShippedHelp, ReadsTheSameWithWindowsLineEnds) {
    std::string lf = test::ReadFile(ShippedPath());
    std::string crlf;
    for (char c : lf) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    Result<HelpFile> r = Parse(crlf);
    ASSERT_TRUE(r) << r.Error().ToString();
    EXPECT_EQ(Dump(*r), Dump(*file_));
}

// Cut and damaged copies of the real file: each must give a file or an error, never a crash.
TEST_F(ShippedHelp, DamagedCopiesGiveAFileOrAnError) {
    std::string text = test::ReadFile(ShippedPath());
    ASSERT_FALSE(text.empty());
    int ok = 0, bad = 0;
    for (std::size_t n = 0; n <= text.size(); n += 13) {
        Result<HelpFile> r = Parse(std::string_view(text).substr(0, n));
        (r ? ok : bad)++;
        if (!r) {
            EXPECT_FALSE(r.Error().message.empty());
        }
    }
    std::uint32_t seed = 1905;
    for (int i = 0; i < 2000; ++i) {
        std::string copy = text;
        for (int k = 0; k < 3; ++k) {
            seed = seed * 1664525u + 1013904223u;
            std::size_t at = (seed >> 8) % copy.size();
            seed = seed * 1664525u + 1013904223u;
            copy[at] = static_cast<char>(seed >> 24);
        }
        Result<HelpFile> r = Parse(copy);
        (r ? ok : bad)++;
        if (!r) {
            EXPECT_FALSE(r.Error().message.empty());
        }
    }
    // Both outcomes must actually occur, or the damage was not damage.
    EXPECT_GT(ok, 0);
    EXPECT_GT(bad, 0);
}

}  // namespace
