// The resource table: the program's own embedded resources and a module over a test's table.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/resource/Resources.h"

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
    const char* root = std::getenv("TARNWICK_SOURCE_DIR");
    std::ifstream in(std::string(root ? root : ".") + "/" + relative, std::ios::binary);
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
