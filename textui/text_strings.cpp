/*
 * String helpers for the dialogs: upper-casing that includes three code-page letters, breaking
 * text at blanks, and decimal conversion. ParseDecimal does the parsing, and StrToNum turns its
 * failure into 0.
 */
#include "textui/text_strings.h"

#include <algorithm>
#include <charconv>

void UpCaseChar(char& character) {
    const auto code = static_cast<uint8_t>(character);
    uint8_t upper = code;
    // Every other byte, other accented letters included, passes unchanged.
    if (code >= 'a' && code <= 'z') upper = static_cast<uint8_t>(code - 'a' + 'A');
    else if (code == 145) upper = 146;  // ae
    else if (code == 155) upper = 157;  // o with stroke
    else if (code == 134) upper = 143;  // a with ring
    character = static_cast<char>(upper);
}

void UpCaseString(std::string& text) {
    for (char& character : text) UpCaseChar(character);
}

std::vector<std::string> WrapAtBlanks(std::string_view text, std::size_t width) {
    // A width of 0 is treated as 1, so the loop that breaks long words always makes progress.
    width = std::max<std::size_t>(width, 1);
    std::vector<std::string> lines;
    std::string line;
    // Runs of blanks only separate words, wherever they occur; text that is empty or all blanks
    // gives no lines.
    std::size_t start = text.find_first_not_of(' ');
    while (start != std::string_view::npos) {
        const std::size_t end = std::min(text.find(' ', start), text.size());
        std::string_view word = text.substr(start, end - start);
        start = text.find_first_not_of(' ', end);
        if (!line.empty() && line.size() + 1 + word.size() <= width) {
            line += ' ';
            line += word;
            continue;
        }
        if (!line.empty()) lines.push_back(std::move(line));
        line.clear();
        while (word.size() > width) {
            // Example, width 8: "see C:\DOS\FORMAT.COM now" gives "see", "C:\DOS\", "FORMAT.C" and
            // "OM now".
            const std::size_t separator = word.substr(0, width).find_last_of("\\/");
            const std::size_t cut = separator == std::string_view::npos ? width : separator + 1;
            lines.emplace_back(word.substr(0, cut));
            word.remove_prefix(cut);
        }
        line = word;
    }
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

std::string NumToStr(int32_t value, uint8_t width, char fill) {
    std::string digits = std::to_string(value);
    int64_t power = 10;
    for (int k = 2; k <= width; ++k, power *= 10) {
        // Example: 42 with width 4 gets fills at 100 and 1000, giving two fills then "42". A
        // negative value is below every power, so it gets one fill for each step.
        if (value < power) digits.insert(digits.begin(), fill);
    }
    return digits;
}

bool ParseDecimal(const std::string& text, int32_t& value) {
    std::size_t start = text.find_first_not_of(' ');
    if (start == std::string::npos) return false;
    // from_chars accepts '-' but not '+', so a plus is stepped over here; a second sign after it
    // is refused.
    if (text[start] == '+') {
        ++start;
        if (start < text.size() && (text[start] == '-' || text[start] == '+')) return false;
    }
    const char* first = text.data() + start;
    const char* last = text.data() + text.size();
    int32_t parsed = 0;
    const auto [end, error] = std::from_chars(first, last, parsed);
    // Trailing characters, blanks included, and values outside int32 fail; value is then left
    // unchanged.
    if (error != std::errc{} || end != last) return false;
    value = parsed;
    return true;
}

int32_t StrToNum(const std::string& text) {
    int32_t value = 0;
    return ParseDecimal(text, value) ? value : 0;
}
