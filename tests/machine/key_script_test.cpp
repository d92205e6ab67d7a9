// The headless key script: its tokens, and what it refuses.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/front/key_script.h"

namespace {

using machine::front::ParseKeyScript;
using machine::front::ScriptStep;
using Kind = ScriptStep::Kind;

// Spaces, tabs and newlines all separate tokens. "type:A1" gives one key step per character, so
// the eight tokens make nine steps.
TEST(KeyScriptTest, ReadsKeysTypedTextAndCommandsInOrder) {
    std::vector<ScriptStep> steps;
    std::string error;
    ASSERT_TRUE(ParseKeyScript("  F3 type:A1\t@text=out/screen.txt @attrs=a.txt\n@png=p.png @wait=12 Ctrl+Break - ", steps, error))
        << error;
    ASSERT_EQ(steps.size(), 9u);
    EXPECT_EQ(steps[0].kind, Kind::kKey);
    EXPECT_EQ(steps[0].key.Code(), 0x3D00);
    EXPECT_EQ(steps[1].key.Code(), 0x1E41);
    EXPECT_EQ(steps[2].key.Code(), 0x0231);
    // Steps compare whole (kind, key, path, number); a file command carries only its path.
    EXPECT_EQ(steps[3], (ScriptStep{Kind::kWriteText, {}, "out/screen.txt", 0}));
    EXPECT_EQ(steps[4], (ScriptStep{Kind::kWriteAttributes, {}, "a.txt", 0}));
    EXPECT_EQ(steps[5], (ScriptStep{Kind::kWritePng, {}, "p.png", 0}));
    EXPECT_EQ(steps[6], (ScriptStep{Kind::kWait, {}, {}, 12}));
    EXPECT_EQ(steps[7].kind, Kind::kCtrlBreak);
    // A lone "-" is the minus key itself, code 0C2Dh.
    EXPECT_EQ(steps[8].key.Code(), 0x0C2D);
}

// Each bad token follows a valid "Enter", and the error must quote that token, so the message
// points at the offending token and not just at the script.
TEST(KeyScriptTest, RefusesUnknownTokensAndNamesThem) {
    const char* bad[] = {"F11", "F0", "Alt+1", "Ctrl+", "Enterr", "ab", "@wait=x", "@wait=",
                         "@text=", "type:", "@png"};
    for (const char* token : bad) {
        SCOPED_TRACE(token);
        std::vector<ScriptStep> steps;
        std::string error;
        EXPECT_FALSE(ParseKeyScript(std::string("Enter ") + token, steps, error));
        EXPECT_NE(error.find(token), std::string::npos);
    }
}

}  // namespace
