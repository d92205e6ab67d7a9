// The temporary directory from VIZTMP, TEMP, TMP and TMPDIR, tested by making a file there.

#include <gtest/gtest.h>

#include <filesystem>

#include "shell/temp_dir.h"
#include "tests/support/test_machine.h"
#include "textui/global_settings.h"

namespace {

// One environment setup and the TempDir it must give. An empty expected value means no usable
// folder.
struct Case {
    const char* name;
    std::vector<std::string> environment;
    const char* expected;
};

// Each case gets a fresh folder as drive C, holding work\tmp and MYDIR. Only those folders exist,
// so C:\NOWHERE cannot be found.
TEST(FindTempDirTest, EnvironmentCases) {
    const Case cases[] = {
        {"a lower-case path gets upper-cased with a backslash", {"VIZTMP=c:\\work\\tmp"}, "C:\\WORK\\TMP\\"},
        {"a final backslash is kept", {"VIZTMP=C:\\WORK\\"}, "C:\\WORK\\"},
        {"a missing VIZTMP directory does not fall back to TEMP", {"VIZTMP=C:\\NOWHERE", "TEMP=C:\\WORK"}, ""},
        {"TEMP without blanks when VIZTMP is unset", {"PATH=C:\\", "TEMP=c:\\my dir "}, "C:\\MYDIR\\"},
        {"TMP after an empty TEMP", {"TEMP=", "TMP=C:\\WORK"}, "C:\\WORK\\"},
        {"TMPDIR last", {"TMPDIR=C:\\WORK"}, "C:\\WORK\\"},
        {"VIZTMP before the others", {"TMP=C:\\MYDIR", "VIZTMP=C:\\WORK"}, "C:\\WORK\\"},
        {"variable names in any case", {"viztmp=C:\\WORK"}, "C:\\WORK\\"},
        {"nothing set", {"PATH=C:\\"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::ScratchFolder folder;
        std::filesystem::create_directories(folder.path() / "work" / "tmp");
        std::filesystem::create_directories(folder.path() / "MYDIR");
        test_support::TestMachine pc([&](machine::Settings& s) { s.drives = {{'C', folder.path().string()}}; });
        pc->environment = c.environment;
        // Setting "stale" first proves FindTempDir overwrites TempDir, even with an empty string
        // when nothing is found.
        GlobalSettings.TempDir = "stale";
        FindTempDir();
        EXPECT_EQ(GlobalSettings.TempDir, c.expected);
        // No regular file may remain anywhere in the folder after the test file has been made.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path())) {
            EXPECT_FALSE(entry.is_regular_file()) << "left behind: " << entry.path();
        }
    }
}

TEST(FindTempDirTest, AnAbsoluteHostPathWorks) {
    test_support::ScratchFolder folder;
    test_support::TestMachine pc;
    pc->environment = {"TEMP=" + folder.path().string()};
    FindTempDir();
    // A host path is taken as it is: the expected value is the whole path upper-cased with a
    // backslash added.
    std::string expected = folder.path().string() + "\\";
    for (char& c : expected) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(GlobalSettings.TempDir, expected);
}

// An existing VIZMOR.$$$ in TEMP leaves TempDir empty, and the file keeps its contents.
TEST(FindTempDirTest, AFileOfThatNameIsNeitherOpenedNorErased) {
    test_support::ScratchFolder folder;
    folder.Write("VIZMOR.$$$", "not ours");
    test_support::TestMachine pc([&](machine::Settings& s) { s.drives = {{'C', folder.path().string()}}; });
    pc->environment = {"TEMP=C:\\"};
    FindTempDir();
    EXPECT_EQ(GlobalSettings.TempDir, "");
    EXPECT_EQ(folder.Read("VIZMOR.$$$"), "not ours");
}

}  // namespace
