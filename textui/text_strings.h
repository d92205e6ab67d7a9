#pragma once
// Upper-casing (code page 865 letters included) and the number conversions of the dialogs.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// "a"-"z" and the Danish letters ae, o-slash and a-ring (145, 155, 134) to capitals.
void UpCaseChar(char& character);
void UpCaseString(std::string& text);

// Breaks text into lines of at most `width` characters at its blanks, so that no word is
// split. Only a word longer than a whole line is broken: after the last "\" or "/" that
// fits (a path keeps its file name whole), else at the width.
std::vector<std::string> WrapAtBlanks(std::string_view text, std::size_t width);

// The decimal form of value, with one fill character in front for each power of ten from
// 10 up to 10^(width-1) that value is below; a longer number is not cut.
std::string NumToStr(int32_t value, uint8_t width, char fill);
// Decimal conversion with leading blanks and an optional sign; 0 for anything else.
int32_t StrToNum(const std::string& text);
// The same conversion, answering false for text that is not a number.
bool ParseDecimal(const std::string& text, int32_t& value);
