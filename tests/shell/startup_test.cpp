// The program's start-up run in-process: --help and --version, the start-up checks with
// their messages and exit codes.

#include <gtest/gtest.h>

#include "shell/startup.h"
#include "tests/support/test_machine.h"

namespace {

TEST(StartupTest, HelpAndVersionAnswerWithoutStartingTheProgram) {
    struct Case {
        std::vector<std::string> arguments;
        const char* first_line;
    } cases[] = {
        {{"--version"}, "VIZMOR 1.30\r\n"},
        {{"/AUTO", "--help"}, " USAGE: VIZMOR [/CHIPSET:number] [/AUTO] [/SKIPVESA] [/MONO] [files]\r\n"
                              "               [/PCXONLY]\r\n"},
    };
    for (const auto& c : cases) {
        test_support::TestMachine pc([](machine::Settings& s) { s.adapter = "mono"; });
        pc->arguments = c.arguments;
        EXPECT_EQ(VizmorMain(), 0);
        EXPECT_EQ(pc->standard_output.rfind(c.first_line, 0), 0u) << pc->standard_output;
    }
    test_support::TestMachine pc;
    pc->arguments = {"--help"};
    VizmorMain();
    EXPECT_NE(pc->standard_output.find("VIZMOR_KEYS"), std::string::npos);
}

TEST(StartupTest, NoUsableAdapterEndsWithItsMessageAndCodeOne) {
    test_support::TestMachine pc([](machine::Settings& s) { s.adapter = "mono"; });
    EXPECT_EQ(VizmorMain(), 1);
    EXPECT_EQ(pc->standard_output, "VIZMOR can not use this videocard, sorry!\r\n");
}

}  // namespace
