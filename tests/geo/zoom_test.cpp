// The packed zoom pictures: header parsing, the bit stream, where every decoded pixel lands,
// the shipped pictures (42 of 1993, 44 of 2026), and what a broken resource does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "context/MapContext.h"
#include "context/TestDisplay.h"
#include "framework/Gdi.h"
#include "framework/Module.h"
#include "geo/ZoomPicture.h"
#include "platform/resource/Resources.h"
#include "tests/support/MapTest.h"

namespace {

constexpr plat::COLORREF kBlack = plat::RGB(0, 0, 0);
constexpr plat::COLORREF kGrey = plat::RGB(192, 192, 192);
constexpr plat::COLORREF kGreen = plat::RGB(0, 128, 0);
// What the test surfaces hold before a drawing: no colour a picture uses.
constexpr plat::COLORREF kUntouched = plat::RGB(1, 2, 3);

std::string Header(int width, int height, int total) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%03d%03d%04d", width, height, total);
    return buf;
}

// A resource of a header and packed bytes, with `tail` zero bytes after them (the stored size
// of a resource rounds up).
std::vector<uint8_t> Resource(const std::string& header, const std::vector<uint8_t>& packed,
                              size_t tail = 16) {
    std::vector<uint8_t> bytes(header.begin(), header.end());
    bytes.insert(bytes.end(), packed.begin(), packed.end());
    bytes.resize(bytes.size() + tail, 0);
    return bytes;
}

// Packed bytes from a string of bits, most significant first; spaces only for the eye.
std::vector<uint8_t> Bits(const std::string& bits) {
    std::vector<uint8_t> bytes;
    int n = 0;
    for (char b : bits) {
        if (b == ' ') continue;
        if (n % 8 == 0) bytes.push_back(0);
        if (b == '1') bytes.back() |= static_cast<uint8_t>(0x80 >> (n % 8));
        ++n;
    }
    EXPECT_EQ(n % 8, 0) << "a stream ends on a byte: its last bits are read as codes";
    return bytes;
}

std::vector<uint8_t> Picture(int width, int height, const std::vector<uint8_t>& packed,
                             size_t tail = 16) {
    return Resource(Header(width, height, static_cast<int>(10 + packed.size())), packed, tail);
}

// A module over a table of fixture resources, all of type RCDATA. Each resource's bytes are
// followed by a guard byte of all ones that is not part of it, so that a read past the end of a
// resource shows in what is drawn.
class FixtureModule {
  public:
    void Add(std::string name, const std::vector<uint8_t>& bytes) {
        names_.push_back(std::make_unique<std::string>(std::move(name)));
        blobs_.push_back(std::make_unique<uint8_t[]>(bytes.size() + 1));
        std::copy(bytes.begin(), bytes.end(), blobs_.back().get());
        blobs_.back()[bytes.size()] = 0xFF;
        entries_.push_back({"RCDATA", *names_.back(), blobs_.back().get(), bytes.size()});
        platform_ = std::make_unique<plat::Module>(entries_);
        module_ = std::make_unique<TModule>(*platform_);
    }
    const TModule* Get() const { return module_.get(); }

  private:
    std::vector<std::unique_ptr<std::string>> names_;
    std::vector<std::unique_ptr<uint8_t[]>> blobs_;
    std::vector<plat::ResourceEntry> entries_;
    std::unique_ptr<plat::Module> platform_;
    std::unique_ptr<TModule> module_;
};

// A bitmap in a memory context, every pixel kUntouched.
struct Canvas {
    Canvas(int w, int h) : bitmap(w, h) {
        Clear();
        dc.SelectObject(bitmap);
    }
    void Clear() {
        plat::Surface& s = bitmap.Platform().Pixels();
        s.Fill(s.Bounds(), plat::PixelFromColor(kUntouched));
    }
    plat::COLORREF At(int x, int y) const {
        return plat::ColorFromPixel(bitmap.Surface().Pixel(x, y));
    }
    const plat::Surface& Pixels() const { return bitmap.Surface(); }

    TBitmap bitmap;
    TMemoryDC dc;
};

// A horizontal stretch of expected colour: columns [from, to) of the row `up` rows above the
// picture's bottom row.
struct Segment {
    int up, from, to;
    plat::COLORREF colour;
    int rows = 1;  // the same stretch on this many rows, going up
};

std::string Name(plat::COLORREF c) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "RGB(%d,%d,%d)", plat::GetRValue(c), plat::GetGValue(c),
                  plat::GetBValue(c));
    return buf;
}

// Every pixel of the canvas is what the segments say, and untouched elsewhere; reports the
// first few that differ.
void ExpectExactly(const Canvas& canvas, int x, int y, int height,
                   const std::vector<Segment>& segments) {
    const plat::Surface& s = canvas.Pixels();
    std::vector<plat::COLORREF> expected(static_cast<size_t>(s.Width()) * s.Height(), kUntouched);
    for (const Segment& seg : segments)
        for (int r = 0; r < seg.rows; ++r)
            for (int c = seg.from; c < seg.to; ++c) {
                int px = x + c, py = y + height - seg.up - r;
                ASSERT_TRUE(px >= 0 && px < s.Width() && py >= 0 && py < s.Height())
                    << "segment off the canvas";
                expected[static_cast<size_t>(py) * s.Width() + px] = seg.colour;
            }
    int wrong = 0;
    for (int py = 0; py < s.Height(); ++py)
        for (int px = 0; px < s.Width(); ++px) {
            plat::COLORREF want = expected[static_cast<size_t>(py) * s.Width() + px];
            plat::COLORREF got = canvas.At(px, py);
            if (got != want && ++wrong <= 5)
                ADD_FAILURE() << "pixel (" << px << ", " << py << ") is " << Name(got)
                              << ", expected " << Name(want);
        }
    EXPECT_EQ(wrong, 0) << "pixels that differ";
}

}  // namespace

TEST(ZoomPicture, HeaderGivesWidthHeightAndPackedLength) {
    FixtureModule m;
    m.Add("BITMAP_ALBANIA", Resource("2103501439", std::vector<uint8_t>(1429, 0x55)));
    cBitmap picture(m.Get(), "BITMAP_ALBANIA");
    EXPECT_EQ(picture.Handle, nullptr);  // construction loads nothing
    EXPECT_EQ(picture.Width(), 210);     // the first use loads
    ASSERT_NE(picture.Handle, nullptr);
    EXPECT_EQ(picture.Height(), 350);
    EXPECT_EQ(picture.Length, 1429);
    EXPECT_EQ(picture.Data, picture.Handle + 10);
    EXPECT_EQ(picture.Data[0], 0x55);
}

TEST(ZoomPicture, StreamLandsBottomRowFirstAndRunsCarryAcrossRows) {
    struct Case {
        const char* what;
        int width, height;
        std::vector<uint8_t> packed;
        std::vector<Segment> expected;
    };
    const std::vector<Case> cases = {
        {"Andorra's first bytes: two runs of 255 light grey",
         350,
         330,
         {0xDF, 0xFD, 0xFF},
         {{0, 0, 255, kGrey}, {0, 255, 350, kGrey}, {1, 0, 160, kGrey}}},
        {"a run that ends at the row's end: the next pixel starts the row above",
         10,
         3,
         Bits("11 00 00001010  10 01"),  // black run of 10, a green and a grey pixel
         {{0, 0, 10, kBlack}, {1, 0, 1, kGreen}, {1, 1, 2, kGrey}}},
        {"a run after a run that ended at the row's end starts the row above",
         10,
         3,
         Bits("11 00 00001010  11 01 00000101"),  // black 10, grey 5: the full row takes none
         {{0, 0, 10, kBlack}, {1, 0, 5, kGrey}}},
        {"a run of 255 from 10 before the end of a 164-pixel row covers two more rows",
         164,
         4,
         Bits(
             "11 10 10011010  11 01 11111111  00 10 10 00"),  // green 154, grey 255, pixels 0 2 2 0
         {{0, 0, 154, kGreen},
          {0, 154, 164, kGrey},
          {1, 0, 164, kGrey},
          {2, 0, 81, kGrey},
          {2, 81, 82, kBlack},
          {2, 82, 84, kGreen},
          {2, 84, 85, kBlack}}},
        {"a run of colour code 3 is green; single codes 0 1 2",
         20,
         2,
         Bits("11 11 00000011  01 00 01 10  10 00"),
         {{0, 0, 3, kGreen},
          {0, 3, 4, kGrey},
          {0, 4, 5, kBlack},
          {0, 5, 6, kGrey},
          {0, 6, 8, kGreen},
          {0, 8, 9, kBlack}}},
        {"a run of 0 draws nothing and leaves the column",
         20,
         2,
         Bits("11 01 00000000  00 10"),
         {{0, 0, 1, kBlack}, {0, 1, 2, kGreen}}},
        {"a one-pixel-wide picture: a run is a column",
         1,
         5,
         Bits("11 10 00000011  10 01"),
         {{0, 0, 1, kGreen},
          {1, 0, 1, kGreen},
          {2, 0, 1, kGreen},
          {3, 0, 1, kGreen},
          {4, 0, 1, kGrey}}},
        {"runs longer than a row: every row in between is full",
         7,
         40,
         // grey 255 = 36 rows and 3, green 1, pixels 0 2 1, then one that closes the row
         Bits("11 01 11111111  11 10 00000001  00 10 01 00"),
         {{0, 0, 7, kGrey, 36},
          {36, 0, 3, kGrey},
          {36, 3, 4, kGreen},
          {36, 4, 5, kBlack},
          {36, 5, 6, kGreen},
          {36, 6, 7, kGrey},
          {37, 0, 1, kBlack}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FixtureModule m;
        m.Add("BITMAP_TEST", Picture(c.width, c.height, c.packed));
        cBitmap picture(m.Get(), "BITMAP_TEST");
        const int x = 6, y = 4;  // anywhere but the origin, so that a lost offset shows
        Canvas canvas(c.width + 12, c.height + 10);
        picture.Draw(canvas.dc, x, y);
        ExpectExactly(canvas, x, y, c.height, c.expected);
    }
}

TEST(ZoomPicture, CountStraddlingTheLastByteTakesZerosAfterIt) {
    struct Case {
        int offset;
        std::vector<uint8_t> packed;
        std::vector<Segment> expected;
    };
    const std::vector<Case> cases = {
        // the last byte holds the colour and the count's high 6 bits: 11111100 = 252
        {2, Bits("00 00 00 11  01 111111"), {{0, 0, 3, kBlack}, {0, 3, 255, kGrey}}},
        // the count's high 4 bits: 11110000 = 240
        {4, Bits("10 10 10 10  11 01 1111"), {{0, 0, 4, kGreen}, {0, 4, 244, kGrey}}},
        // the count's high 2 bits: 11000000 = 192
        {6, Bits("01 11 10 11"), {{0, 0, 1, kGrey}, {0, 1, 193, kGreen}}},
    };
    // With the resource's zero tail, and with none at all: the byte after the resource is
    // never read and counts as zero.
    for (size_t tail : {size_t{16}, size_t{0}}) {
        for (const Case& c : cases) {
            SCOPED_TRACE("offset " + std::to_string(c.offset) + ", tail " + std::to_string(tail));
            FixtureModule m;
            m.Add("BITMAP_TEST", Picture(300, 2, c.packed, tail));
            cBitmap picture(m.Get(), "BITMAP_TEST");
            Canvas canvas(304, 6);
            picture.Draw(canvas.dc, 2, 1);
            ExpectExactly(canvas, 2, 1, 2, c.expected);
        }
    }
}

TEST(ZoomPicture, DrawingLeavesTheContextsPenAndKeepsNoState) {
    FixtureModule m;
    m.Add("BITMAP_TEST", Picture(164, 4, Bits("11 10 10011010  11 01 11111111  00 10 10 00")));
    cBitmap picture(m.Get(), "BITMAP_TEST");
    Canvas once(180, 10), twice(180, 10);
    TPen red(plat::RGB(255, 0, 0));
    twice.dc.SelectObject(red);
    picture.Draw(once.dc, 3, 2);
    picture.Draw(twice.dc, 3, 2);
    EXPECT_EQ(twice.dc.Platform().CurrentPen().Colour(), plat::RGB(255, 0, 0));
    twice.Clear();
    picture.Draw(twice.dc, 3, 2);  // a second drawing starts the stream afresh
    for (int py = 0; py < 10; ++py)
        for (int px = 0; px < 180; ++px)
            ASSERT_EQ(once.At(px, py), twice.At(px, py)) << px << ", " << py;
}

TEST(ZoomPicture, BrokenResourcesGiveAnEmptyPicture) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    const std::vector<uint8_t> packed = {0xDF, 0xFD, 0xFF};
    const std::vector<Case> cases = {
        {"header not digits", Resource("35O3300013", packed)},
        {"header with a space", Resource(" 50330 013", packed)},
        {"width 0", Resource("0003300013", packed)},
        {"height 0", Resource("3500000013", packed)},
        {"length below the header's own", Resource("3503300009", packed)},
        {"length past the resource", Resource("3503309999", packed)},
        {"length one past the resource", Resource("3503300014", packed, 0)},
        {"shorter than a header", Resource("35033", {})},
        {"empty", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FixtureModule m;
        m.Add("BITMAP_TEST", c.bytes);
        cBitmap picture(m.Get(), "BITMAP_TEST");
        EXPECT_EQ(picture.Width(), 0);
        Canvas canvas(360, 340);
        picture.Draw(canvas.dc, 2, 2);
        ExpectExactly(canvas, 2, 2, 330, {});
    }
    {
        SCOPED_TRACE("missing resource");
        FixtureModule m;
        m.Add("BITMAP_OTHER", Picture(350, 330, packed));
        cBitmap picture(m.Get(), "BITMAP_TEST");
        EXPECT_EQ(picture.Width(), 0);
        Canvas canvas(360, 340);
        picture.Draw(canvas.dc, 2, 2);
        ExpectExactly(canvas, 2, 2, 330, {});
    }
    {
        SCOPED_TRACE("no module");
        cBitmap picture(nullptr, "BITMAP_TEST");
        EXPECT_EQ(picture.Width(), 0);
    }
    {
        SCOPED_TRACE("length exactly 10: a picture with nothing in it");
        FixtureModule m;
        m.Add("BITMAP_TEST", Resource("0100100010", {}, 0));
        cBitmap picture(m.Get(), "BITMAP_TEST");
        EXPECT_EQ(picture.Width(), 10);
        EXPECT_EQ(picture.Length, 0);
        Canvas canvas(14, 14);
        picture.Draw(canvas.dc, 2, 2);
        ExpectExactly(canvas, 2, 2, 10, {});
    }
}

TEST(ZoomPicture, AStreamLongerThanThePictureEndsAboveItWithoutHarm) {
    // 600 bytes of runs of 255 in a 1 x 1 picture: the runs go on far above the context, which
    // clips them; the bottom pixel is the only one on the canvas.
    std::vector<uint8_t> packed;
    for (int i = 0; i < 200; ++i) packed.insert(packed.end(), {0xDF, 0xFD, 0xFF});
    FixtureModule m;
    m.Add("BITMAP_TEST", Picture(1, 1, packed));
    cBitmap picture(m.Get(), "BITMAP_TEST");
    Canvas canvas(3, 3);
    picture.Draw(canvas.dc, 1, 1);  // the picture's one row is y + 1 = 2
    std::vector<Segment> expected = {{0, 0, 1, kGrey}, {1, 0, 1, kGrey}, {2, 0, 1, kGrey}};
    ExpectExactly(canvas, 1, -1, 3, expected);
}

// The program's pictures: the 42 of 1993 and the 44 of 2026, whose names end in "_2026".
TEST(ZoomPicture, EveryShippedPictureFillsItsRectangleInThreeColours) {
    int pictures = 0, pictures2026 = 0;
    for (const plat::ResourceEntry& e : plat::Module::Program().Entries()) {
        if (!plat::EqualsNoCase(e.type, "RCDATA") || !e.name.starts_with("BITMAP_")) continue;
        ++(e.name.ends_with("_2026") ? pictures2026 : pictures);
        const std::string name(e.name);
        SCOPED_TRACE(name);
        cBitmap picture(&TModule::Program(), name.c_str());
        const int w = picture.Width(), h = picture.Height();
        EXPECT_GE(w, 164);
        EXPECT_LE(w, 400);
        EXPECT_GE(h, 185);
        EXPECT_LE(h, 383);
        ASSERT_GT(picture.Length, 0);
        const int x = 9, y = 7;
        Canvas canvas(w + 20, h + 20);
        picture.Draw(canvas.dc, x, y);
        // Every row below the top one is full; the top row is full from its left end up to
        // where the stream ended; nothing outside the picture's rectangle is touched.
        int outside = 0, strange = 0, holes = 0, painted = 0, topPainted = 0;
        for (int py = 0; py < canvas.Pixels().Height(); ++py)
            for (int px = 0; px < canvas.Pixels().Width(); ++px) {
                const plat::COLORREF c = canvas.At(px, py);
                const bool inside = px >= x && px < x + w && py >= y + 1 && py <= y + h;
                if (!inside) {
                    outside += c != kUntouched;
                    continue;
                }
                if (c == kUntouched) {
                    holes += py != y + 1;
                    continue;
                }
                ++painted;
                strange += c != kBlack && c != kGrey && c != kGreen;
                if (py == y + 1)
                    topPainted += px - x == topPainted;  // counts the left-aligned stretch
            }
        EXPECT_EQ(outside, 0);
        EXPECT_EQ(strange, 0);
        EXPECT_EQ(holes, 0);
        EXPECT_LE(painted, w * h);
        EXPECT_EQ(painted, w * (h - 1) + topPainted) << "the top row has a hole before its end";
        // Drawing it again paints the same.
        Canvas again(w + 20, h + 20);
        picture.Draw(again.dc, x, y);
        picture.Draw(again.dc, x, y);
        int differ = 0;
        for (int py = 0; py < again.Pixels().Height(); ++py)
            for (int px = 0; px < again.Pixels().Width(); ++px)
                differ += again.At(px, py) != canvas.At(px, py);
        EXPECT_EQ(differ, 0);
    }
    EXPECT_EQ(pictures, 42);
    EXPECT_EQ(pictures2026, 44);
}

TEST(ZoomPicture, DrawingPartlyOffTheContextClips) {
    cBitmap picture(&TModule::Program(), "BITMAP_ANDORRA");
    const int w = picture.Width(), h = picture.Height();
    ASSERT_GT(w, 100);
    Canvas whole(w, h + 1), corner(60, 60);
    picture.Draw(whole.dc, 0, 0);
    picture.Draw(corner.dc, -(w - 40), -(h - 40));  // only the bottom right 40 x 40 is on it
    for (int py = 0; py < 60; ++py)
        for (int px = 0; px < 60; ++px) {
            plat::COLORREF want =
                px < 40 && py < 41 ? whole.At(px + w - 40, py + h - 40) : kUntouched;
            ASSERT_EQ(corner.At(px, py), want) << px << ", " << py;
        }
}

// On the program's own display context, where the details view puts it: the left column at
// 240 + (400 - width) / 2 and the rows from 16 to 15 + height of the display's client area.
class ZoomOnDisplay : public test::MapTest {};

TEST_F(ZoomOnDisplay, DrawsWhereTheDetailsViewPlacesIt) {
    const int left = cMapContext::Display->GetWindowRect().left;
    for (const char* name : {"BITMAP_ANDORRA", "BITMAP_POLAND", "BITMAP_LIECHTEN"}) {
        SCOPED_TRACE(name);
        cBitmap picture(&TModule::Program(), name);
        const int w = picture.Width(), h2 = picture.Height();
        ASSERT_GT(w, 0);
        Canvas reference(w, h2 + 1);
        picture.Draw(reference.dc, 0, 0);

        const plat::Surface before = h.Screen();
        const int x = 240 + (400 - w) / 2;
        picture.Draw(*cMapContext::DC, x, 15);
        const plat::Surface after = h.Screen();
        int wrong = 0;
        for (int py = 0; py < 440; ++py)
            for (int px = 0; px < 640; ++px) {
                const bool inside = px >= x && px < x + w && py >= 16 && py <= 15 + h2;
                const uint32_t want = inside && reference.At(px - x, py - 15) != kUntouched
                                          ? plat::PixelFromColor(reference.At(px - x, py - 15))
                                          : before.Pixel(left + px, top + py);
                wrong += after.Pixel(left + px, top + py) != want;
            }
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(cMapContext::DC->Platform().CurrentPen(), plat::Pen());
    }
}
