// The options the start-up reads itself.

#include <gtest/gtest.h>

#include "shell/options.h"
#include "tests/support/test_machine.h"
#include "textui/global_settings.h"

namespace {

// Only a whole "/AUTO" or "/PCXONLY" in any letter case sets its flag. Longer words, a dash or a
// missing slash set nothing, and a file name beside an option does not hide it.
TEST(ParseOptionsTest, WholeArgumentsInAnyCase) {
    struct Case {
        std::vector<std::string> arguments;
        bool auto_mode;
        bool pcx_only;
    } cases[] = {
        {{}, false, false},
        {{"/AUTO"}, true, false},
        {{"/auto"}, true, false},
        {{"/Auto", "/pcxOnly"}, true, true},
        {{"/AUTOMATIC", "/PCXONLY2", "AUTO", "-auto"}, false, false},
        {{"picture.pcx", "/PCXONLY"}, false, true},
    };
    for (const auto& c : cases) {
        test_support::TestMachine pc;
        pc->arguments = c.arguments;
        // Clearing the settings keeps a flag left by the previous case from passing as this case's
        // result.
        GlobalSettings = {};
        ParseOptions();
        EXPECT_EQ(GlobalSettings.AutoMode, c.auto_mode) << ::testing::PrintToString(c.arguments);
        EXPECT_EQ(GlobalSettings.PcxOnly, c.pcx_only) << ::testing::PrintToString(c.arguments);
    }
}

}  // namespace
