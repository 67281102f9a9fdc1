// The resource table: the program's own embedded resources and a module over a test's table.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/profile/PrivateProfile.h"
#include "platform/resource/Resources.h"
#include "tests/support/Files.h"

using namespace plat;

namespace {

const uint8_t kAlpha[] = {1, 2, 3};
const uint8_t kBeta[] = {9};
const ResourceEntry kFixtures[] = {
    {"BITMAP", "BITMAP_STAR", kAlpha, sizeof kAlpha},
    {"WAVE", "SOUND_CLICK", kBeta, sizeof kBeta},
    {"ICON", "1905", kBeta, sizeof kBeta},
    {"RCDATA", "EMPTY", kAlpha, 0},
};

std::vector<uint8_t> ReadSourceFile(const std::string& relative) {
    std::ifstream in(test::SourcePath(relative), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(ResourceTest, FindsByTypeAndNameWithoutRegardToCase) {
    Module m(kFixtures);
    struct Case {
        const char* type;
        const char* name;
        const uint8_t* expected;  // nullptr: a miss
        size_t size;
    } cases[] = {
        {"BITMAP", "BITMAP_STAR", kAlpha, 3},
        {"bitmap", "bitmap_star", kAlpha, 3},
        {"BitMap", "Bitmap_Star", kAlpha, 3},
        {"WAVE", "SOUND_CLICK", kBeta, 1},
        {"icon", "1905", kBeta, 1},
        {"RCDATA", "EMPTY", kAlpha, 0},
        // The right name under the wrong type, and near-misses of the name, find nothing.
        {"WAVE", "BITMAP_STAR", nullptr, 0},
        {"BITMAP", "BITMAP_STA", nullptr, 0},
        {"BITMAP", "BITMAP_STARS", nullptr, 0},
        {"BITMAP", "", nullptr, 0},
        {"", "", nullptr, 0},
        {"ICON", "1906", nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.name);
        auto found = m.Find(c.type, c.name);
        if (!c.expected) {
            EXPECT_FALSE(found.has_value());
            continue;
        }
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(found->data(), c.expected);
        EXPECT_EQ(found->size(), c.size);
    }
}

TEST(ResourceTest, EmptyModuleFindsNothing) {
    Module m({});
    EXPECT_FALSE(m.Find("BITMAP", "BITMAP_STAR").has_value());
}

// Every entry the manifests name is embedded byte for byte, and found through the program's
// module whatever case the caller writes.
TEST(ResourceTest, ProgramModuleHoldsTheManifestFiles) {
    const Module& program = Module::Program();
    for (const ResourceEntry& e : program.Entries()) {
        SCOPED_TRACE(std::string(e.type) + " " + std::string(e.name));
        auto found = FindResource(e.type, e.name);
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(found->data(), e.data);
        std::string lowerName(e.name);
        for (char& ch : lowerName)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        auto lower = FindResource(e.type, lowerName);
        ASSERT_TRUE(lower.has_value());
        EXPECT_EQ(lower->size(), e.size);
    }
    EXPECT_FALSE(FindResource("BITMAP", "NO_SUCH_BITMAP").has_value());
}

// The icon is the program's own file, embedded unchanged.
TEST(ResourceTest, EmbeddedBytesMatchTheFile) {
    auto icon = FindResource("ICON", "1905");
    if (!icon) GTEST_SKIP() << "no icon in this build's manifests";
    std::vector<uint8_t> file = ReadSourceFile("resources/art/icon.bmp");
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(std::vector<uint8_t>(icon->begin(), icon->end()), file);
}

namespace {

namespace fs = std::filesystem;

struct RunResult {
    int status;
    std::string output;
};

RunResult RunCommand(const std::string& command) {
    RunResult r{-1, {}};
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return r;
    char buf[512];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) r.output.append(buf, n);
    r.status = ::pclose(pipe);
    return r;
}

void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    test::WriteFile(path, text);
}

// The embedder of this build. It runs on the build machine: a cross-built suite has none
// beside it.
fs::path Embedder() {
    return fs::path(ExecutableDir()) / "../tools/build/embed/tw_embed";
}
constexpr const char* kNoEmbedder =
    "no embedder beside this build (a cross build runs it on "
    "the build machine only)";

}  // namespace

// The embedder run by the build: good manifests give a source and a depfile naming every input;
// a bad one stops the build with the manifest's name, the line and what is wrong, and leaves
// no source behind.
TEST(ResourceTest, EmbedderChecksTheManifests) {
    const fs::path tool = Embedder();
    if (!fs::exists(tool)) GTEST_SKIP() << kNoEmbedder;
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> manifests;  // folder, text
        const char* message;                                         // nullptr: success
    } cases[] = {
        {"comments, blank lines, CRLF and lower-case types",
         {{"a", "# pictures\r\n\r\nbitmap ONE one.bin  # the first\r\n  WAVE TWO sub/two.bin\r\n"},
          {"b", "FONT Sans one.bin\nDIALOG 2500 one.bin\nICON 1905 one.bin\nRCDATA R one.bin\n"}},
         nullptr},
        {"a missing file",
         {{"a", "BITMAP ONE one.bin\nBITMAP GONE gone.bin\n"}},
         "manifest.txt:2: file 'gone.bin' not found"},
        {"a duplicate differing in case",
         {{"a", "BITMAP ONE one.bin\nbitmap one sub/two.bin\n"}},
         "manifest.txt:2: duplicate resource BITMAP one"},
        {"a duplicate across manifests",
         {{"a", "WAVE X one.bin\n"}, {"b", "WAVE x one.bin\n"}},
         "duplicate resource WAVE x"},
        {"an unknown type",
         {{"a", "CURSOR ONE one.bin\n"}},
         "manifest.txt:1: unknown type 'CURSOR'"},
        {"a line without a file", {{"a", "BITMAP ONE\n"}}, "expected TYPE NAME FILE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const test::TempDir scratch;
        const fs::path& dir = scratch.Path();
        ASSERT_FALSE(dir.empty());
        std::string command =
            tool.string() + " " + (dir / "out.cpp").string() + " " + (dir / "out.d").string();
        for (const auto& [folder, text] : c.manifests) {
            WriteText(dir / folder / "manifest.txt", text);
            WriteText(dir / folder / "one.bin", "1");
            WriteText(dir / folder / "sub/two.bin", "22");
            command += " " + (dir / folder / "manifest.txt").string();
        }
        RunResult r = RunCommand(command);
        if (c.message) {
            EXPECT_NE(r.status, 0);
            EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
            EXPECT_FALSE(fs::exists(dir / "out.cpp"));
        } else {
            EXPECT_EQ(r.status, 0) << r.output;
            const std::string source = test::ReadFile(dir / "out.cpp");
            const std::string deps = test::ReadFile(dir / "out.d");
            EXPECT_NE(source.find("\"BITMAP\", \"ONE\""), std::string::npos) << source;
            EXPECT_NE(source.find("\"WAVE\", \"TWO\""), std::string::npos);
            EXPECT_NE(source.find("sub/two.bin"), std::string::npos);
            EXPECT_NE(deps.find((dir / "a/manifest.txt").string()), std::string::npos) << deps;
            EXPECT_NE(deps.find((dir / "a/sub/two.bin").string()), std::string::npos) << deps;
        }
    }
}

// The assembler form follows the object format of the target: ELF (the default) keeps the
// symbols inside the program; PE/COFF puts the bytes in its read-only section and has no
// visibility to hide them with; WebAssembly gives each its own section. An unknown form is
// refused and writes nothing.
TEST(ResourceTest, EmbedderWritesTheFormOfTheTargetsObjectFormat) {
    const fs::path tool = Embedder();
    if (!fs::exists(tool)) GTEST_SKIP() << kNoEmbedder;
    const test::TempDir scratch;
    const fs::path& dir = scratch.Path();
    ASSERT_FALSE(dir.empty());
    WriteText(dir / "manifest.txt", "BITMAP ONE one.bin\n");
    WriteText(dir / "one.bin", "1");
    const std::string files = " " + (dir / "out.cpp").string() + " " + (dir / "out.d").string() +
                              " " + (dir / "manifest.txt").string();
    struct Case {
        const char* option;
        const char* section;
        bool hidden;
    } cases[] = {
        {"", ".pushsection .rodata", true},
        {" --form=elf", ".pushsection .rodata", true},
        {" --form=coff", ".section .rdata,\\\"dr\\\"", false},
        {" --form=wasm", ".section .rodata.tarnwick_resource_0,", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        RunResult r = RunCommand(tool.string() + c.option + files);
        ASSERT_EQ(r.status, 0) << r.output;
        const std::string source = test::ReadFile(dir / "out.cpp");
        EXPECT_NE(source.find(c.section), std::string::npos) << source;
        EXPECT_EQ(source.find(".hidden tarnwick_resource_0") != std::string::npos, c.hidden);
        EXPECT_NE(source.find(".incbin"), std::string::npos);
    }
    fs::remove(dir / "out.cpp");
    RunResult r = RunCommand(tool.string() + " --form=aout" + files);
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.output.find("unknown form 'aout'"), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(dir / "out.cpp"));
}
