// Upper-casing with the Danish letters and the number conversions.

#include <gtest/gtest.h>

#include "textui/text_strings.h"

namespace {

// The string case shows that the three other high bytes stay as they are. The loop then checks all
// 256 codes: only a..z and codes 145, 155 and 134 may change.
TEST(TextStringsTest, UpCaseKnowsTheDanishLettersOnly) {
    std::string text = "az AZ 09 \x91\x9B\x86 \x82\x84\x94";
    UpCaseString(text);
    EXPECT_EQ(text, "AZ AZ 09 \x92\x9D\x8F \x82\x84\x94");
    for (int code = 0; code < 256; ++code) {
        char character = static_cast<char>(code);
        UpCaseChar(character);
        const bool changes = (code >= 'a' && code <= 'z') || code == 145 || code == 155 || code == 134;
        EXPECT_EQ(static_cast<uint8_t>(character) != code, changes) << code;
    }
}

// Runs of blanks collapse and blanks at either end vanish, and empty text gives no lines. A word
// wider than the line is broken after its last backslash or slash that fits. Without one, it is
// cut at exactly the width, as ABCDEFGHIJ at 4 shows.
TEST(TextStringsTest, WrapAtBlanksNeverSplitsAWordThatFitsALine) {
    using Lines = std::vector<std::string>;
    struct Case {
        const char* text;
        std::size_t width;
        Lines lines;
    } cases[] = {
        {"DOGGIE.PCX: the scan lines are shorter than the picture's width", 28,
         {"DOGGIE.PCX: the scan lines", "are shorter than the", "picture's width"}},
        {"exactly ten", 11, {"exactly ten"}},
        {"  blanks   between  ", 8, {"blanks", "between"}},
        {"", 10, {}},
        // Only a word longer than a line is broken, after a separator when it has one.
        {"Creating C:\\TEMP\\PICTURES\\VIZMOR.TMP: disk full", 16,
         {"Creating", "C:\\TEMP\\", "PICTURES\\", "VIZMOR.TMP: disk", "full"}},
        {"/tmp/a/VIZMOR.TMP", 12, {"/tmp/a/", "VIZMOR.TMP"}},
        {"ABCDEFGHIJ", 4, {"ABCD", "EFGH", "IJ"}},
    };
    for (const Case& c : cases) EXPECT_EQ(WrapAtBlanks(c.text, c.width), c.lines) << c.text;
}

// One fill character is added per power of ten up to the width that the value does not reach. The
// width is not a field size: 1234 at width 2 stays whole, and -5 at width 3 gets two fills and
// comes out four characters long.
TEST(TextStringsTest, NumToStrPadsForEachMissingPowerOfTen) {
    struct Case {
        int32_t value;
        uint8_t width;
        char fill;
        const char* expected;
    } cases[] = {
        {5, 3, '0', "005"}, {1234, 2, ' ', "1234"}, {0, 1, '0', "0"}, {0, 0, ' ', "0"},
        {42, 5, ' ', "   42"}, {100, 3, '0', "100"}, {99, 3, '0', "099"},
        {-5, 3, ' ', "  -5"},  // every power is above a negative value
    };
    for (const Case& c : cases) EXPECT_EQ(NumToStr(c.value, c.width, c.fill), c.expected) << c.value;
}

// Leading blanks and one sign are accepted. Anything after the digits, a bare or doubled sign, or
// a value beyond the 32-bit range gives 0, while 2147483647 itself is read.
TEST(TextStringsTest, StrToNumIsDecimalWithLeadingBlanksAndASign) {
    struct Case {
        const char* text;
        int32_t expected;
    } cases[] = {
        {"123", 123}, {"  42", 42}, {"-5", -5}, {"+7", 7}, {"0", 0}, {"2147483647", 2147483647},
        {"", 0}, {"   ", 0}, {"5-", 0}, {"12a", 0}, {"-", 0}, {"+-3", 0}, {"4 ", 0}, {"99999999999", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(StrToNum(c.text), c.expected) << '"' << c.text << '"';
}

}  // namespace
