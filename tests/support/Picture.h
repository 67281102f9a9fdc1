// Picture comparison against expected images in tests/golden/.
//
// A difference fails the test with the number of differing pixels and the first of them, and
// writes the actual picture to <build dir>/golden-actual/<name>.png for a look. Expected
// pictures change only through scripts/rebaseline, which runs the tests with
// TARNWICK_REBASELINE=1: ExpectPicture then writes the expected file instead of comparing.
// Header-only, so that any test target can use it without a change to the support library.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

#include "platform/core/Surface.h"
#include "tests/support/Files.h"
#include "tests/support/Png.h"

namespace test {

namespace picture_detail {

// The build tree: the nearest folder above the test binary that holds a CMakeCache.txt, or the
// working folder when the binary is not in one.
inline std::filesystem::path BuildDir() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        for (std::filesystem::path p = exe.parent_path(); !p.empty() && p != p.root_path();
             p = p.parent_path())
            if (std::filesystem::exists(p / "CMakeCache.txt", ec)) return p;
    }
    return std::filesystem::current_path(ec);
}

inline bool Rebaselining() {
    const char* v = std::getenv("TARNWICK_REBASELINE");
    return v && *v && std::string(v) != "0";
}

// Written beside its place and renamed, so that an interrupted run leaves no half picture.
inline bool WriteWhole(const std::filesystem::path& path, const plat::Surface& s) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::filesystem::path tmp = path;
    tmp += ".tmp";
    if (!WritePng(tmp.string(), s)) {
        std::filesystem::remove(tmp, ec);
        return false;
    }
    std::filesystem::rename(tmp, path, ec);
    return !ec;
}

inline std::string Hex(uint32_t p) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%06X", p & 0xFFFFFFu);
    return buf;
}

}  // namespace picture_detail

// Where the expected picture of `name` lives.
inline std::string GoldenPath(const std::string& name) {
    return (SourcePath("tests/golden") / (name + ".png")).string();
}

// Where a differing actual picture is written.
inline std::string ActualPath(const std::string& name) {
    return (picture_detail::BuildDir() / "golden-actual" / (name + ".png")).string();
}

inline ::testing::AssertionResult PictureMatches(const plat::Surface& actual,
                                                 const std::string& name) {
    std::string golden = GoldenPath(name);
    if (picture_detail::Rebaselining()) {
        if (!picture_detail::WriteWhole(golden, actual))
            return ::testing::AssertionFailure() << "cannot write the expected picture " << golden;
        return ::testing::AssertionSuccess();
    }
    std::string error;
    std::optional<plat::Surface> expected = ReadPng(golden, &error);
    std::ostringstream why;
    if (!expected) {
        why << "no expected picture: " << error << " (scripts/rebaseline writes it)";
    } else if (expected->Width() != actual.Width() || expected->Height() != actual.Height()) {
        why << "picture " << name << " is " << actual.Width() << " x " << actual.Height()
            << ", expected " << expected->Width() << " x " << expected->Height();
    } else {
        long count = 0;
        int fx = -1, fy = -1;
        for (int y = 0; y < actual.Height(); ++y) {
            const uint32_t* a = actual.Row(y);
            const uint32_t* e = expected->Row(y);
            for (int x = 0; x < actual.Width(); ++x) {
                if ((a[x] & 0xFFFFFF) == (e[x] & 0xFFFFFF)) continue;
                if (count++ == 0) fx = x, fy = y;
            }
        }
        if (count == 0) return ::testing::AssertionSuccess();
        why << "picture " << name << ": " << count << " pixels differ, the first at (" << fx << ", "
            << fy << "): " << picture_detail::Hex(actual.Pixel(fx, fy)) << ", expected "
            << picture_detail::Hex(expected->Pixel(fx, fy));
    }
    std::string out = ActualPath(name);
    if (picture_detail::WriteWhole(out, actual))
        why << "; actual picture written to " << out;
    else
        why << "; the actual picture could not be written to " << out;
    return ::testing::AssertionFailure() << why.str();
}

}  // namespace test

#define ExpectPicture(surface, name) EXPECT_TRUE(::test::PictureMatches((surface), (name)))
