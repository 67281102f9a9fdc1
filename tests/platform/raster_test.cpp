// Device contexts: lines, pixels, rectangles, fills and copies with the original platform's
// edge rules, clipping, object selection, contexts on windows; and the picture comparison the
// other tests use.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/Geometry.h"
#include "platform/core/Window.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Look.h"
#include "tests/support/Files.h"
#include "tests/support/Harness.h"
#include "tests/support/Picture.h"
#include "tests/support/Png.h"
#include "tests/support/SurfaceTarget.h"

using namespace plat;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGrey = RGB(192, 192, 192);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// White unless asked otherwise.
struct SurfaceTarget : test::SurfaceTarget {
    SurfaceTarget(int w, int h, COLORREF fill = kWhite) : test::SurfaceTarget(w, h, fill) {}
};

// The pixels of `area` as text, one string per row: '.' white, '#' black, 'r' red, 'g' grey,
// 'b' blue, 's' the shadow grey, '?' anything else.
std::vector<std::string> Art(const Surface& s, const Rect& area) {
    static const std::map<uint32_t, char> names = {
        {PixelFromColor(kWhite), '.'}, {PixelFromColor(kBlack), '#'},
        {PixelFromColor(kRed), 'r'},   {PixelFromColor(kGrey), 'g'},
        {PixelFromColor(kBlue), 'b'},  {PixelFromColor(look::kShadow), 's'}};
    std::vector<std::string> rows;
    for (int y = area.top; y < area.bottom; ++y) {
        std::string row;
        for (int x = area.left; x < area.right; ++x) {
            auto it = names.find(s.Pixel(x, y));
            row += it == names.end() ? '?' : it->second;
        }
        rows.push_back(row);
    }
    return rows;
}

// Every pixel a distinct value, so a copy shows where each came from.
void Pattern(Surface& s) {
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x)
            s.SetPixel(x, y, static_cast<uint32_t>(y * 1000 + x + 1));
}

}  // namespace

// --- lines ---------------------------------------------------------------------------------

struct LineCase {
    const char* name;
    Point from, to;
    std::vector<std::string> art;  // the 6 x 6 square at (0, 0) afterwards
};

class LineRules : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineRules, PaintEverythingButTheEndPoint) {
    const LineCase& c = GetParam();
    SurfaceTarget t(6, 6);
    DC dc(t);
    dc.MoveTo(c.from.x, c.from.y);
    dc.LineTo(c.to.x, c.to.y);
    EXPECT_EQ(Art(t.surface, {0, 0, 6, 6}), c.art) << c.name;
    EXPECT_EQ(dc.CurrentPosition(), c.to);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LineRules,
    ::testing::Values(
        LineCase{
            "right", {1, 2}, {5, 2}, {"......", "......", ".####.", "......", "......", "......"}},
        LineCase{
            "left", {5, 2}, {1, 2}, {"......", "......", "..####", "......", "......", "......"}},
        LineCase{
            "down", {3, 0}, {3, 4}, {"...#..", "...#..", "...#..", "...#..", "......", "......"}},
        LineCase{
            "up", {3, 4}, {3, 0}, {"......", "...#..", "...#..", "...#..", "...#..", "......"}},
        LineCase{"one pixel",
                 {2, 2},
                 {3, 2},
                 {"......", "......", "..#...", "......", "......", "......"}},
        LineCase{"no length",
                 {2, 2},
                 {2, 2},
                 {"......", "......", "......", "......", "......", "......"}},
        LineCase{"diagonal",
                 {0, 0},
                 {5, 5},
                 {"#.....", ".#....", "..#...", "...#..", "....#.", "......"}},
        LineCase{"diagonal back",
                 {5, 5},
                 {0, 0},
                 {"......", ".#....", "..#...", "...#..", "....#.", ".....#"}},
        LineCase{"shallow",
                 {0, 0},
                 {4, 2},
                 {"##....", "..##..", "......", "......", "......", "......"}},
        LineCase{"shallow back",
                 {4, 2},
                 {0, 0},
                 {"......", ".##...", "...##.", "......", "......", "......"}},
        LineCase{
            "steep", {1, 0}, {3, 4}, {".#....", ".#....", "..#...", "..#...", "......", "......"}},
        LineCase{"off the surface",
                 {-3, 1},
                 {3, 1},
                 {"......", "###...", "......", "......", "......", "......"}}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

TEST(Lines, APolylinePaintsEachJointOnceAndLeavesTheLastPointOut) {
    SurfaceTarget t(6, 6);
    DC dc(t);
    dc.SelectPen(Pen::Solid(kRed));
    dc.MoveTo(1, 1);
    dc.LineTo(4, 1);
    dc.LineTo(4, 4);
    dc.LineTo(1, 4);
    EXPECT_EQ(
        Art(t.surface, {0, 0, 6, 6}),
        (std::vector<std::string>{"......", ".rrrr.", "....r.", "....r.", "..rrr.", "......"}));
}

TEST(Lines, TheNullPenDrawsNothingButStillMovesThePosition) {
    SurfaceTarget t(6, 6);
    DC dc(t);
    dc.SelectPen(Pen::Null());
    dc.MoveTo(0, 0);
    dc.LineTo(5, 0);
    EXPECT_EQ(Art(t.surface, {0, 0, 6, 1}), (std::vector<std::string>{"......"}));
    EXPECT_EQ(dc.CurrentPosition(), (Point{5, 0}));
}

// --- pixels, rectangles, fills -------------------------------------------------------------

// Both rectangle types give Offset one meaning: the rectangle itself moves. OffsetBy gives a
// moved copy.
template <class R>
void ExpectOffsetMovesInPlace() {
    R r{1, 2, 5, 7};
    R& same = r.Offset(10, -2);
    EXPECT_EQ(&same, &r);
    EXPECT_EQ(r, (R{11, 0, 15, 5}));
    const R fixed{1, 2, 5, 7};
    EXPECT_EQ(fixed.OffsetBy(-1, 3), (R{0, 5, 4, 10}));
    EXPECT_EQ(fixed, (R{1, 2, 5, 7}));
}

TEST(Rectangles, OffsetMovesTheRectangleItselfOffsetByMakesAMovedCopy) {
    ExpectOffsetMovesInPlace<Rect>();
    ExpectOffsetMovesInPlace<TRect>();
}

TEST(Pixels, SetAndGetGoThroughTheOriginAndStopAtTheClip) {
    SurfaceTarget t(10, 10);
    t.origin = {2, 3};
    t.clip = {2, 3, 6, 7};
    DC dc(t);
    EXPECT_EQ(dc.SetPixel(1, 1, RGB(1, 2, 3)), RGB(1, 2, 3));
    EXPECT_EQ(t.surface.Pixel(3, 4), 0x010203u);  // surfaces hold 0x00RRGGBB
    EXPECT_EQ(dc.GetPixel(1, 1), RGB(1, 2, 3));
    EXPECT_EQ(dc.SetPixel(4, 0, kRed), CLR_INVALID);  // surface (6, 3): outside the clip
    EXPECT_EQ(t.surface.Pixel(6, 3), PixelFromColor(kWhite));
    EXPECT_EQ(dc.GetPixel(-1, 0), CLR_INVALID);
    EXPECT_EQ(dc.GetPixel(0, 0), kWhite);
}

struct RectCase {
    const char* name;
    Pen pen;
    Brush brush;
    Rect r;                        // passed as (left, top, right, bottom), corners possibly swapped
    std::vector<std::string> art;  // the 7 x 6 square at (0, 0); the surface starts grey
};

class RectangleRules : public ::testing::TestWithParam<RectCase> {};

TEST_P(RectangleRules, FrameWithThePenFillWithTheBrushLeaveRightAndBottomOut) {
    const RectCase& c = GetParam();
    SurfaceTarget t(7, 6, kGrey);
    DC dc(t);
    dc.SelectPen(c.pen);
    dc.SelectBrush(c.brush);
    dc.Rectangle(c.r.left, c.r.top, c.r.right, c.r.bottom);
    EXPECT_EQ(Art(t.surface, {0, 0, 7, 6}), c.art) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Rectangles, RectangleRules,
    ::testing::Values(RectCase{"defaults",
                               Pen(),
                               Brush(),
                               {1, 1, 6, 5},
                               {"ggggggg", "g#####g", "g#...#g", "g#...#g", "g#####g", "ggggggg"}},
                      RectCase{"coloured",
                               Pen::Solid(kRed),
                               Brush::Solid(kBlue),
                               {0, 0, 4, 4},
                               {"rrrrggg", "rbbrggg", "rbbrggg", "rrrrggg", "ggggggg", "ggggggg"}},
                      RectCase{"swapped corners",
                               Pen(),
                               Brush(),
                               {6, 5, 1, 1},
                               {"ggggggg", "g#####g", "g#...#g", "g#...#g", "g#####g", "ggggggg"}},
                      RectCase{"hollow brush",
                               Pen(),
                               Brush::Null(),
                               {1, 1, 6, 5},
                               {"ggggggg", "g#####g", "g#ggg#g", "g#ggg#g", "g#####g", "ggggggg"}},
                      RectCase{"null pen fills one less",
                               Pen::Null(),
                               Brush::Solid(kBlue),
                               {1, 1, 6, 5},
                               {"ggggggg", "gbbbbgg", "gbbbbgg", "gbbbbgg", "ggggggg", "ggggggg"}},
                      RectCase{"two by two is all frame",
                               Pen(),
                               Brush(),
                               {2, 2, 4, 4},
                               {"ggggggg", "ggggggg", "gg##ggg", "gg##ggg", "ggggggg", "ggggggg"}},
                      RectCase{"one wide",
                               Pen(),
                               Brush(),
                               {2, 1, 3, 5},
                               {"ggggggg", "gg#gggg", "gg#gggg", "gg#gggg", "gg#gggg", "ggggggg"}},
                      RectCase{"empty",
                               Pen(),
                               Brush(),
                               {2, 2, 2, 5},
                               {"ggggggg", "ggggggg", "ggggggg", "ggggggg", "ggggggg", "ggggggg"}},
                      RectCase{"wide pen grows inwards",
                               Pen::Solid(kRed, 2),
                               Brush(),
                               {0, 0, 6, 6},
                               {"rrrrrrg", "rrrrrrg", "rr..rrg", "rr..rrg", "rrrrrrg", "rrrrrrg"}},
                      RectCase{"partly off the surface",
                               Pen(),
                               Brush(),
                               {-2, -2, 3, 3},
                               {"..#gggg", "..#gggg", "###gggg", "ggggggg", "ggggggg", "ggggggg"}}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

TEST(Fills, FillRectCoversLeftToRightMinusOneAndIgnoresThePen) {
    SurfaceTarget t(5, 4, kGrey);
    DC dc(t);
    dc.SelectPen(Pen::Solid(kRed));
    dc.FillRect({1, 1, 4, 3}, Brush::Solid(kBlue));
    dc.FillRect({0, 0, 5, 4}, Brush::Null());
    dc.FillRect({3, 3, 1, 1}, Brush::Solid(kRed));  // inverted: nothing
    EXPECT_EQ(Art(t.surface, {0, 0, 5, 4}),
              (std::vector<std::string>{"ggggg", "gbbbg", "gbbbg", "ggggg"}));
}

// The edges every control draws: which side takes which colour, and who owns the corners.
TEST(Edges, TheBottomRightColourTakesTheTwoOddCornersPressedAndFramesTakeWholeSides) {
    struct Case {
        const char* name;
        void (*draw)(DC&, const Rect&);
        std::vector<std::string> art;  // a 5 x 4 rectangle on red
    } cases[] = {
        {"raised",
         [](DC& dc, const Rect& r) { DrawRaised(dc, r); },
         {"....s", ".rrrs", ".rrrs", "sssss"}},
        {"sunken",
         [](DC& dc, const Rect& r) { DrawSunken(dc, r); },
         {"ssss.", "srrr.", "srrr.", "....."}},
        {"sunken field",
         [](DC& dc, const Rect& r) { DrawSunkenField(dc, r); },
         {"ssss.", "s##..", "s....", "....."}},
        {"pressed",
         [](DC& dc, const Rect& r) { DrawPressed(dc, r); },
         {"sssss", "srrrr", "srrrr", "srrrr"}},
        {"frame",
         [](DC& dc, const Rect& r) { DrawFrame(dc, r, kBlack); },
         {"#####", "#rrr#", "#rrr#", "#####"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SurfaceTarget t(7, 6, kRed);
        DC dc(t);
        Pen pen = dc.CurrentPen();
        c.draw(dc, {1, 1, 6, 5});
        EXPECT_EQ(Art(t.surface, {1, 1, 6, 5}), c.art);
        EXPECT_EQ(Art(t.surface, {0, 0, 7, 1}), std::vector<std::string>{"rrrrrrr"});
        EXPECT_EQ(dc.CurrentPen(), pen);
    }
}

TEST(Clipping, EveryOperationStaysInsideTheClipRectangle) {
    SurfaceTarget t(12, 8, kGrey);
    t.origin = {3, 2};
    t.clip = {3, 2, 9, 6};
    DC dc(t);
    dc.TextOut(-4, -4, "Clipped text");
    dc.Rectangle(-5, -5, 20, 20);
    dc.MoveTo(-3, 1);
    dc.LineTo(20, 1);
    dc.MoveTo(-3, -3);
    dc.LineTo(10, 10);
    dc.FillRect({-10, 2, 30, 3}, Brush::Solid(kBlue));
    MemoryDC mem(dc);
    Bitmap b(20, 20, kRed);
    mem.SelectBitmap(b);
    dc.BitBlt(-10, 3, 40, 1, mem, 0, 0);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 12; ++x)
            if (!t.clip.Contains({x, y})) {
                EXPECT_EQ(t.surface.Pixel(x, y), PixelFromColor(kGrey)) << x << "," << y;
            }
    // and inside, each reached the clip's edge
    EXPECT_EQ(ColorFromPixel(t.surface.Pixel(3, 4)), kBlue);
    EXPECT_EQ(ColorFromPixel(t.surface.Pixel(8, 4)), kBlue);
    EXPECT_EQ(ColorFromPixel(t.surface.Pixel(3, 5)), kRed);
    EXPECT_EQ(ColorFromPixel(t.surface.Pixel(8, 5)), kRed);
    EXPECT_EQ(ColorFromPixel(t.surface.Pixel(8, 3)), kBlack);
}

// --- copies --------------------------------------------------------------------------------

struct CopyCase {
    const char* name;
    int x, y, w, h, sx, sy;
};

class OverlappingCopies : public ::testing::TestWithParam<CopyCase> {};

TEST_P(OverlappingCopies, OnOneSurfaceReadEverySourcePixelBeforeOverwritingIt) {
    const CopyCase& c = GetParam();
    SurfaceTarget t(16, 12);
    Pattern(t.surface);
    Surface before = t.surface;
    DC dc(t);
    dc.BitBlt(c.x, c.y, c.w, c.h, dc, c.sx, c.sy);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x) {
            bool inside = x >= c.x && x < c.x + c.w && y >= c.y && y < c.y + c.h;
            uint32_t want =
                inside ? before.Pixel(x - c.x + c.sx, y - c.y + c.sy) : before.Pixel(x, y);
            ASSERT_EQ(t.surface.Pixel(x, y), want) << c.name << " at " << x << "," << y;
        }
}

INSTANTIATE_TEST_SUITE_P(
    Copies, OverlappingCopies,
    ::testing::Values(CopyCase{"down_right", 3, 2, 10, 8, 1, 1},
                      CopyCase{"up_left", 1, 1, 10, 8, 3, 2}, CopyCase{"right", 4, 1, 10, 9, 1, 1},
                      CopyCase{"left", 1, 1, 10, 9, 4, 1}, CopyCase{"down", 2, 3, 9, 8, 2, 1},
                      CopyCase{"up", 2, 1, 9, 8, 2, 3}, CopyCase{"onto_itself", 2, 2, 8, 8, 2, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Copies, FromAMemoryContextOnlyWhatTheBitmapHasIsCopied) {
    SurfaceTarget t(10, 6, kGrey);
    DC dc(t);
    MemoryDC mem(dc);
    Bitmap b(3, 2, kRed);
    b.Pixels().SetPixel(0, 0, PixelFromColor(kBlue));
    mem.SelectBitmap(b);
    // A copy asking for more than the bitmap holds, starting left of it.
    dc.BitBlt(2, 1, 6, 4, mem, -1, 0);
    EXPECT_EQ(Art(t.surface, {0, 0, 10, 6}),
              (std::vector<std::string>{"gggggggggg", "gggbrrgggg", "gggrrrgggg", "gggggggggg",
                                        "gggggggggg", "gggggggggg"}));
    // Into the bitmap: a memory context draws on what is selected, and copies of the bitmap
    // share its pixels.
    mem.SetPixel(2, 1, kBlack);
    EXPECT_EQ(b.Pixels().Pixel(2, 1), PixelFromColor(kBlack));
    dc.BitBlt(0, 0, 3, 2, mem, 0, 0);
    EXPECT_EQ(dc.GetPixel(2, 1), kBlack);
    dc.BitBlt(0, 4, 0, 2, mem, 0, 0);  // no width: nothing
    EXPECT_EQ(dc.GetPixel(0, 4), kGrey);
}

TEST(Copies, NegativeDestinationsAreClippedAndTheRestLandsInPlace) {
    SurfaceTarget t(6, 4, kGrey);
    DC dc(t);
    MemoryDC mem(dc);
    Bitmap b(4, 4, kWhite);
    b.Pixels().SetPixel(3, 3, PixelFromColor(kBlue));
    mem.SelectBitmap(b);
    dc.BitBlt(-2, -2, 4, 4, mem, 0, 0);
    EXPECT_EQ(Art(t.surface, {0, 0, 6, 4}),
              (std::vector<std::string>{"..gggg", ".bgggg", "gggggg", "gggggg"}));
}

// --- selection -----------------------------------------------------------------------------

TEST(Selection, EachSelectReturnsWhatWasSelectedBefore) {
    SurfaceTarget t(4, 4);
    DC dc(t);
    EXPECT_EQ(dc.SelectPen(Pen::Solid(kRed)), Pen());
    EXPECT_EQ(dc.SelectPen(Pen::Solid(kBlue)), Pen::Solid(kRed));
    EXPECT_EQ(dc.SelectBrush(Brush::Solid(kGrey)), Brush());
    EXPECT_EQ(dc.SelectBrush(Brush::Null()), Brush::Solid(kGrey));
    EXPECT_EQ(dc.SelectFont(Font(11)), Font());
    EXPECT_EQ(dc.SelectFont(Font(14, true)), Font(11));
    // Putting back what a select returned undoes it.
    Pen old = dc.SelectPen(Pen::Solid(kGrey));
    dc.SelectPen(old);
    EXPECT_EQ(dc.CurrentPen(), Pen::Solid(kBlue));
    MemoryDC mem;
    Bitmap a(2, 2), b(3, 3);
    Bitmap first = mem.SelectBitmap(a);
    EXPECT_EQ(first.Width(), 1);
    EXPECT_EQ(mem.SelectBitmap(b), a);
    EXPECT_EQ(mem.SelectBitmap(first), b);
}

TEST(Selection, RestoreObjectsPutsBackTheObjectsTheContextWasMadeWith) {
    SurfaceTarget t(6, 5, kGrey);
    DC dc(t);
    dc.SelectPen(Pen::Solid(kRed));
    dc.SelectPen(Pen::Solid(kBlue));
    dc.SelectBrush(Brush::Null());
    dc.SelectFont(Font(20, true, true));
    dc.RestoreObjects();
    EXPECT_EQ(dc.CurrentFont(), Font());
    dc.Rectangle(0, 0, 5, 4);
    EXPECT_EQ(Art(t.surface, {0, 0, 6, 5}),
              (std::vector<std::string>{"#####g", "#...#g", "#...#g", "#####g", "gggggg"}));

    MemoryDC mem(dc);
    Bitmap b(4, 4, kWhite);
    mem.SelectBitmap(b);
    mem.RestoreObjects();
    mem.SetPixel(0, 0, kRed);  // on the context's own 1 x 1 bitmap now
    EXPECT_EQ(b.Pixels().Pixel(0, 0), PixelFromColor(kWhite));
    EXPECT_EQ(mem.GetPixel(0, 0), kRed);
}

TEST(Selection, SettingsReturnTheirPreviousValuesFromTheDefaults) {
    SurfaceTarget t(4, 4);
    DC dc(t);
    EXPECT_EQ(dc.SetTextColor(kRed), kBlack);
    EXPECT_EQ(dc.SetBkColor(kGrey), kWhite);
    EXPECT_EQ(dc.SetBkMode(TRANSPARENT), OPAQUE);
    EXPECT_EQ(dc.SetBkMode(99), TRANSPARENT);  // not a mode: ignored
    EXPECT_EQ(dc.GetBkMode(), TRANSPARENT);
    EXPECT_EQ(dc.SetTextAlign(TA_RIGHT | TA_BOTTOM), unsigned{TA_LEFT | TA_TOP});
    EXPECT_EQ(dc.GetTextAlign(), unsigned{10});
    EXPECT_EQ(dc.MoveTo(3, 2), (Point{0, 0}));
}

// --- contexts on windows -------------------------------------------------------------------

class WindowContexts : public ::testing::Test {
  protected:
    test::NullHandler handler;
    test::Harness h;
    std::unique_ptr<Window> main;
    std::unique_ptr<Window> child;
    std::unique_ptr<Window> sibling;
    void SetUp() override {
        main = test::ShownMainWindow(handler, 200, 140);
        child = std::make_unique<Window>(&handler, main.get(), Rect{40, 30, 100, 70}, WS_VISIBLE);
        sibling =
            std::make_unique<Window>(&handler, main.get(), Rect{100, 30, 140, 70}, WS_VISIBLE);
        TheWindowManager().PumpWaitingMessages();
        main->OwnSurface()->Fill(main->OwnSurface()->Bounds(), PixelFromColor(kGrey));
    }
    Surface& Screen() { return *main->OwnSurface(); }
};

TEST_F(WindowContexts, AChildContextDrawsInItsOwnRectangleOfTheSharedSurface) {
    DC dc(*child);
    dc.SelectBrush(Brush::Solid(kBlue));
    dc.Rectangle(-10, -10, 500, 500);
    dc.MoveTo(-50, 5);
    dc.LineTo(500, 5);
    for (int y = 0; y < Screen().Height(); ++y)
        for (int x = 0; x < Screen().Width(); ++x) {
            bool in = x >= 40 && x < 100 && y >= 30 && y < 70;
            if (in) {
                ASSERT_NE(Screen().Pixel(x, y), PixelFromColor(kGrey)) << x << "," << y;
            } else {
                ASSERT_EQ(Screen().Pixel(x, y), PixelFromColor(kGrey)) << x << "," << y;
            }
        }
    EXPECT_EQ(ColorFromPixel(Screen().Pixel(40, 35)), kBlack);  // logical (0, 5): the line
    EXPECT_EQ(ColorFromPixel(Screen().Pixel(99, 69)), kBlue);   // the frame lies off the child
    dc.SetPixel(0, 0, kRed);
    EXPECT_EQ(ColorFromPixel(Screen().Pixel(40, 30)), kRed);
}

TEST_F(WindowContexts, AClientContextDrawsOutsideAnyPaintAndFollowsItsWindow) {
    DC dc(*child);  // made once, used for the whole run
    ASSERT_FALSE(child->NeedsPaint());
    dc.SetPixel(1, 1, kRed);
    EXPECT_EQ(ColorFromPixel(Screen().Pixel(41, 31)), kRed);
    child->Move({10, 80, 70, 120});
    TheWindowManager().PumpWaitingMessages();
    dc.SetPixel(1, 1, kBlue);
    EXPECT_EQ(ColorFromPixel(Screen().Pixel(11, 81)), kBlue);
    // A copy within the window on the shared surface goes through the same context.
    dc.BitBlt(5, 5, 1, 1, dc, 1, 1);
    EXPECT_EQ(ColorFromPixel(Screen().Pixel(15, 85)), kBlue);
}

TEST_F(WindowContexts, AClippedClientCanvasNarrowsTheContextFurther) {
    struct Part : DrawTarget {
        Window* w;
        Canvas GetCanvas() override { return w->ClientCanvas({10, 10, 20, 20}); }
    } part;
    part.w = child.get();
    DC dc(part);
    dc.FillRect({0, 0, 60, 40}, Brush::Solid(kRed));
    EXPECT_EQ(ColorFromPixel(Screen().Pixel(50, 40)), kRed);
    EXPECT_EQ(ColorFromPixel(Screen().Pixel(59, 49)), kRed);
    EXPECT_EQ(ColorFromPixel(Screen().Pixel(60, 49)), kGrey);
    EXPECT_EQ(ColorFromPixel(Screen().Pixel(49, 40)), kGrey);
}

// --- picture comparison and the PNG reader ---------------------------------------------------

class Pictures : public ::testing::Test {
  protected:
    test::TempDir scratch;
    const std::filesystem::path& dir = scratch.Path();
    test::ScopedEnv env;
    void SetUp() override {
        ASSERT_FALSE(dir.empty());
        std::filesystem::create_directories(dir / "tests" / "golden");
        env.Set("TARNWICK_SOURCE_DIR", dir.string().c_str());
        env.Set("TARNWICK_REBASELINE", nullptr);
    }
    static Surface Sample() {
        Surface s(300, 260);  // more than one stored block
        Pattern(s);
        return s;
    }
};

TEST_F(Pictures, ReadingBackWhatTheWriterWroteGivesTheSamePixels) {
    std::string path = (dir / "a.png").string();
    ASSERT_TRUE(test::WritePng(path, Sample()));
    std::string error;
    auto back = test::ReadPng(path, &error);
    ASSERT_TRUE(back) << error;
    Surface want = Sample();
    ASSERT_EQ(back->Width(), 300);
    ASSERT_EQ(back->Height(), 260);
    for (int y = 0; y < 260; ++y)
        for (int x = 0; x < 300; ++x) ASSERT_EQ(back->Pixel(x, y), want.Pixel(x, y) & 0xFFFFFF);
}

TEST_F(Pictures, DamagedFilesAreRefusedWithAReason) {
    std::string good = (dir / "good.png").string();
    ASSERT_TRUE(test::WritePng(good, Sample()));
    std::ifstream in(good, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    struct Damage {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    std::string flipped = bytes;
    flipped[40] = static_cast<char>(flipped[40] ^ 1);
    std::vector<Damage> cases = {
        {"empty", "", "not a PNG"},
        {"text", "hello, this is no picture", "not a PNG"},
        {"truncated", bytes.substr(0, bytes.size() / 2), "longer than the file"},
        {"flipped bit", flipped, "CRC"},
        {"no end", bytes.substr(0, bytes.size() - 12), "ends inside a chunk"}};
    for (const Damage& d : cases) {
        std::string path = (dir / (std::string(d.name) + ".png")).string();
        std::ofstream(path, std::ios::binary) << d.bytes;
        std::string error;
        EXPECT_FALSE(test::ReadPng(path, &error)) << d.name;
        EXPECT_NE(error.find(d.reason), std::string::npos) << d.name << ": " << error;
    }
    std::string error;
    EXPECT_FALSE(test::ReadPng((dir / "missing.png").string(), &error));
    EXPECT_NE(error.find("cannot be opened"), std::string::npos) << error;
}

TEST_F(Pictures, ADifferenceIsCountedLocatedAndTheActualPictureWrittenBeside) {
    Surface s = Sample();
    test::SetEnv("TARNWICK_REBASELINE", "1");
    ASSERT_TRUE(test::PictureMatches(s, "tw_selftest"));
    test::UnsetEnv("TARNWICK_REBASELINE");
    ASSERT_TRUE(std::filesystem::exists(dir / "tests" / "golden" / "tw_selftest.png"));
    EXPECT_TRUE(test::PictureMatches(s, "tw_selftest"));

    s.SetPixel(7, 5, 0x123456);
    s.SetPixel(2, 9, 0x654321);
    std::filesystem::remove(test::ActualPath("tw_selftest"));
    ::testing::AssertionResult r = test::PictureMatches(s, "tw_selftest");
    EXPECT_FALSE(r);
    std::string msg = r.message();
    EXPECT_NE(msg.find("2 pixels differ"), std::string::npos) << msg;
    EXPECT_NE(msg.find("first at (7, 5): 0x123456"), std::string::npos) << msg;
    auto written = test::ReadPng(test::ActualPath("tw_selftest"));
    ASSERT_TRUE(written) << msg;
    EXPECT_EQ(written->Pixel(2, 9), 0x654321u);
    std::filesystem::remove(test::ActualPath("tw_selftest"));

    ::testing::AssertionResult missing = test::PictureMatches(s, "tw_no_such_picture");
    EXPECT_FALSE(missing);
    EXPECT_NE(std::string(missing.message()).find("scripts/rebaseline"), std::string::npos);
    std::filesystem::remove(test::ActualPath("tw_no_such_picture"));
}
