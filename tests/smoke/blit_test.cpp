// The scaling blit: every source pixel becomes a whole block, rows land on the pitch given,
// bytes past the scaled row are left alone; and the choice of factor for a desktop.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/sdl/Blit.h"

using namespace plat;

namespace {

constexpr uint32_t kGuard = 0xDEADBEEF;

// A 3 × 2 picture read from a wider buffer (pitch 5), so a blit that ignores the source pitch
// picks up the wrong pixels.
std::vector<uint32_t> Source() {
    return {0x000001, 0x000002, 0x000003, 7, 7,  //
            0x000004, 0x000005, 0x000006, 7, 7};
}

TEST(ScaleBlit, EveryPixelBecomesABlockOnTheGivenPitch) {
    for (int scale : {1, 2, 3, 4}) {
        SCOPED_TRACE(scale);
        std::vector<uint32_t> src = Source();
        const int pitch = 3 * scale + 2;  // two guard pixels at the end of every row
        std::vector<uint32_t> dst(static_cast<size_t>(pitch) * 2 * scale + pitch, kGuard);
        ScaleBlit(src.data(), 5, 3, 2, scale, dst.data(), pitch * 4);
        for (int y = 0; y < 2 * scale + 1; ++y) {
            for (int x = 0; x < pitch; ++x) {
                uint32_t got = dst[static_cast<size_t>(y) * pitch + x];
                if (x >= 3 * scale || y >= 2 * scale)
                    EXPECT_EQ(got, kGuard) << "wrote outside at " << x << "," << y;
                else
                    EXPECT_EQ(got, src[(y / scale) * 5 + x / scale]) << "at " << x << "," << y;
            }
        }
    }
}

TEST(ScaleBlit, OrMaskMakesEveryPixelOpaque) {
    for (int scale : {1, 2, 3}) {
        SCOPED_TRACE(scale);
        std::vector<uint32_t> src = Source();
        std::vector<uint32_t> dst(static_cast<size_t>(3 * scale) * 2 * scale, 0);
        ScaleBlit(src.data(), 5, 3, 2, scale, dst.data(), 3 * scale * 4, 0xFF000000u);
        for (size_t i = 0; i < dst.size(); ++i) {
            int x = static_cast<int>(i) % (3 * scale), y = static_cast<int>(i) / (3 * scale);
            EXPECT_EQ(dst[i], src[(y / scale) * 5 + x / scale] | 0xFF000000u) << i;
        }
    }
}

TEST(ScaleBlit, NothingToDrawWritesNothing) {
    std::vector<uint32_t> src = Source();
    std::vector<uint32_t> dst(16, kGuard);
    ScaleBlit(src.data(), 5, 0, 2, 2, dst.data(), 16);
    ScaleBlit(src.data(), 5, 3, 0, 2, dst.data(), 16);
    ScaleBlit(src.data(), 5, 3, 2, 0, dst.data(), 16);
    for (uint32_t v : dst) EXPECT_EQ(v, kGuard);
}

TEST(ChooseScale, LargestWholeFactorThatFits) {
    struct Case {
        int availW, availH, expected;
    } cases[] = {
        {1264, 976, 1},   // 1280 × 1024 less the decorations: twice as wide does not fit
        {1280, 880, 2},   // exactly twice
        {1279, 880, 1},   // one pixel short in width
        {1280, 879, 1},   // one pixel short in height
        {1904, 1032, 2},  // 1920 × 1080: the height decides
        {2544, 1392, 3},  // 2560 × 1440
        {3824, 2112, 4},  // 3840 × 2160
        {320, 200, 1},    // smaller than the screen: still shown, unscaled
        {0, 0, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseScale(640, 440, c.availW, c.availH), c.expected)
            << c.availW << " x " << c.availH;
}

TEST(Unscale, DividesBackRoundingDown) {
    struct Case {
        int v, scale, expected;
    } cases[] = {{0, 1, 0}, {639, 1, 639}, {5, 2, 2},   {6, 3, 2},   {8, 3, 2},
                 {9, 3, 3}, {-1, 1, -1},   {-1, 3, -1}, {-3, 3, -1}, {-4, 3, -2}};
    for (const Case& c : cases)
        EXPECT_EQ(Unscale(c.v, c.scale), c.expected) << c.v << " / " << c.scale;
}

}  // namespace
