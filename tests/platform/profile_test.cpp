// Private-profile files: reads, writes that keep every other byte, line ends and encodings,
// several keys in one write, and files that cannot be used (a file where the folder should be,
// a FIFO or a folder where the file should be, a file too large). The cases of owners and
// permissions are profile_files_test.cpp's, run as an unprivileged user.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#else
#include <windows.h>
// windows.h names its own profile functions as macros: the platform's are meant here.
#undef GetPrivateProfileInt
#undef GetPrivateProfileString
#undef WritePrivateProfileString
#endif

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Paths.h"
#include "platform/profile/PrivateProfile.h"
#include "tests/support/Files.h"

using namespace plat;
namespace fs = std::filesystem;

namespace {

using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// Text as UTF-16 bytes, little- or big-endian.
std::string Utf16(std::u16string_view text, bool little = true) {
    std::string out;
    for (char16_t c : text) {
        const char hi = static_cast<char>(c >> 8), lo = static_cast<char>(c & 0xFF);
        out += little ? lo : hi;
        out += little ? hi : lo;
    }
    return out;
}

const char* const kSevenKeys[] = {
    "IncludeCountries",    "IncludeWaterAreas", "IncludeCapitals",        "IncludeLargestCity",
    "IncludeMonitaryUnit", "IncludeLanguage",   "TotalQuestionsRequested"};

std::vector<ProfileWrite> SevenWrites(int first) {
    std::vector<ProfileWrite> writes;
    for (const char* key : kSevenKeys) writes.push_back({key, std::to_string(first++)});
    return writes;
}

}  // namespace

// Integer reads: the fixture's text, the key asked for, and the value answered (default 77).
TEST(ProfileTest, IntegerReads) {
    const std::string file =
        "[SessionInfo]\n"
        "Plain=25\n"
        "  Padded  =   12  \n"
        "Trailing=7 questions\n"
        "Letters=abc\n"
        "Empty=\n"
        "Minus=-5\n"
        "Plus=+5\n"
        "Big=40000\n"
        "Biggest=32767\n"
        "Huge=99999999999999999999\n"
        "Zeros=007\n"
        "Tab=\t9\n"
        "Dup=1\n"
        "Dup=2\n"
        ";Commented=3\n"
        "NoEquals 4\n"
        "\n"
        "[Other]\n"
        "Elsewhere=5\n"
        "[SESSIONINFO]\n"
        "Second=6\n";
    struct Case {
        const char* section;
        const char* key;
        int expected;
    } cases[] = {
        {"SessionInfo", "Plain", 25},
        {"sessioninfo", "PLAIN", 25},  // names without regard to case
        {" SessionInfo ", " Plain ", 25},
        {"SessionInfo", "Padded", 12},  // blanks around names and values
        {"SessionInfo", "Trailing", 7},
        {"SessionInfo", "Letters", 0},  // present but no digits: 0, not the default
        {"SessionInfo", "Empty", 0},
        {"SessionInfo", "Minus", 0},
        {"SessionInfo", "Plus", 0},
        {"SessionInfo", "Big", 32767},
        {"SessionInfo", "Biggest", 32767},
        {"SessionInfo", "Huge", 32767},
        {"SessionInfo", "Zeros", 7},
        {"SessionInfo", "Tab", 9},
        {"SessionInfo", "Dup", 1},  // the first of two lines counts
        {"SessionInfo", "Commented", 77},
        {"SessionInfo", ";Commented", 77},
        {"SessionInfo", "NoEquals", 77},
        {"SessionInfo", "Elsewhere", 77},  // the key is in another section
        {"Other", "Elsewhere", 5},
        {"SessionInfo", "Second", 77},  // a repeated section header is not read
        {"Missing", "Plain", 77},
        {"SessionInfo", "Missing", 77},
    };
    TempDir dir;
    const std::string lf = dir.File("lf.ini");
    const std::string crlf = dir.File("crlf.ini");
    const std::string bom = dir.File("bom.ini");
    WriteFile(lf, file);
    std::string withCr;
    for (char c : file) withCr += c == '\n' ? std::string("\r\n") : std::string(1, c);
    WriteFile(crlf, withCr);
    WriteFile(bom, "\xEF\xBB\xBF" + file);
    for (const Case& c : cases)
        for (const std::string& path : {lf, crlf, bom}) {
            SCOPED_TRACE(std::string(c.section) + "/" + c.key + " in " + path);
            EXPECT_EQ(GetPrivateProfileInt(c.section, c.key, 77, path), c.expected);
        }
    EXPECT_EQ(GetPrivateProfileString("SessionInfo", "Padded", "-", lf), "12");
    EXPECT_EQ(GetPrivateProfileString("SessionInfo", "Trailing", "-", crlf), "7 questions");
    EXPECT_EQ(GetPrivateProfileString("SessionInfo", "Nothing", "dflt", lf), "dflt");
    EXPECT_EQ(GetPrivateProfileInt("SessionInfo", "Plain", 77, dir.File("absent.ini")), 77);
}

// Writes: the file before, the write, and every byte after.
TEST(ProfileTest, WritesKeepEveryOtherByte) {
    struct Case {
        const char* what;
        std::string before;  // "<none>": no file
        const char* section;
        const char* key;
        const char* value;
        std::string after;
    } cases[] = {
        {"new file", "<none>", "SessionInfo", "IncludeCountries", "1",
         "[SessionInfo]\nIncludeCountries=1\n"},
        {"replace a value", "[S]\na=1\nb=2\nc=3\n", "S", "b", "20", "[S]\na=1\nb=20\nc=3\n"},
        {"replace keeps other sections and comments",
         "; settings\n[A]\nx=1\n\n[S]\n  b = 2  \n; note\n[C]\ny=2\n", "s", "B", "5",
         "; settings\n[A]\nx=1\n\n[S]\nB=5\n; note\n[C]\ny=2\n"},
        {"replace the first of two", "[S]\nk=1\nk=2\n", "S", "k", "9", "[S]\nk=9\nk=2\n"},
        {"add after the last key, before blank lines", "[S]\na=1\n\n\n[T]\nz=0\n", "S", "b", "2",
         "[S]\na=1\nb=2\n\n\n[T]\nz=0\n"},
        {"add after the last key, before a comment", "[S]\na=1\n; about T\n[T]\n", "S", "b", "2",
         "[S]\na=1\nb=2\n; about T\n[T]\n"},
        {"add to an empty section", "[S]\n\n[T]\nz=0\n", "S", "b", "2", "[S]\nb=2\n\n[T]\nz=0\n"},
        {"add to the first of two same-named sections", "[S]\na=1\n[T]\n[s]\nq=1\n", "S", "b", "2",
         "[S]\na=1\nb=2\n[T]\n[s]\nq=1\n"},
        {"add a section at the end", "[A]\nx=1\n", "S", "b", "2", "[A]\nx=1\n[S]\nb=2\n"},
        {"add a section after a last line without a break", "[A]\nx=1", "S", "b", "2",
         "[A]\nx=1\n[S]\nb=2\n"},
        {"add a key after a last line without a break", "[S]\na=1", "S", "b", "2",
         "[S]\na=1\nb=2\n"},
        {"replace a last line without a break", "[S]\na=1", "S", "a", "3", "[S]\na=3"},
        {"empty file", "", "S", "b", "2", "[S]\nb=2\n"},
        {"CRLF file: replace", "[S]\r\na=1\r\nb=2\r\n", "S", "a", "7", "[S]\r\na=7\r\nb=2\r\n"},
        {"CRLF file: add key", "[S]\r\na=1\r\n\r\n", "S", "b", "2", "[S]\r\na=1\r\nb=2\r\n\r\n"},
        {"CRLF file: add section", "[A]\r\nx=1\r\n", "S", "b", "2", "[A]\r\nx=1\r\n[S]\r\nb=2\r\n"},
        {"byte-order mark stays first", "\xEF\xBB\xBF[S]\na=1\n", "S", "a", "2",
         "\xEF\xBB\xBF[S]\na=2\n"},
        {"byte-order mark before a new section", "\xEF\xBB\xBF", "S", "a", "2",
         "\xEF\xBB\xBF[S]\na=2\n"},
        {"negative value written as given", "[S]\n", "S", "n", "-3", "[S]\nn=-3\n"},
        {"odd bytes elsewhere survive", "[S]\na=1\n\xff\xfe junk \t\n[T]\n", "S", "a", "2",
         "[S]\na=2\n\xff\xfe junk \t\n[T]\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string path = dir.File("Tarnwick.ini");
        if (c.before != "<none>") WriteFile(path, c.before);
        ASSERT_TRUE(WritePrivateProfileString(c.section, c.key, c.value, path));
        EXPECT_EQ(ReadFile(path), c.after);
        EXPECT_EQ(GetPrivateProfileString(c.section, c.key, "<default>", path), c.value);
        EXPECT_EQ(dir.Entries(), std::vector<std::string>{"Tarnwick.ini"});  // no temporary left
    }
}

// Names that could not be read back are refused, and the file stays as it was.
TEST(ProfileTest, UnwritableNamesAreRefused) {
    struct Case {
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {
        {"S", "a\nb", "1"}, {"S", "a", "1\n[T]"}, {"S\rT", "a", "1"}, {"S", "a=b", "1"},
        {"S]x", "a", "1"},  {"", "a", "1"},       {"S", "", "1"},     {"S", "  ", "1"},
        {"S", "[x", "1"},   {"S", ";x", "1"},
    };
    TempDir dir;
    const std::string path = dir.File("Tarnwick.ini");
    const std::string before = "[S]\na=1\n";
    WriteFile(path, before);
    for (const Case& c : cases) {
        EXPECT_FALSE(WritePrivateProfileString(c.section, c.key, c.value, path))
            << c.section << "/" << c.key << "/" << c.value;
        EXPECT_EQ(ReadFile(path), before);
    }
}

// Seven keys written one after another in a new file read back, in order, the way the
// settings dialog writes them.
TEST(ProfileTest, SuccessiveWritesBuildTheSection) {
    TempDir dir;
    const std::string path = dir.File("sub/dir/Tarnwick.ini");  // folders made on the way
    const char* keys[] = {"IncludeCountries",       "IncludeWaterAreas",   "IncludeCapitals",
                          "IncludeLargestCity",     "IncludeMonitaryUnit", "IncludeLanguage",
                          "TotalQuestionsRequested"};
    int value = 0;
    for (const char* k : keys)
        ASSERT_TRUE(WritePrivateProfileString("SessionInfo", k, std::to_string(value++), path));
    EXPECT_EQ(ReadFile(path),
              "[SessionInfo]\nIncludeCountries=0\nIncludeWaterAreas=1\nIncludeCapitals=2\n"
              "IncludeLargestCity=3\nIncludeMonitaryUnit=4\nIncludeLanguage=5\n"
              "TotalQuestionsRequested=6\n");
    ASSERT_TRUE(WritePrivateProfileString("SessionInfo", "includecapitals", "1", path));
    EXPECT_EQ(GetPrivateProfileInt("SESSIONINFO", "IncludeCapitals", 9, path), 1);
    EXPECT_EQ(GetPrivateProfileInt("SessionInfo", "TotalQuestionsRequested", 9, path), 6);
}

// Paths that cannot hold the file: reads answer the default at once, writes fail and leave
// everything as it was, with no temporary behind.
TEST(ProfileTest, UnusablePathsGiveDefaultsAndFailedWrites) {
    struct Case {
        const char* what;
        std::function<std::string(const TempDir&)> make;  // builds the fixture, answers the path
    } cases[] = {
        {"a file where the folder should be",
         [](const TempDir& d) {
             WriteFile(d.File("settings"), "[S]\na=1\n");
             return d.File("settings/Tarnwick.ini");
         }},
        {"a file where a folder further up should be",
         [](const TempDir& d) {
             WriteFile(d.File("settings"), "x");
             return d.File("settings/deeper/Tarnwick.ini");
         }},
        {"a folder where the file should be",
         [](const TempDir& d) {
             fs::create_directory(d.File("Tarnwick.ini"));
             WriteFile(d.File("Tarnwick.ini/inside"), "[S]\na=1\n");
             return d.File("Tarnwick.ini");
         }},
#ifdef _WIN32
        // The name of a device is the device in every folder.
        {"a device where the file should be", [](const TempDir& d) { return d.File("NUL"); }},
#elif !defined(__EMSCRIPTEN__)  // node's view of the files tells a FIFO from a file otherwise
        {"a FIFO where the file should be",
         [](const TempDir& d) {
             EXPECT_EQ(::mkfifo(d.File("Tarnwick.ini").c_str(), 0644), 0);
             return d.File("Tarnwick.ini");
         }},
#endif
        {"a file over 1 MiB",
         [](const TempDir& d) {
             std::string big = "[S]\na=1\n";
             big += std::string(kMaxProfileBytes, ';');
             WriteFile(d.File("Tarnwick.ini"), big);
             return d.File("Tarnwick.ini");
         }},
#ifndef _WIN32  // links need a privilege of their own on Windows
        {"a link to nowhere",
         [](const TempDir& d) {
             fs::create_symlink(d.File("nowhere/else.ini"), d.File("Tarnwick.ini"));
             return d.File("Tarnwick.ini");
         }},
#endif
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string path = c.make(dir);
        const std::vector<std::string> entries = dir.Entries();
        std::vector<std::string> contents;
        for (const auto& e : entries)
            contents.push_back(fs::is_regular_file(dir.Path() / e) ? ReadFile(dir.File(e)) : "");
        EXPECT_EQ(GetPrivateProfileInt("S", "a", 42, path), 42);
        EXPECT_EQ(GetPrivateProfileString("S", "a", "dflt", path), "dflt");
        EXPECT_FALSE(WritePrivateProfileString("S", "a", "2", path));
        EXPECT_EQ(dir.Entries(), entries);
        for (size_t i = 0; i < entries.size(); ++i) {
            if (fs::is_regular_file(dir.Path() / entries[i])) {
                EXPECT_EQ(ReadFile(dir.File(entries[i])), contents[i]) << entries[i];
            }
        }
    }
}

// At exactly the limit a file is still read and written; one byte more and it is not.
TEST(ProfileTest, SizeLimitIsOneMebibyte) {
    TempDir dir;
    const std::string path = dir.File("Tarnwick.ini");
    std::string head = "[S]\na=1\n";
    WriteFile(path, head + std::string(kMaxProfileBytes - head.size(), '\n'));
    EXPECT_EQ(GetPrivateProfileInt("S", "a", 42, path), 1);
    EXPECT_TRUE(WritePrivateProfileString("S", "a", "2", path));
    EXPECT_EQ(GetPrivateProfileInt("S", "a", 42, path), 2);
    // A write that would take the file past the limit fails too.
    EXPECT_FALSE(WritePrivateProfileString("S", "a", "22", path));
    EXPECT_EQ(GetPrivateProfileInt("S", "a", 42, path), 2);
}

// A write through a link rewrites the file it names and leaves the link in place; a write
// keeps the file's permission bits.
TEST(ProfileTest, LinksAndPermissionsSurviveAWrite) {
#ifdef _WIN32
    GTEST_SKIP() << "links and permission bits as POSIX has them; Windows' attributes are "
                    "WindowsAttributesSurviveAWrite";
#else
    TempDir dir;
    fs::create_directory(dir.File("real"));
    const std::string real = dir.File("real/Tarnwick.ini");
    WriteFile(real, "[S]\na=1\n");
    ::chmod(real.c_str(), 0640);
    fs::create_symlink(real, dir.File("Tarnwick.ini"));
    ASSERT_TRUE(WritePrivateProfileString("S", "a", "5", dir.File("Tarnwick.ini")));
    EXPECT_TRUE(fs::is_symlink(dir.File("Tarnwick.ini")));
    EXPECT_EQ(ReadFile(real), "[S]\na=5\n");
    struct stat st;
    ASSERT_EQ(::stat(real.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
#endif
}

// On Windows a hidden file stays hidden after a write, and a read-only one is not written.
TEST(ProfileTest, WindowsAttributesSurviveAWrite) {
#ifndef _WIN32
    GTEST_SKIP() << "Windows' file attributes; POSIX modes are LinksAndPermissionsSurviveAWrite";
#else
    TempDir dir;
    const std::string hidden = dir.File("Hidden.ini");
    WriteFile(hidden, "[S]\na=1\n");
    ASSERT_TRUE(::SetFileAttributesW(PathFromUtf8(hidden).c_str(), FILE_ATTRIBUTE_HIDDEN));
    ASSERT_TRUE(WritePrivateProfileString("S", "a", "5", hidden));
    EXPECT_EQ(ReadFile(hidden), "[S]\na=5\n");
    EXPECT_TRUE(::GetFileAttributesW(PathFromUtf8(hidden).c_str()) & FILE_ATTRIBUTE_HIDDEN);

    const std::string readOnly = dir.File("ReadOnly.ini");
    WriteFile(readOnly, "[S]\na=1\n");
    ASSERT_TRUE(::SetFileAttributesW(PathFromUtf8(readOnly).c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_FALSE(WritePrivateProfileString("S", "a", "5", readOnly));
    EXPECT_EQ(ReadFile(readOnly), "[S]\na=1\n");
    ::SetFileAttributesW(PathFromUtf8(readOnly).c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"Hidden.ini", "ReadOnly.ini"}));
#endif
}

// Temporaries that interrupted writes left beside the file go at the next write: one of a
// process that no longer runs and one of this process's own; other files stay. (On POSIX,
// owners and live processes are in profile_files_test.cpp.)
TEST(ProfileTest, StaleTemporariesGoAtTheNextWrite) {
    TempDir dir;
#ifdef _WIN32
    const unsigned long self = ::GetCurrentProcessId();
#else
    const unsigned long self = static_cast<unsigned long>(::getpid());
#endif
    const std::string gone = ".Tarnwick.ini.tmp4294967290-0";  // no process has that number
    const std::string own = ".Tarnwick.ini.tmp" + std::to_string(self) + "-7";
    for (const std::string& name : {gone, own, std::string("Tarnwick.ini.bak")})
        WriteFile(dir.File(name), "[S]\na=0\n");
    ASSERT_TRUE(WritePrivateProfileString("S", "a", "1", dir.File("Tarnwick.ini")));
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"Tarnwick.ini", "Tarnwick.ini.bak"}));
}

// A folder named with letters beyond ASCII (a user's name) holds the file like any other.
TEST(ProfileTest, AFolderNamedBeyondAsciiHoldsTheFile) {
    TempDir dir;
    const fs::path folder = dir.Path() / PathFromUtf8("Zoë Łukasz");
    const std::string path = Utf8FromPath(folder / "Tarnwick.ini");
    ASSERT_TRUE(WritePrivateProfileString("S", "a", "1", path));
    ASSERT_TRUE(WritePrivateProfileString("S", "b", "2", path));
    EXPECT_EQ(test::ReadFile(folder / "Tarnwick.ini"), "[S]\na=1\nb=2\n");
    EXPECT_EQ(GetPrivateProfileInt("S", "b", 0, path), 2);
}

TEST(ProfileTest, SettingsPathResolution) {
    TempDir dir;
    fs::create_directory(dir.File("bin"));
    const std::string exe = Utf8FromPath(dir.Path() / "bin");
    test::ScopedEnv env;
    struct Case {
        const char* what;
        bool besideProgram;
        std::vector<std::pair<const char*, const char*>> vars;  // value nullptr: unset
        std::string expected;
    };
#ifdef _WIN32
    const std::string roaming = "C:\\Users\\Zoë\\AppData\\Roaming";
    const std::string here = roaming + "\\Tarnwick\\Tarnwick.ini";
    const Case cases[] = {
        {"a file beside the program wins",
         true,
         {{"APPDATA", roaming.c_str()}},
         exe + "\\Tarnwick.ini"},
        {"the user's application data", false, {{"APPDATA", roaming.c_str()}}, here},
    };
    const char* folderName = "Tarnwick";
#else
    const Case cases[] = {
        {"a file beside the program wins",
         true,
         {{"XDG_CONFIG_HOME", "/xdg"}, {"HOME", "/home/u"}},
         exe + "/Tarnwick.ini"},
        {"the desktop's configuration folder",
         false,
         {{"XDG_CONFIG_HOME", "/xdg"}, {"HOME", "/home/u"}},
         "/xdg/tarnwick/Tarnwick.ini"},
        {"a relative XDG_CONFIG_HOME is ignored",
         false,
         {{"XDG_CONFIG_HOME", "rel/dir"}, {"HOME", "/home/u"}},
         "/home/u/.config/tarnwick/Tarnwick.ini"},
        {"an empty XDG_CONFIG_HOME is ignored",
         false,
         {{"XDG_CONFIG_HOME", ""}, {"HOME", "/home/u"}},
         "/home/u/.config/tarnwick/Tarnwick.ini"},
        {"no XDG_CONFIG_HOME",
         false,
         {{"XDG_CONFIG_HOME", nullptr}, {"HOME", "/home/u"}},
         "/home/u/.config/tarnwick/Tarnwick.ini"},
        {"without a configuration folder the file is nowhere",
         false,
         {{"XDG_CONFIG_HOME", nullptr}, {"HOME", nullptr}},
         ""},
        {"nor with a relative HOME", false, {{"XDG_CONFIG_HOME", "x"}, {"HOME", "home/u"}}, ""},
    };
    const char* folderName = "tarnwick";
#endif
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(dir.File("bin/Tarnwick.ini"));
        if (c.besideProgram) WriteFile(dir.File("bin/Tarnwick.ini"), "");
        for (const auto& [name, value] : c.vars) env.Set(name, value);
        EXPECT_EQ(ResolveSettingsPath("Tarnwick.ini", exe, folderName), c.expected);
    }
    // A folder of that name beside the program is not a settings file.
    fs::remove(dir.File("bin/Tarnwick.ini"));
    fs::create_directory(dir.File("bin/Tarnwick.ini"));
    for (const auto& [name, value] : cases[1].vars) env.Set(name, value);
    const std::string config = Utf8FromPath(PathFromUtf8(cases[1].expected).parent_path());
    EXPECT_EQ(ResolveSettingsPath("Tarnwick.ini", exe, folderName), cases[1].expected);
    // The folder is the program's own, as it names it; without one, the file is beside it.
    EXPECT_EQ(ResolveSettingsPath("Other.ini", exe, "Other"),
              Utf8FromPath(PathFromUtf8(config).parent_path() / "Other" / "Other.ini"));
    EXPECT_EQ(ResolveSettingsPath("Other.ini", exe, ""),
              Utf8FromPath(dir.Path() / "bin/Other.ini"));
#ifdef _WIN32
    // Without an absolute APPDATA the shell names the user's application data.
    env.Set("APPDATA", "relative");
    const fs::path shell = PathFromUtf8(ResolveSettingsPath("Tarnwick.ini", exe, folderName));
    EXPECT_TRUE(shell.is_absolute()) << shell;
    EXPECT_EQ(shell.parent_path().filename(), "Tarnwick");
#endif
}

// The folder of the running program holds this very test.
TEST(ProfileTest, ExecutableDirIsThisTestsFolder) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "under node the running executable is node itself, not this test";
#endif
    const std::string dir = ExecutableDir();
    ASSERT_FALSE(dir.empty());
    EXPECT_TRUE(fs::path(dir).is_absolute()) << dir;
#ifdef _WIN32
    const char* name = "platform_profile_test.exe";
#else
    const char* name = "platform_profile_test";
#endif
    EXPECT_TRUE(fs::is_regular_file(PathFromUtf8(dir) / name)) << dir;
}

// Line ends and encodings: the file, the value read for "k" of [S], a write of k2=v, and the
// file after it. Lone CRs end lines; a UTF-16 file is read and written in its own encoding,
// and one that does not decode is left alone.
TEST(ProfileTest, LineEndsAndEncodings) {
    struct Case {
        const char* what;
        std::string before;
        const char* read;  // null: the default
        const char* key;
        std::string after;  // empty: the write fails and the file stays as it was
    } cases[] = {
        {"lone CRs: a key added to the section", "[S]\rk=5\rj=1\r", "5", "k2",
         "[S]\rk=5\rj=1\rk2=v\r"},
        {"lone CRs: a key replaced", "; x\r[S]\rk=5\r[T]\rk=6\r", "5", "k",
         "; x\r[S]\rk=v\r[T]\rk=6\r"},
        {"lone CRs: a section added after a last line without a break", "[T]\rk=1", nullptr, "k",
         "[T]\rk=1\r[S]\rk=v\r"},
        {"mixed breaks: the first one is the file's", "[S]\rk=5\n\r\nj=1", "5", "k2",
         "[S]\rk=5\n\r\nj=1\rk2=v\r"},
        {"UTF-16 little-endian", Utf16(u"\uFEFF; Gr\u00F6\u00DFe\r\n[S]\r\nk=7\r\n"), "7", "k",
         Utf16(u"\uFEFF; Gr\u00F6\u00DFe\r\n[S]\r\nk=v\r\n")},
        {"UTF-16 big-endian, a value and a character beyond the first plane",
         Utf16(u"\uFEFF[S]\nk=\u00E9t\u00E9\n; \U0001D11E\n", false), "\xC3\xA9t\xC3\xA9", "k2",
         Utf16(u"\uFEFF[S]\nk=\u00E9t\u00E9\nk2=v\n; \U0001D11E\n", false)},
        {"UTF-16 with nothing but its mark", Utf16(u"\uFEFF"), nullptr, "k",
         Utf16(u"\uFEFF[S]\nk=v\n")},
        {"UTF-16 with an odd number of bytes", Utf16(u"\uFEFF[S]\nk=7\n") + "\n", nullptr, "k", ""},
        {"UTF-16 with a lone surrogate", Utf16(u"\uFEFF[S]\nk=7\n") + Utf16(u"\xD800\n"), nullptr,
         "k", ""},
        {"UTF-16 with a surrogate pair cut at the end", Utf16(u"\uFEFF[S]\nk=7\n\xD834"), nullptr,
         "k", ""},
        {"UTF-16 little-endian without its mark", Utf16(u"[S]\r\nk=7\r\n"), nullptr, "k", ""},
        {"UTF-16 big-endian without its mark", Utf16(u"; x\n[S]\nk=7\n", false), nullptr, "k", ""},
        {"a NUL byte in a file of single bytes", std::string("[S]\nk=7\n\0", 9), nullptr, "k", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string path = dir.File("Tarnwick.ini");
        WriteFile(path, c.before);
        EXPECT_EQ(GetPrivateProfileString("S", "k", "<default>", path),
                  c.read ? c.read : "<default>");
        EXPECT_EQ(WritePrivateProfileString("S", c.key, "v", path), !c.after.empty());
        EXPECT_EQ(ReadFile(path), c.after.empty() ? c.before : c.after);
        EXPECT_EQ(dir.Entries(), std::vector<std::string>{"Tarnwick.ini"});
    }
}

// Several keys at once are the single writes one after another, made in one replacement; one
// refused name refuses them all.
TEST(ProfileTest, SeveralKeysAreTheSingleWritesInOne) {
    const std::string befores[] = {
        "",
        "[SessionInfo]\nIncludeCapitals=7\nColour=red\n",
        "; kept\r\n[Other]\r\nIncludeCountries=9\r\n[sessioninfo]\r\nincludelanguage = 0\r\n",
        "[SessionInfo]\rTotalQuestionsRequested=40",
        Utf16(u"\uFEFF[SessionInfo]\nIncludeLargestCity=7\n"),
    };
    const std::vector<ProfileWrite> writes = SevenWrites(1);
    for (const std::string& before : befores) {
        SCOPED_TRACE(before);
        TempDir dir;
        const std::string one = dir.File("one.ini"), all = dir.File("all.ini");
        WriteFile(one, before);
        WriteFile(all, before);
        for (const ProfileWrite& w : writes)
            ASSERT_TRUE(WritePrivateProfileString("SessionInfo", w.key, w.value, one));
        ASSERT_TRUE(WritePrivateProfileStrings("SessionInfo", writes, all));
        EXPECT_EQ(ReadFile(all), ReadFile(one));
        EXPECT_EQ(EditProfile(before, "SessionInfo", writes), ReadFile(one));
    }
    TempDir dir;
    const std::string path = dir.File("Tarnwick.ini");
    std::vector<ProfileWrite> refused = SevenWrites(1);
    refused[5].key = "Include=Language";
    EXPECT_FALSE(WritePrivateProfileStrings("SessionInfo", refused, path));
    EXPECT_TRUE(dir.Entries().empty());
    EXPECT_TRUE(WritePrivateProfileStrings("SessionInfo", {}, path));
}
