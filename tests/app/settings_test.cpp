// The settings file as the program uses it: one section of seven integer keys.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Application.h"
#include "tests/support/AppHarness.h"
#include "tests/support/Files.h"
#include "tests/support/Harness.h"

namespace {

using test::ReadFile;
using test::WriteFile;

}  // namespace

// Checks how integer settings are read from and written to an INI file, down to the exact bytes.
// Googletest builds a new fixture, and so a new harness, for each test, so a test that needs a
// file writes it first. These tests go through the shared SettingsProfile and look at the file
// directly with ReadFile and WriteFile. The last test stands outside the fixture because it needs
// its own environment, harness and profile.
class Settings : public ::testing::Test {
  protected:
    test::AppHarness h;  // points SettingsProfile at a folder of the test's own
};

TEST_F(Settings, WithoutAFileEveryKeyReadsItsDefault) {
    EXPECT_EQ(SettingsProfile.GetInt("IncludeCountries", 1), 1);
    EXPECT_EQ(SettingsProfile.GetInt("TotalQuestionsRequested", 25), 25);
    EXPECT_FALSE(std::filesystem::exists(h.SettingsFile()));
}

TEST_F(Settings, ValuesAreReadAsTheyStand) {
    WriteFile(
        h.SettingsFile(),
        "[SessionInfo]\nIncludeCountries=7\nIncludeLargestCity=7\nTotalQuestionsRequested=abc\n");
    // No clamping to 0 or 1 on reading: a caller can get 7 from a checkbox key.
    EXPECT_EQ(SettingsProfile.GetInt("IncludeCountries", 1), 7);
    EXPECT_EQ(SettingsProfile.GetInt("IncludeLargestCity", 1), 7);
    // The default stands in only for a missing key. This key is present, so text that is no number
    // gives 0, not 25.
    EXPECT_EQ(SettingsProfile.GetInt("TotalQuestionsRequested", 25), 0);
}

TEST_F(Settings, TheFirstWriteCreatesTheFileWithItsSection) {
    EXPECT_TRUE(SettingsProfile.WriteInt("IncludeCountries", 1));
    EXPECT_TRUE(SettingsProfile.WriteInt("TotalQuestionsRequested", -3));
    EXPECT_EQ(ReadFile(h.SettingsFile()),
              "[SessionInfo]\nIncludeCountries=1\nTotalQuestionsRequested=-3\n");
}

TEST_F(Settings, OtherKeysAndSectionsSurviveEveryWrite) {
    // The same key under [Other] must keep its 9, and the spaces around "=" must stay. The new key
    // takes over the file's CRLF line ends.
    const std::string before =
        "; kept\r\n[Other]\r\nIncludeCountries=9\r\n[SessionInfo]\r\nColour = "
        "red\r\nIncludeCountries=7\r\n";
    WriteFile(h.SettingsFile(), before);
    SettingsProfile.WriteInt("IncludeCountries", 1);
    SettingsProfile.WriteInt("IncludeLanguage", 0);
    EXPECT_EQ(ReadFile(h.SettingsFile()),
              "; kept\r\n[Other]\r\nIncludeCountries=9\r\n[SessionInfo]\r\nColour = "
              "red\r\nIncludeCountries=1\r\n"
              "IncludeLanguage=0\r\n");
}

TEST_F(Settings, AJunkOrUnusableFileGivesDefaultsAndLosesWritesSilently) {
    // The length 8 is needed: the first byte is NUL, so without it the string would be empty.
    WriteFile(h.SettingsFile(), std::string("\x00\xff[[[=\n\x01", 8));
    EXPECT_EQ(SettingsProfile.GetInt("IncludeCountries", 1), 1);
    // The file has to go first, as a directory cannot be created under a name already taken.
    std::filesystem::remove(h.SettingsFile());
    std::filesystem::create_directory(h.SettingsFile());  // a directory where the file should be
    EXPECT_EQ(SettingsProfile.GetInt("TotalQuestionsRequested", 25), 25);
    EXPECT_FALSE(SettingsProfile.WriteInt("TotalQuestionsRequested", 10));
    EXPECT_TRUE(std::filesystem::is_directory(h.SettingsFile()));
    // A failed write must not leave a partial file inside the directory either.
    EXPECT_TRUE(std::filesystem::is_empty(h.SettingsFile()));
}

// Without a configuration folder (HOME unset, empty or relative, and no absolute
// XDG_CONFIG_HOME) the settings are nowhere: the defaults answer, writes do nothing, and no file
// is made beside the program or in the working folder.
TEST(SettingsPlace, WithoutAConfigurationFolderNothingIsWrittenAnywhere) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows always names the user's application data";
#else
    const std::filesystem::path cwd = std::filesystem::current_path();
    // The cast gives all three elements one type; a bare nullptr would stop the list's type from
    // being deduced.
    for (const char* home : {static_cast<const char*>(nullptr), "", "relative/home"}) {
        SCOPED_TRACE(home ? home : "unset");
        test::ScopedEnv env;
        env.Set("HOME", home);
        env.Set("XDG_CONFIG_HOME", "relative/config");
        test::TempDir program, work;
        plat::ProgramIdentity identity = TarnwickIdentity();
        identity.programDir = program.Path().string();
        test::Harness h(identity);
        std::filesystem::current_path(work.Path());
        TProfile profile("SessionInfo", "Tarnwick.ini");
        EXPECT_EQ(profile.FileName(), "");
        EXPECT_EQ(profile.GetInt("TotalQuestionsRequested", 25), 25);
        EXPECT_FALSE(profile.WriteInts({{"IncludeCountries", 0}, {"TotalQuestionsRequested", 9}}));
        // Go back before the pass ends and its temporary folders are destroyed. The checks above
        // are EXPECTs, so a failure still reaches this line.
        std::filesystem::current_path(cwd);
        EXPECT_TRUE(program.Entries().empty());
        EXPECT_TRUE(work.Entries().empty());
    }
#endif
}
