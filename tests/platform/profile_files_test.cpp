// The settings files on the disk as someone else may have arranged them: links and folders
// that must not be used, files that must not be written, what a replacement keeps, temporaries
// left by interrupted writes, where the file is looked for, and writes killed at any instant.
// Cases of owners and permissions run in a child that is an unprivileged user (the tests run
// as root in CI, and root passes every permission check).
#include <gtest/gtest.h>

#if defined(_WIN32) || defined(__EMSCRIPTEN__)
// Owners, modes, links and processes as POSIX has them; Windows' own cases of the settings
// files are in profile_test.cpp, and under node there are no processes to fork.
TEST(ProfileFiles, NeedPosix) {
    GTEST_SKIP() << "owners, modes and processes as POSIX has them";
}
#else

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/profile/PrivateProfile.h"
#include "tests/support/Files.h"
#include "tests/support/Unprivileged.h"

using namespace plat;
namespace fs = std::filesystem;

namespace {

using test::ReadFile;
using test::WriteFile;

const std::string kBefore = "[S]\na=1\n";
const std::string kAfter = "[S]\na=2\n";

// Who owns a file of a case: the user the case runs as, the administrator, or another user.
enum class Owner { User, Root, Other };

constexpr uid_t kOtherUid = 1;  // "daemon" on Debian; any uid that is neither will do

// A tree of files made as root for one case, in a folder everyone may pass through: "home" is
// the user's own folder (0700), the rest is what the case puts there.
class Tree {
  public:
    explicit Tree(test::User user) : user_(user) {
        ::chmod(dir_.Path().c_str(), 0755);
        Folder("home", Owner::User, 0700);
    }
    std::string Path(const std::string& rel) const { return dir_.File(rel); }

    void Folder(const std::string& rel, Owner owner, mode_t mode) const {
        fs::create_directories(Path(rel));
        Give(rel, owner, mode);
    }
    void File(const std::string& rel, Owner owner, mode_t mode,
              const std::string& bytes = kBefore) const {
        WriteFile(Path(rel), bytes);
        Give(rel, owner, mode);
    }
    void Link(const std::string& rel, const std::string& target, Owner owner = Owner::User) const {
        fs::create_symlink(target, Path(rel));
        EXPECT_EQ(::lchown(Path(rel).c_str(), Uid(owner), Gid(owner)), 0);
    }
    void HardLink(const std::string& rel, const std::string& target) const {
        fs::create_hard_link(Path(target), Path(rel));
    }
    uid_t Uid(Owner owner) const {
        return owner == Owner::User ? user_.uid : owner == Owner::Root ? 0 : kOtherUid;
    }
    // Every name under the tree that looks like a temporary of a write.
    std::vector<std::string> Temporaries() const {
        std::vector<std::string> found;
        for (const std::string& e : dir_.Entries())
            if (e.find(".tmp") != std::string::npos) found.push_back(e);
        return found;
    }

  private:
    gid_t Gid(Owner owner) const {
        return owner == Owner::User ? user_.gid : owner == Owner::Root ? 0 : kOtherUid;
    }
    void Give(const std::string& rel, Owner owner, mode_t mode) const {
        EXPECT_EQ(::chown(Path(rel).c_str(), Uid(owner), Gid(owner)), 0);
        EXPECT_EQ(::chmod(Path(rel).c_str(), mode), 0);
    }

    test::User user_;
    test::TempDir dir_;
};

struct FileStat {
    bool link = false;
    mode_t mode = 0;
    uid_t uid = 0;
};

FileStat StatOf(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) return {};
    return {S_ISLNK(st.st_mode), st.st_mode & 07777, st.st_uid};
}

}  // namespace

// One file situation a row: what the tree holds, the path the profile is given, what the
// user reads of "a" (default 42), whether the user's write of a=2 succeeds, and the file that
// is (or is not) changed, with its mode and owner after the write.
TEST(ProfileFiles, FileSituations) {
    const std::optional<test::User> user = test::UnprivilegedUser();
    if (!user) GTEST_SKIP() << test::kNeedsRoot;
    struct Case {
        const char* what;
        void (*make)(const Tree&);
        const char* path;
        int read;
        bool written;
        const char* watched;  // the file that holds kAfter when written, kBefore otherwise
        mode_t mode;
        Owner owner;
    } cases[] = {
        {"the user's own file keeps its mode",
         [](const Tree& t) { t.File("home/Tarnwick.ini", Owner::User, 0640); }, "home/Tarnwick.ini",
         1, true, "home/Tarnwick.ini", 0640, Owner::User},
        {"a file the user's group may write, in the user's own folder",
         [](const Tree& t) { t.File("home/Tarnwick.ini", Owner::User, 0660); }, "home/Tarnwick.ini",
         1, true, "home/Tarnwick.ini", 0660, Owner::User},
        {"a read-only file is not written",
         [](const Tree& t) { t.File("home/Tarnwick.ini", Owner::User, 0444); }, "home/Tarnwick.ini",
         1, false, "home/Tarnwick.ini", 0444, Owner::User},
        {"root's file the user may not write",
         [](const Tree& t) { t.File("home/Tarnwick.ini", Owner::Root, 0644); }, "home/Tarnwick.ini",
         1, false, "home/Tarnwick.ini", 0644, Owner::Root},
        {"another's file, writable by everyone, is not used",
         [](const Tree& t) { t.File("home/Tarnwick.ini", Owner::Other, 0666); },
         "home/Tarnwick.ini", 42, false, "home/Tarnwick.ini", 0666, Owner::Other},
        {"a hard link to another user's file",
         [](const Tree& t) {
             t.Folder("theirs", Owner::Other, 0755);
             t.File("theirs/settings.ini", Owner::Other, 0644);
             t.HardLink("home/Tarnwick.ini", "theirs/settings.ini");
         },
         "home/Tarnwick.ini", 42, false, "theirs/settings.ini", 0644, Owner::Other},
        {"a link to the user's own file in another folder of the user's",
         [](const Tree& t) {
             t.Folder("home/dotfiles", Owner::User, 0700);
             t.File("home/dotfiles/Tarnwick.ini", Owner::User, 0644);
             t.Link("home/Tarnwick.ini", "dotfiles/Tarnwick.ini");
         },
         "home/Tarnwick.ini", 1, true, "home/dotfiles/Tarnwick.ini", 0644, Owner::User},
        {"a link to another user's file, writable by everyone",
         [](const Tree& t) {
             t.File("home/theirs.ini", Owner::Other, 0666);
             t.Link("home/Tarnwick.ini", "theirs.ini");
         },
         "home/Tarnwick.ini", 42, false, "home/theirs.ini", 0666, Owner::Other},
        {"a link to root's file",
         [](const Tree& t) {
             t.Folder("etc", Owner::Root, 0755);
             t.File("etc/tarnwick.ini", Owner::Root, 0644);
             t.Link("home/Tarnwick.ini", t.Path("etc/tarnwick.ini"));
         },
         "home/Tarnwick.ini", 42, false, "etc/tarnwick.ini", 0644, Owner::Root},
        {"a link to the user's own file in a folder others may write to",
         [](const Tree& t) {
             t.Folder("home/shared", Owner::User, 0757);
             t.File("home/shared/Tarnwick.ini", Owner::User, 0600);
             t.Link("home/Tarnwick.ini", "shared/Tarnwick.ini");
         },
         "home/Tarnwick.ini", 42, false, "home/shared/Tarnwick.ini", 0600, Owner::User},
        {"links to a folder and to a file, through folders of the user's own",
         [](const Tree& t) {
             t.Folder("home/dotfiles", Owner::User, 0700);
             t.Folder("home/dotfiles/config", Owner::User, 0700);
             t.File("home/dotfiles/config/kept.ini", Owner::User, 0600);
             t.Link("home/dotfiles/config/Tarnwick.ini", "kept.ini");
             t.Link("home/config", "dotfiles/config");
         },
         "home/config/Tarnwick.ini", 1, true, "home/dotfiles/config/kept.ini", 0600, Owner::User},
        {"a link to a link planted in another's folder anyone may write to, to the user's .profile",
         [](const Tree& t) {
             t.Folder("public", Owner::Other, 0777);
             t.File("home/.profile", Owner::User, 0644);
             t.Link("public/Tarnwick.ini", t.Path("home/.profile"), Owner::Other);
             t.Link("home/Tarnwick.ini", t.Path("public/Tarnwick.ini"));
         },
         "home/Tarnwick.ini", 42, false, "home/.profile", 0644, Owner::User},
        {"a link to a folder by way of a link in another's folder anyone may write to",
         [](const Tree& t) {
             t.Folder("public", Owner::Other, 0777);
             t.Folder("home/private", Owner::User, 0700);
             t.File("home/private/Tarnwick.ini", Owner::User, 0600);
             t.Link("public/config", t.Path("home/private"), Owner::Other);
             t.Link("home/config", t.Path("public/config"));
         },
         "home/config/Tarnwick.ini", 42, false, "home/private/Tarnwick.ini", 0600, Owner::User},
        {"a link planted in a folder anyone may write to, to the user's .profile",
         [](const Tree& t) {
             t.Folder("public", Owner::Root, 01777);
             t.File("home/.profile", Owner::User, 0644);
             t.Link("public/Tarnwick.ini", t.Path("home/.profile"));
         },
         "public/Tarnwick.ini", 42, false, "home/.profile", 0644, Owner::User},
        {"a link planted in the user's folder that the group may write to",
         [](const Tree& t) {
             t.Folder("home/team", Owner::User, 0770);
             t.File("home/.profile", Owner::User, 0644);
             t.Link("home/team/Tarnwick.ini", t.Path("home/.profile"));
         },
         "home/team/Tarnwick.ini", 42, false, "home/.profile", 0644, Owner::User},
        {"the user's file in a folder the group may write to",
         [](const Tree& t) {
             t.Folder("home/team", Owner::User, 0770);
             t.File("home/team/Tarnwick.ini", Owner::User, 0600);
         },
         "home/team/Tarnwick.ini", 42, false, "home/team/Tarnwick.ini", 0600, Owner::User},
        {"a file in another user's folder, writable by everyone",
         [](const Tree& t) {
             t.Folder("theirs", Owner::Other, 0777);
             t.File("theirs/Tarnwick.ini", Owner::Other, 0666);
         },
         "theirs/Tarnwick.ini", 42, false, "theirs/Tarnwick.ini", 0666, Owner::Other},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Tree tree(*user);
        c.make(tree);
        const std::string path = tree.Path(c.path);
        const std::string seen = test::RunAs(*user, [&] {
            const int read = GetPrivateProfileInt("S", "a", 42, path);
            const bool written = WritePrivateProfileString("S", "a", "2", path);
            return "read " + std::to_string(read) + (written ? ", written" : ", not written");
        });
        EXPECT_EQ(seen,
                  "read " + std::to_string(c.read) + (c.written ? ", written" : ", not written"));
        const std::string watched = tree.Path(c.watched);
        EXPECT_EQ(ReadFile(watched), c.written ? kAfter : kBefore);
        const FileStat st = StatOf(watched);
        EXPECT_FALSE(st.link);
        EXPECT_EQ(st.mode, c.mode);
        EXPECT_EQ(st.uid, tree.Uid(c.owner));
        EXPECT_EQ(tree.Temporaries(), std::vector<std::string>{});
        // Links stay as they were, and the path still leads to the watched file: only the file
        // itself changes.
        EXPECT_TRUE(fs::equivalent(path, watched));
    }
}

// Files and folders a write makes are the user's alone, whatever the umask; also where the
// configuration folder is a link to one kept elsewhere (dotfiles), the folders are made there.
TEST(ProfileFiles, ANewFileAndItsFoldersAreTheUsersAlone) {
    const std::optional<test::User> user = test::UnprivilegedUser();
    if (!user) GTEST_SKIP() << test::kNeedsRoot;
    Tree tree(*user);
    tree.Folder("home/dotfiles", Owner::User, 0700);
    tree.Link("home/linked", "dotfiles");
    for (const char* rel :
         {"home/config/tarnwick/Tarnwick.ini", "home/linked/tarnwick/Tarnwick.ini"}) {
        SCOPED_TRACE(rel);
        const std::string path = tree.Path(rel);
        EXPECT_EQ(test::RunAs(*user,
                              [&] {
                                  ::umask(0);
                                  return WritePrivateProfileString("S", "a", "2", path)
                                             ? "written"
                                             : "not written";
                              }),
                  "written");
        EXPECT_EQ(ReadFile(path), kAfter);
        EXPECT_EQ(StatOf(path).mode, 0600u);
        EXPECT_EQ(StatOf(path).uid, user->uid);
    }
    for (const char* rel : {"home/config", "home/config/tarnwick", "home/dotfiles/tarnwick"})
        EXPECT_EQ(StatOf(tree.Path(rel)).mode, 0700u) << rel;
}

// Root passes the permission checks, but a file no one may write stays as it is for root too.
TEST(ProfileFiles, ARootRunLeavesAReadOnlyFileAlone) {
    if (::geteuid() != 0) GTEST_SKIP() << "the case is about running as root";
    test::TempDir dir;
    const std::string path = dir.File("Tarnwick.ini");
    WriteFile(path, kBefore);
    ::chmod(path.c_str(), 0444);
    EXPECT_FALSE(WritePrivateProfileString("S", "a", "2", path));
    EXPECT_EQ(ReadFile(path), kBefore);
}

// A group that holds the user alone (the user's private group, as many systems give every
// user, here root's own) is no one else: a folder it may write to still holds settings.
TEST(ProfileFiles, AGroupOfTheUsersAloneIsNoOneElse) {
    const group* roots = ::getgrgid(0);
    if (::geteuid() != 0 || !roots || std::string(roots->gr_name) != "root" || roots->gr_mem[0])
        GTEST_SKIP() << "the case runs as root, whose group root has no other member";
    for (gid_t gid : {gid_t{0}, gid_t{kOtherUid}}) {
        SCOPED_TRACE(gid);
        test::TempDir dir;
        ASSERT_EQ(::chown(dir.Path().c_str(), 0, gid), 0);
        ASSERT_EQ(::chmod(dir.Path().c_str(), 0770), 0);
        const std::string path = dir.File("Tarnwick.ini");
        WriteFile(path, kBefore);
        EXPECT_EQ(WritePrivateProfileString("S", "a", "2", path), gid == 0);
        EXPECT_EQ(ReadFile(path), gid == 0 ? kAfter : kBefore);
    }
}

// Temporaries left beside the file by writes that never finished: the next write removes the
// user's own whose process is gone or that are older than ten minutes, and nothing else.
TEST(ProfileFiles, StaleTemporariesGoAtTheNextWrite) {
    const std::optional<test::User> user = test::UnprivilegedUser();
    if (!user) GTEST_SKIP() << test::kNeedsRoot;
    const pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    const std::string dead = std::to_string(gone);
    struct Case {
        std::string name;
        Owner owner;
        bool link;
        int age;  // seconds
        bool removed;
    } cases[] = {
        {".Tarnwick.ini.tmp" + dead + "-0", Owner::User, false, 0, true},
        {".Tarnwick.ini.tmp" + dead + "-7", Owner::User, false, 3600, true},
        {".Tarnwick.ini.tmp1-0", Owner::User, false, 0, false},  // its process runs
        {".Tarnwick.ini.tmp1-1", Owner::User, false, 3600, true},
        {".Tarnwick.ini.tmp" + dead + "-1", Owner::Other, false, 3600, false},
        {".Tarnwick.ini.tmp" + dead + "-2", Owner::User, true, 3600, false},
        {".Other.ini.tmp" + dead + "-0", Owner::User, false, 3600, false},
        {"Tarnwick.ini.tmp" + dead + "-0", Owner::User, false, 3600, false},
    };
    Tree tree(*user);
    tree.File("home/Tarnwick.ini", Owner::User, 0600);
    tree.File("home/keep.txt", Owner::User, 0600, "kept");
    for (const Case& c : cases) {
        const std::string rel = "home/" + c.name;
        if (c.link) {
            tree.Link(rel, "keep.txt");
        } else {
            tree.File(rel, c.owner, 0600, "half");
            const timespec times[2] = {{std::time(nullptr) - c.age, 0},
                                       {std::time(nullptr) - c.age, 0}};
            ::utimensat(AT_FDCWD, tree.Path(rel).c_str(), times, 0);
        }
    }
    const std::string path = tree.Path("home/Tarnwick.ini");
    EXPECT_EQ(test::RunAs(*user,
                          [&] {
                              return WritePrivateProfileString("S", "a", "2", path) ? "written"
                                                                                    : "not written";
                          }),
              "written");
    EXPECT_EQ(ReadFile(path), kAfter);
    EXPECT_EQ(ReadFile(tree.Path("home/keep.txt")), "kept");
    for (const Case& c : cases)
        EXPECT_EQ(fs::exists(fs::symlink_status(tree.Path("home/" + c.name))), !c.removed)
            << c.name;
}

// Where the settings file is looked for: what lies beside the program, the environment, and
// the path answered (relative to the tree; empty: nowhere, nothing is read or written).
TEST(ProfileFiles, WhereTheSettingsFileIs) {
    const std::optional<test::User> user = test::UnprivilegedUser();
    if (!user) GTEST_SKIP() << test::kNeedsRoot;
    // What stands beside the program in "bin": nothing, the user's file, a link to one, a folder.
    enum class Beside { Nothing, File, Link, Folder };
    struct Case {
        const char* what;
        Owner binOwner;
        mode_t binMode;
        Beside beside;
        Owner fileOwner;
        mode_t fileMode;
        const char* xdg;  // null: unset
        const char* home;
        const char* expected;  // relative: in the tree
    } cases[] = {
        {"the user's file beside the program, in the user's folder", Owner::User, 0755,
         Beside::File, Owner::User, 0644, "/xdg", "/home/u", "bin/Tarnwick.ini"},
        {"root's file beside the program, in root's folder", Owner::Root, 0755, Beside::File,
         Owner::Root, 0644, "/xdg", "/home/u", "bin/Tarnwick.ini"},
        {"beside the program in a folder anyone may write to", Owner::Root, 01777, Beside::File,
         Owner::User, 0644, "/xdg", "/home/u", "/xdg/tarnwick/Tarnwick.ini"},
        {"beside the program in a folder the group may write to", Owner::User, 0775, Beside::File,
         Owner::User, 0644, "/xdg", "/home/u", "/xdg/tarnwick/Tarnwick.ini"},
        {"a file beside the program that the group may write to", Owner::User, 0755, Beside::File,
         Owner::User, 0664, "/xdg", "/home/u", "/xdg/tarnwick/Tarnwick.ini"},
        {"another user's file beside the program", Owner::User, 0755, Beside::File, Owner::Other,
         0644, "/xdg", "/home/u", "/xdg/tarnwick/Tarnwick.ini"},
        {"a link beside the program to the user's file", Owner::User, 0755, Beside::Link,
         Owner::User, 0644, "/xdg", "/home/u", "/xdg/tarnwick/Tarnwick.ini"},
        {"a folder beside the program", Owner::User, 0755, Beside::Folder, Owner::User, 0755,
         "/xdg", "/home/u", "/xdg/tarnwick/Tarnwick.ini"},
        {"nothing beside the program, no XDG_CONFIG_HOME", Owner::User, 0755, Beside::Nothing,
         Owner::User, 0, nullptr, "/home/u", "/home/u/.config/tarnwick/Tarnwick.ini"},
        {"a relative XDG_CONFIG_HOME", Owner::User, 0755, Beside::Nothing, Owner::User, 0,
         "rel/dir", "/home/u", "/home/u/.config/tarnwick/Tarnwick.ini"},
        {"an empty XDG_CONFIG_HOME", Owner::User, 0755, Beside::Nothing, Owner::User, 0, "",
         "/home/u", "/home/u/.config/tarnwick/Tarnwick.ini"},
        {"HOME unset", Owner::User, 0755, Beside::Nothing, Owner::User, 0, nullptr, nullptr, ""},
        {"HOME relative", Owner::User, 0755, Beside::Nothing, Owner::User, 0, "rel/xdg", "home",
         ""},
        {"HOME empty", Owner::User, 0755, Beside::Nothing, Owner::User, 0, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Tree tree(*user);
        tree.Folder("bin", c.binOwner, c.binMode);
        if (c.beside == Beside::File) tree.File("bin/Tarnwick.ini", c.fileOwner, c.fileMode);
        if (c.beside == Beside::Folder) tree.Folder("bin/Tarnwick.ini", c.fileOwner, c.fileMode);
        if (c.beside == Beside::Link) {
            tree.File("home/Tarnwick.ini", c.fileOwner, c.fileMode);
            tree.Link("bin/Tarnwick.ini", tree.Path("home/Tarnwick.ini"));
        }
        const std::string bin = tree.Path("bin");
        const std::string seen = test::RunAs(*user, [&] {
            const std::pair<const char*, const char*> environment[] = {{"XDG_CONFIG_HOME", c.xdg},
                                                                       {"HOME", c.home}};
            for (auto [name, value] : environment) {
                if (value)
                    ::setenv(name, value, 1);
                else
                    ::unsetenv(name);
            }
            return ResolveSettingsPath("Tarnwick.ini", bin, "tarnwick");
        });
        const std::string expected = c.expected;
        EXPECT_EQ(seen, expected.empty() || expected[0] == '/' ? expected : tree.Path(expected));
    }
    // The program's own folder names the place when the program names no folder of its own.
    EXPECT_EQ(ResolveSettingsPath("Other.ini", "/opt/other", ""), "/opt/other/Other.ini");
}

// The file nowhere: nothing read, nothing written, nothing made anywhere.
TEST(ProfileFiles, NowhereHoldsNothing) {
    test::TempDir dir;
    const fs::path cwd = fs::current_path();
    fs::current_path(dir.Path());
    EXPECT_EQ(GetPrivateProfileInt("S", "a", 42, ""), 42);
    EXPECT_FALSE(WritePrivateProfileString("S", "a", "2", ""));
    EXPECT_FALSE(WritePrivateProfileStrings("S", std::vector<ProfileWrite>{{"a", "2"}}, ""));
    fs::current_path(cwd);
    EXPECT_TRUE(dir.Entries().empty());
}

// Links that lead nowhere, round in a circle or to nothing, give the defaults and take no write;
// the walk along them ends.
TEST(ProfileFiles, ALinkThatLeadsNowhereIsNotUsed) {
    test::TempDir dir;
    fs::create_symlink("b.ini", dir.File("a.ini"));
    fs::create_symlink("a.ini", dir.File("b.ini"));
    fs::create_symlink("gone/Tarnwick.ini", dir.File("Tarnwick.ini"));
    for (const char* name : {"a.ini", "Tarnwick.ini"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(GetPrivateProfileInt("S", "a", 42, dir.File(name)), 42);
        EXPECT_FALSE(WritePrivateProfileString("S", "a", "2", dir.File(name)));
    }
    size_t entries = 0;
    for (const fs::directory_entry& e : fs::directory_iterator(dir.Path())) {
        EXPECT_TRUE(e.is_symlink()) << e.path();
        ++entries;
    }
    EXPECT_EQ(entries, 3u);  // nothing made beside the links
}

// A writer killed at random instants, over and over: after every kill the file holds all
// seven old values or all seven new ones, a temporary it leaves is no more readable than the
// file, and the next write clears what the kills left.
TEST(ProfileFiles, AKillAtAnyInstantLeavesTheOldChoiceOrTheNew) {
    constexpr int kKills = 200;
    const char* const keys[] = {"IncludeCountries",       "IncludeWaterAreas",   "IncludeCapitals",
                                "IncludeLargestCity",     "IncludeMonitaryUnit", "IncludeLanguage",
                                "TotalQuestionsRequested"};
    std::vector<ProfileWrite> choices[2];
    for (int k = 0; k < 7; ++k) {
        choices[0].push_back({keys[k], std::to_string(k)});
        choices[1].push_back({keys[k], std::to_string(100 + k)});
    }
    test::TempDir dir;
    const std::string path = dir.File("Tarnwick.ini");
    std::string texts[2];
    for (int i : {1, 0}) {
        ASSERT_TRUE(WritePrivateProfileStrings("SessionInfo", choices[i], path));
        texts[i] = ReadFile(path);
    }
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);

    std::mt19937 random(12345);
    std::uniform_int_distribution<int> pause(0, 3000);  // microseconds
    int interrupted = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        const pid_t writer = ::fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            for (int n = 1;; ++n) WritePrivateProfileStrings("SessionInfo", choices[n % 2], path);
        }
        ::usleep(static_cast<useconds_t>(pause(random)));
        ::kill(writer, SIGKILL);
        ::waitpid(writer, nullptr, 0);
        const std::string now = ReadFile(path);
        ASSERT_TRUE(now == texts[0] || now == texts[1]) << "after kill " << kill << ":\n" << now;
        EXPECT_EQ(StatOf(path).mode, 0640u);
        for (const std::string& e : dir.Entries()) {
            if (e == "Tarnwick.ini") continue;
            ++interrupted;
            EXPECT_EQ(StatOf(dir.File(e)).mode & ~0640u, 0u) << e;
        }
    }
    EXPECT_GT(interrupted, 0) << "no kill landed inside a write";
    ASSERT_TRUE(WritePrivateProfileStrings("SessionInfo", choices[0], path));
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"Tarnwick.ini"});
    std::cout << "[ kills    ] " << kKills << " kills, " << interrupted
              << " of them inside a write\n";
}

#endif
