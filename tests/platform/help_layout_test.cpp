// The help viewer's layout on its own, without a window: a topic's title, headings, paragraphs,
// bullets, preformatted lines and links laid out and wrapped to a width.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "platform/help/HelpFile.h"
#include "platform/help/HelpLayout.h"
#include "tests/support/Harness.h"

using namespace plat;

namespace {

constexpr int kMargin = 10;  // the text's margin on either side

class HelpLayoutTest : public ::testing::Test {
  protected:
    test::Harness h;  // the glyph cache the fonts measure with
    HelpFonts fonts;

    HelpTopic Topic(const std::string& body) {
        Result<HelpFile> r = ParseHelp("ATLAS-HELP 1\n@topic t The Title\n" + body, "ATLAS-HELP 1");
        EXPECT_TRUE(r) << r.Error().ToString();
        return r ? r->Contents() : HelpTopic{};
    }
    static std::string Joined(const std::vector<HelpLine>& lines) {
        std::string out;
        for (const HelpLine& l : lines) out += l.text;
        return out;
    }
};

}  // namespace

TEST_F(HelpLayoutTest, AParagraphWrapsAtTheMarginWithEveryWordInOrder) {
    const std::string words =
        "Every country of Europe and every sea around it can be found on the map, and the "
        "details of each are a click away; a test asks for them one after another.";
    const int width = 200;
    HelpLayout layout = LayoutHelpTopic(Topic(words + "\n"), fonts, width);
    ASSERT_GE(layout.lines.size(), 4u);
    EXPECT_TRUE(layout.lines[0].title);
    std::vector<HelpLine> body(layout.lines.begin() + 1, layout.lines.end());
    int row = body[0].rect.top;
    for (size_t i = 0; i < body.size(); ++i) {
        SCOPED_TRACE(body[i].text);
        const Rect& r = body[i].rect;
        EXPECT_EQ(r.left, kMargin);  // one run a row: plain text joins up
        EXPECT_LE(r.right, width - kMargin);
        EXPECT_EQ(r.top, row + static_cast<int>(i) * fonts.body.Height());
        EXPECT_EQ(r.Width(), fonts.body.Extent(body[i].text).cx);
        EXPECT_NE(body[i].text.front(), ' ');  // the blank a row breaks at is dropped
    }
    // The words in their order; only the blanks at the breaks are gone.
    std::string shown = Joined(body), expected = words;
    EXPECT_EQ(shown.size() + body.size() - 1, expected.size());
    std::erase(shown, ' ');
    std::erase(expected, ' ');
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(layout.height, body.back().rect.bottom + 6 + 8);
}

TEST_F(HelpLayoutTest, ALinkIsOneRunWithItsTargetAndTheTextAroundItStaysPlain) {
    HelpLayout layout =
        LayoutHelpTopic(Topic("See [[t|the long title here]] and more.\n"), fonts, 400);
    ASSERT_EQ(layout.lines.size(), 4u);
    const HelpLine& before = layout.lines[1];
    const HelpLine& link = layout.lines[2];
    const HelpLine& after = layout.lines[3];
    EXPECT_EQ(before.text, "See ");
    EXPECT_EQ(link.text, "the long title here");
    EXPECT_EQ(link.target, "t");
    EXPECT_EQ(after.text, " and more.");
    EXPECT_TRUE(after.target.empty());
    EXPECT_EQ(link.rect.left, before.rect.right);
    EXPECT_EQ(after.rect.left, link.rect.right);
    EXPECT_EQ(link.rect.top, before.rect.top);
}

TEST_F(HelpLayoutTest, TitleHeadingBulletAndPreformattedLinesTakeTheirFontsAndPlaces) {
    HelpLayout layout = LayoutHelpTopic(Topic("## A Heading\n\n- an item\n\n| keep   this spacing, "
                                              "however long the line may be\n|\n| next\n"),
                                        fonts, 120);
    ASSERT_EQ(layout.lines.size(), 6u);
    const HelpLine& title = layout.lines[0];
    EXPECT_EQ(title.text, "The Title");
    EXPECT_TRUE(title.title && title.heading);
    EXPECT_EQ(&FontOf(title, fonts), &fonts.title);
    EXPECT_EQ(title.rect.top, 8);
    EXPECT_EQ(title.rect.Height(), fonts.title.Height());

    const HelpLine& heading = layout.lines[1];
    EXPECT_EQ(heading.text, "A Heading");
    EXPECT_TRUE(heading.heading && !heading.title);
    EXPECT_EQ(&FontOf(heading, fonts), &fonts.heading);
    EXPECT_EQ(heading.rect.top, title.rect.bottom + 6 + 4);

    // The bullet stands on the item's first row, the item's text indented beside it.
    const HelpLine& bullet = layout.lines[2];
    const HelpLine& item = layout.lines[3];
    EXPECT_EQ(bullet.text, "\u2022");
    EXPECT_EQ(bullet.rect.left, kMargin + 4);
    EXPECT_EQ(item.text, "an item");
    EXPECT_EQ(item.rect.left, kMargin + 18);
    EXPECT_EQ(item.rect.top, bullet.rect.top);
    EXPECT_EQ(&FontOf(item, fonts), &fonts.body);

    // Preformatted lines stand as written, however wide; an empty one takes its row.
    const HelpLine& pre = layout.lines[4];
    const HelpLine& next = layout.lines[5];
    EXPECT_EQ(pre.text, "keep   this spacing, however long the line may be");
    EXPECT_GT(pre.rect.right, 120);
    EXPECT_EQ(next.text, "next");
    EXPECT_EQ(next.rect.top, pre.rect.top + 2 * fonts.body.Height());
    EXPECT_EQ(next.rect.left, pre.rect.left);
}

// A word wider than the line is cut inside: each line holds as much of it as fits (one
// character at the least), the pieces in order on the rows below one another, and what follows
// goes on after the last piece.
TEST_F(HelpLayoutTest, AWordWiderThanTheLineIsCutInside) {
    struct Case {
        const char* what;
        std::string text;
        int width;
    } cases[] = {
        {"a word three lines wide between short ones", "a " + std::string(40, 'W') + " b", 100},
        {"the longest line a help file may have, in the viewer",
         std::string(HelpFile::kMaxLineBytes, 'm'), 560},
        {"a line narrower than one letter", "WWWWW", 2 * kMargin + 3},
        {"a link's long word", "see [[t|" + std::string(60, 'x') + "]] now", 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HelpLayout layout = LayoutHelpTopic(Topic(c.text + "\n"), fonts, c.width);
        std::vector<HelpLine> body;
        std::copy_if(layout.lines.begin(), layout.lines.end(), std::back_inserter(body),
                     [](const HelpLine& l) { return !l.title; });
        ASSERT_FALSE(body.empty());
        std::string shown = Joined(body), expected = c.text;
        std::erase(shown, ' ');
        std::erase(expected, ' ');
        if (expected.find("[[") != std::string::npos)
            expected = "see" + std::string(60, 'x') + "now";
        EXPECT_EQ(shown, expected);
        const int right = c.width - kMargin;
        for (size_t i = 0; i < body.size(); ++i) {
            SCOPED_TRACE(body[i].text);
            const Rect& r = body[i].rect;
            EXPECT_TRUE(r.right <= right || body[i].text.size() == 1);
            EXPECT_EQ(r.Width(), fonts.body.Extent(body[i].text).cx);
            if (i == 0) continue;
            const Rect& before = body[i - 1].rect;
            if (r.top == before.top) {
                EXPECT_EQ(r.left, before.right);  // a link after plain text on the same row
                continue;
            }
            EXPECT_EQ(r.top, before.top + fonts.body.Height());
            EXPECT_EQ(r.left, kMargin);
            // The row above was cut only where the next character would not have fitted.
            const std::string& above = body[i - 1].text;
            if (above.size() > 1 && above.back() != ' ' && body[i].text.front() != ' ') {
                EXPECT_GT(before.right + fonts.body.Extent(body[i].text.substr(0, 1)).cx, right);
            }
        }
    }
    // In the link, every piece goes to its topic.
    HelpLayout linked = LayoutHelpTopic(Topic("[[t|" + std::string(60, 'x') + "]]\n"), fonts, 120);
    ASSERT_GE(linked.lines.size(), 3u);
    for (size_t i = 1; i < linked.lines.size(); ++i) EXPECT_EQ(linked.lines[i].target, "t");
}

TEST_F(HelpLayoutTest, ANoticeWrapsLikeAParagraph) {
    HelpLayout layout =
        LayoutHelpNotice("The help file could not be read: it is a folder.", fonts, 150);
    ASSERT_GE(layout.lines.size(), 2u);
    for (const HelpLine& l : layout.lines) {
        EXPECT_FALSE(l.heading || l.title);
        EXPECT_EQ(l.rect.left, kMargin);
        EXPECT_LE(l.rect.right, 150 - kMargin);
    }
    EXPECT_EQ(layout.height, layout.lines.back().rect.bottom + 8);
}
