// Decoding bitmaps: every supported depth in both row orders and at widths that need row
// padding, the packed resource form, the program's own pictures, and a table of broken headers.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/bmp/Bmp.h"
#include "platform/resource/Resources.h"
#include "tests/support/Files.h"

using namespace plat;

namespace {

using Bytes = std::vector<uint8_t>;

void Put16(Bytes& b, size_t at, uint32_t v) {
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}
void Put32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// A picture to encode: for up to 8 bits, pixel values are palette indices; for 24 bits they
// are 0x00RRGGBB colours.
struct Picture {
    int bits;
    int width;
    int height;
    std::vector<uint32_t> palette;  // 0x00RRGGBB
    std::vector<uint32_t> pixels;   // top row first
};

// Writes a .bmp file the way common tools do, independently of the decoder: 40-byte header,
// rows padded to four bytes (the padding filled with 0xAA so that it cannot pass for pixels),
// bottom-up unless topDown.
Bytes Encode(const Picture& p, bool topDown, bool fileHeader = true) {
    const size_t stride = ((static_cast<size_t>(p.width) * p.bits + 31) / 32) * 4;
    const size_t head = fileHeader ? 14 : 0;
    const size_t paletteAt = head + 40;
    const size_t pixelsAt = paletteAt + 4 * p.palette.size();
    Bytes b(pixelsAt + stride * p.height, 0);
    if (fileHeader) {
        b[0] = 'B';
        b[1] = 'M';
        Put32(b, 2, static_cast<uint32_t>(b.size()));
        Put32(b, 10, static_cast<uint32_t>(pixelsAt));
    }
    Put32(b, head, 40);
    Put32(b, head + 4, static_cast<uint32_t>(p.width));
    Put32(b, head + 8, static_cast<uint32_t>(topDown ? -p.height : p.height));
    Put16(b, head + 12, 1);
    Put16(b, head + 14, static_cast<uint32_t>(p.bits));
    Put32(b, head + 20, static_cast<uint32_t>(stride * p.height));
    Put32(b, head + 32, static_cast<uint32_t>(p.palette.size()));
    for (size_t i = 0; i < p.palette.size(); ++i) {
        b[paletteAt + 4 * i] = static_cast<uint8_t>(p.palette[i]);
        b[paletteAt + 4 * i + 1] = static_cast<uint8_t>(p.palette[i] >> 8);
        b[paletteAt + 4 * i + 2] = static_cast<uint8_t>(p.palette[i] >> 16);
    }
    for (int y = 0; y < p.height; ++y) {
        const size_t row = pixelsAt + stride * static_cast<size_t>(topDown ? y : p.height - 1 - y);
        std::fill(b.begin() + row, b.begin() + row + stride, 0xAA);
        for (int x = 0; x < p.width; ++x) {
            const uint32_t v = p.pixels[static_cast<size_t>(y * p.width + x)];
            if (p.bits == 24) {
                b[row + 3 * x] = static_cast<uint8_t>(v);
                b[row + 3 * x + 1] = static_cast<uint8_t>(v >> 8);
                b[row + 3 * x + 2] = static_cast<uint8_t>(v >> 16);
                continue;
            }
            const int perByte = 8 / p.bits;
            uint8_t& byte = b[row + x / perByte];
            if (x % perByte == 0) byte = 0;  // the first pixel of a byte starts it afresh
            const int shift = 8 - p.bits * (x % perByte + 1);
            byte = static_cast<uint8_t>(byte | (v << shift));
        }
    }
    return b;
}

// A picture whose every pixel differs from its neighbours, so a shifted or flipped row shows.
Picture Pattern(int bits, int width, int height) {
    Picture p{bits, width, height, {}, {}};
    if (bits <= 8) {
        const int colours = 1 << bits;
        for (int i = 0; i < colours; ++i)
            p.palette.push_back(static_cast<uint32_t>((i * 0x3B) & 0xFF) << 16 |
                                static_cast<uint32_t>((i * 0x71 + 9) & 0xFF) << 8 |
                                static_cast<uint32_t>(255 - i));
    }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint32_t seed = static_cast<uint32_t>(x * 7 + y * 13 + x * y);
            p.pixels.push_back(bits == 24 ? (seed * 2654435761u) & 0xFFFFFF : seed % (1u << bits));
        }
    return p;
}

void ExpectPixels(const Result<BmpImage>& image, const Picture& p) {
    ASSERT_TRUE(image.Ok()) << image.Error().message;
    ASSERT_EQ(image->surface.Width(), p.width);
    ASSERT_EQ(image->surface.Height(), p.height);
    EXPECT_EQ(image->bitsPerPixel, p.bits);
    int wrong = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            uint32_t v = p.pixels[static_cast<size_t>(y * p.width + x)];
            uint32_t expected = p.bits == 24 ? v : p.palette[v];
            if (image->surface.Pixel(x, y) != expected && wrong++ < 5)
                ADD_FAILURE() << "pixel (" << x << "," << y << ") is " << std::hex
                              << image->surface.Pixel(x, y) << ", expected " << expected;
        }
    EXPECT_EQ(wrong, 0);
}

Bytes ReadSourceFile(const std::string& relative) {
    std::ifstream in(test::SourcePath(relative), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(BmpTest, EveryDepthBothRowOrdersAndPaddedWidths) {
    for (int bits : {1, 4, 8, 24})
        for (int width : {1, 2, 3, 5, 7, 8, 9, 13, 31, 32, 33})
            for (bool topDown : {false, true}) {
                SCOPED_TRACE(std::to_string(bits) + " bits, width " + std::to_string(width) +
                             (topDown ? ", top-down" : ", bottom-up"));
                Picture p = Pattern(bits, width, 5);
                ExpectPixels(DecodeBmp(Encode(p, topDown)), p);
            }
}

// Palette pictures kept as their indices, in a copy or borrowed, read as the decoded ones: pixel
// by pixel and as runs from every column, the odd ones of 4-bit rows included; writing to one
// gives it pixels of its own and leaves a copy that shares its indices as it was.
TEST(BmpTest, PicturesKeptAsIndicesReadAsTheDecodedOnes) {
    for (BmpIndices mode : {BmpIndices::Keep, BmpIndices::Borrow})
        for (int bits : {1, 4, 8})
            for (int width : {1, 2, 3, 9, 33})
                for (bool topDown : {false, true}) {
                    SCOPED_TRACE(std::to_string(bits) + " bits, width " + std::to_string(width) +
                                 (topDown ? ", top-down" : ", bottom-up") +
                                 (mode == BmpIndices::Keep ? ", kept" : ", borrowed"));
                    Picture p = Pattern(bits, width, 4);
                    Bytes bytes = Encode(p, topDown);
                    Result<BmpImage> kept = DecodeBmp(bytes, mode);
                    ASSERT_TRUE(kept.Ok());
                    EXPECT_TRUE(kept->surface.IsIndexed());
                    ExpectPixels(kept, p);
                    Result<BmpImage> decoded = DecodeBmp(bytes);
                    for (int y = 0; y < p.height; ++y)
                        for (int x = 0; x < width; ++x) {
                            std::vector<uint32_t> run(static_cast<size_t>(width - x));
                            kept->surface.ReadPixels(x, y, width - x, run.data());
                            EXPECT_TRUE(
                                std::equal(run.begin(), run.end(), decoded->surface.Row(y) + x))
                                << "from (" << x << "," << y << ")";
                        }
                }

    Picture p = Pattern(4, 6, 3);
    Bytes bytes = Encode(p, false);
    Result<BmpImage> image = DecodeBmp(bytes, BmpIndices::Keep);
    ASSERT_TRUE(image.Ok());
    Surface shared = image->surface;
    bytes.assign(bytes.size(), 0);  // a kept picture no longer needs the bytes
    image->surface.SetPixel(2, 1, 0x123456);
    EXPECT_FALSE(image->surface.IsIndexed());
    EXPECT_EQ(image->surface.Pixel(2, 1), 0x123456u);
    EXPECT_EQ(image->surface.Pixel(3, 1), p.palette[p.pixels[1 * 6 + 3]]);
    EXPECT_TRUE(shared.IsIndexed());
    EXPECT_EQ(shared.Pixel(2, 1), p.palette[p.pixels[1 * 6 + 2]]);
    EXPECT_EQ(shared.Row(2)[5], p.palette[p.pixels[2 * 6 + 5]]);
}

// The bit order within a byte, spelled out: the leftmost pixel is the most significant bits.
TEST(BmpTest, LeftmostPixelIsInTheHighBits) {
    Picture one = Pattern(1, 3, 1);
    one.pixels = {1, 0, 1};
    Bytes b = Encode(one, false);
    ASSERT_EQ(b[14 + 40 + 8], 0xA0);  // 1010 0000
    ExpectPixels(DecodeBmp(b), one);

    Picture four = Pattern(4, 3, 1);
    four.pixels = {1, 2, 15};
    b = Encode(four, false);
    ASSERT_EQ(b[14 + 40 + 64], 0x12);
    ASSERT_EQ(b[14 + 40 + 64 + 1] >> 4, 0xF);
    ExpectPixels(DecodeBmp(b), four);
}

// A bitmap resource holds the info header first and the pixels right after the palette.
TEST(BmpTest, PackedResourceFormWithoutFileHeader) {
    for (int bits : {1, 4, 8, 24}) {
        SCOPED_TRACE(bits);
        Picture p = Pattern(bits, 6, 4);
        ExpectPixels(DecodeBmp(Encode(p, false, false)), p);
    }
}

// A palette shorter than the depth allows: the header names how many entries there are, and
// the pixels start after them.
TEST(BmpTest, ShortPaletteFromColoursUsed) {
    Picture p = Pattern(8, 4, 2);
    p.palette.resize(3);
    for (auto& v : p.pixels) v %= 3;
    Result<BmpImage> image = DecodeBmp(Encode(p, true));
    ExpectPixels(image, p);
    EXPECT_EQ(image->palette.size(), 3u);

    // An index past the short palette shows black instead of reading beyond it.
    p.pixels[0] = 200;
    image = DecodeBmp(Encode(p, true));
    ASSERT_TRUE(image.Ok()) << image.Error().message;
    EXPECT_EQ(image->surface.Pixel(0, 0), 0u);
}

// The V5 header (124 bytes) and the old 12-byte core header with three-byte palette entries.
TEST(BmpTest, OtherHeaderSizes) {
    Picture p = Pattern(4, 5, 3);
    Bytes v3 = Encode(p, false);
    Bytes v5(v3.begin(), v3.begin() + 54);
    v5.insert(v5.end(), 124 - 40, 0);
    v5.insert(v5.end(), v3.begin() + 54, v3.end());
    Put32(v5, 14, 124);
    Put32(v5, 10, 14 + 124 + 64);
    ExpectPixels(DecodeBmp(v5), p);

    Bytes core(14 + 12, 0);
    core[0] = 'B';
    core[1] = 'M';
    Put32(core, 14, 12);
    Put16(core, 18, 5);
    Put16(core, 20, 3);
    Put16(core, 22, 1);
    Put16(core, 24, 4);
    for (uint32_t c : p.palette) {
        core.push_back(static_cast<uint8_t>(c));
        core.push_back(static_cast<uint8_t>(c >> 8));
        core.push_back(static_cast<uint8_t>(c >> 16));
    }
    Put32(core, 10, static_cast<uint32_t>(core.size()));
    core.insert(core.end(), v3.begin() + 14 + 40 + 64, v3.end());
    ExpectPixels(DecodeBmp(core), p);
}

// Every picture the program carries decodes, at the sizes the screens are laid out for.
TEST(BmpTest, ProgramPicturesDecode) {
    struct Expected {
        const char* type;
        const char* name;
        int width, height;
    } sizes[] = {
        {"BITMAP", "BITMAP_BACKGROUND", 640, 440},
        {"BITMAP", "BITMAP_BLUEDOT", 14, 14},
        {"BITMAP", "BITMAP_YELLDOT", 14, 14},
        {"BITMAP", "BITMAP_STAR", 15, 15},
        {"ICON", "1905", 32, 32},
    };
    for (const Expected& e : sizes) {
        SCOPED_TRACE(e.name);
        auto bytes = FindResource(e.type, e.name);
        if (!bytes) continue;  // a build whose manifests do not carry it yet
        Result<BmpImage> image = DecodeBmp(*bytes);
        ASSERT_TRUE(image.Ok()) << image.Error().message;
        EXPECT_EQ(image->surface.Width(), e.width);
        EXPECT_EQ(image->surface.Height(), e.height);
    }
    for (const ResourceEntry& e : Module::Program().Entries()) {
        if (e.type != "BITMAP" && e.type != "ICON") continue;
        SCOPED_TRACE(std::string(e.name));
        Result<BmpImage> image = DecodeBmp({e.data, e.size});
        EXPECT_TRUE(image.Ok()) << image.Error().message;
    }
}

// The fixtures in tests/fixtures were written by another tool; they decode to what it drew.
TEST(BmpTest, FixtureFiles) {
    struct Fixture {
        const char* file;
        int width, height;
        uint32_t topLeft, bottomRight;
    } fixtures[] = {
        {"tests/fixtures/bmp/mono_5x3.bmp", 5, 3, 0xFFFFFF, 0x000000},
        {"tests/fixtures/bmp/pal8_3x2_topdown.bmp", 3, 2, 0xFF0000, 0x0000FF},
        {"tests/fixtures/bmp/rgb24_3x2.bmp", 3, 2, 0x102030, 0xA0B0C0},
    };
    for (const Fixture& f : fixtures) {
        SCOPED_TRACE(f.file);
        Bytes b = ReadSourceFile(f.file);
        ASSERT_FALSE(b.empty());
        Result<BmpImage> image = DecodeBmp(b);
        ASSERT_TRUE(image.Ok()) << image.Error().message;
        EXPECT_EQ(image->surface.Width(), f.width);
        EXPECT_EQ(image->surface.Height(), f.height);
        EXPECT_EQ(image->surface.Pixel(0, 0), f.topLeft);
        EXPECT_EQ(image->surface.Pixel(f.width - 1, f.height - 1), f.bottomRight);
    }
}

TEST(BmpTest, BrokenHeadersAreRefusedWithAMessage) {
    const Bytes good = Encode(Pattern(4, 7, 3), false);  // 7 x 3, stride 4, 16 colours
    struct Case {
        const char* what;
        std::function<void(Bytes&)> spoil;
        const char* message;  // a part of the expected error text
    } cases[] = {
        {"empty", [](Bytes& b) { b.clear(); }, "truncated header"},
        {"only the signature", [](Bytes& b) { b.resize(2); }, "truncated header"},
        {"file header only", [](Bytes& b) { b.resize(14); }, "truncated header"},
        {"half an info header", [](Bytes& b) { b.resize(30); }, "truncated info header"},
        {"unknown header size", [](Bytes& b) { Put32(b, 14, 41); }, "header size 41"},
        {"zero width", [](Bytes& b) { Put32(b, 18, 0); }, "width 0"},
        {"negative width", [](Bytes& b) { Put32(b, 18, static_cast<uint32_t>(-7)); }, "width -7"},
        {"zero height", [](Bytes& b) { Put32(b, 22, 0); }, "height is zero"},
        {"most negative height", [](Bytes& b) { Put32(b, 22, 0x80000000u); }, "too large"},
        {"two planes", [](Bytes& b) { Put16(b, 26, 2); }, "planes"},
        {"16 bits", [](Bytes& b) { Put16(b, 28, 16); }, "16 bits per pixel"},
        {"32 bits", [](Bytes& b) { Put16(b, 28, 32); }, "32 bits per pixel"},
        {"zero bits", [](Bytes& b) { Put16(b, 28, 0); }, "0 bits per pixel"},
        {"run-length compressed", [](Bytes& b) { Put32(b, 30, 2); }, "compression 2"},
        {"bit fields", [](Bytes& b) { Put32(b, 30, 3); }, "compression 3"},
        {"huge picture",
         [](Bytes& b) {
             Put32(b, 18, 100000);
             Put32(b, 22, 100000);
         },
         "too large"},
        {"palette bigger than the depth", [](Bytes& b) { Put32(b, 46, 17); }, "17 colours"},
        {"palette past the end", [](Bytes& b) { b.resize(14 + 40 + 20); }, "palette"},
        {"pixel offset past the end", [](Bytes& b) { Put32(b, 10, 100000); }, "past the end"},
        {"pixel offset into the header", [](Bytes& b) { Put32(b, 10, 20); }, "into the headers"},
        {"pixels cut short", [](Bytes& b) { b.pop_back(); }, "truncated"},
        {"pixels missing", [](Bytes& b) { b.resize(14 + 40 + 64); }, "truncated"},
        {"rows larger than said", [](Bytes& b) { Put32(b, 22, 4); }, "truncated"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes b = good;
        c.spoil(b);
        Result<BmpImage> image = DecodeBmp(b);
        EXPECT_FALSE(image.Ok());
        EXPECT_NE(image.Error().message.find(c.message), std::string::npos)
            << image.Error().message;
    }
    EXPECT_TRUE(DecodeBmp(good).Ok());
}

// A packed resource whose 24-bit palette count is absurd is refused, not read past its end.
TEST(BmpTest, AbsurdColourCountInPackedForm) {
    Bytes b = Encode(Pattern(24, 2, 2), false, false);
    Put32(b, 32, 0x40000000u);
    Result<BmpImage> image = DecodeBmp(b);
    EXPECT_FALSE(image.Ok());
    EXPECT_NE(image.Error().message.find("palette"), std::string::npos) << image.Error().message;
}
