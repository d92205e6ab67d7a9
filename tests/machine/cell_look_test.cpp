// How attributes look without colours: on a monochrome monitor and in a colourless terminal.

#include <gtest/gtest.h>

#include "machine/front/cell_look.h"

namespace {

using machine::front::CellLook;

struct Case {
    uint8_t attribute;
    bool hidden, reverse, bright, underline;
};

void ExpectLook(const CellLook& look, const Case& c) {
    EXPECT_EQ(look.hidden, c.hidden);
    EXPECT_EQ(look.reverse, c.reverse);
    EXPECT_EQ(look.bright, c.bright);
    EXPECT_EQ(look.underline, c.underline);
}

TEST(CellLookTest, AMonochromeMonitorKnowsNormalBrightReverseUnderlineAndInvisible) {
    const Case cases[] = {
        {0x07, false, false, false, false}, {0x0F, false, false, true, false}, {0x70, false, true, false, false},
        {0x01, false, false, false, true},  {0x09, false, false, true, true},  {0x00, true, false, false, false},
        {0x08, true, false, false, false},  {0x87, false, false, false, false}, {0x1E, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.attribute));
        ExpectLook(machine::front::MonochromeLook(c.attribute), c);
    }
    EXPECT_EQ(machine::front::ColourAttributeFor(machine::front::MonochromeLook(0x70)), 0x70);
    EXPECT_EQ(machine::front::ColourAttributeFor(machine::front::MonochromeLook(0x09)), 0x0F);
    EXPECT_EQ(machine::front::ColourAttributeFor(machine::front::MonochromeLook(0x00)), 0x00);
}

// The browser's colours: the blue screen plain (its text bold), the green cursor bar and the
// pop-up windows in reverse, red marks (a tagged file, a menu's chosen item) underlined.
TEST(CellLookTest, ColoursWithoutColourKeepTheBrowsersDistinctions) {
    const Case cases[] = {
        {0x1E, false, false, true, false},  // list text, yellow on blue
        {0x17, false, false, false, false}, // a file that cannot be shown
        {0x2F, false, true, true, false},   // the cursor bar, white on green
        {0x14, false, false, false, true},  // a tagged file, red on blue
        {0x24, false, true, false, true},   // a tagged file under the cursor bar
        {0x2E, false, true, true, false},   // a menu item in a green window
        {0x4E, false, true, true, true},    // the chosen item, yellow on red
        {0x7C, false, true, true, false},   // a window frame, light red on light gray
        {0x01, false, false, false, true},  // blue on black, underlined as on a monochrome monitor
        {0x11, true, false, false, false},  // foreground as background
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.attribute));
        ExpectLook(machine::front::ColourlessLook(c.attribute, true), c);
    }
    // Bit 7 is blink, or the bright half of the background colours: light blue on light blue
    // is invisible, light blue on blue (blinking) is not.
    ExpectLook(machine::front::ColourlessLook(0x99, true), {0x99, false, false, true, false});
    ExpectLook(machine::front::ColourlessLook(0x99, false), {0x99, true, false, false, false});
}

}  // namespace
