/*
 * Splits the VIZMOR_KEYS text on blanks and turns each token into one or more ScriptSteps. Tokens
 * are tried as write commands, @wait, type:, Ctrl+Break, named keys and finally a single
 * character, in that order. Characters are decoded from UTF-8 and mapped to code page 437 before a
 * BIOS key is chosen for them. The first token that fits none of these forms stops the parse.
 */
#include "machine/front/key_script.h"

#include <charconv>
#include <optional>

#include "machine/front/code_page_437.h"

namespace machine::front {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The key for one typed character (UTF-8, mapped to code page 437), or nothing.
std::optional<keyboard::BiosKey> CharacterKey(std::string_view text, std::size_t& position) {
    const std::optional<char32_t> character = NextUtf8(text, position);
    // Control characters and DEL are refused, so only printable characters can be typed; blanks
    // never reach here because they split tokens.
    if (!character || *character < 0x20 || *character == 0x7F) return std::nullopt;
    const std::optional<uint8_t> code = UnicodeToCp437(*character);
    if (!code) return std::nullopt;
    return keyboard::KeyForCharacter(*code);
}

bool ParseToken(std::string_view token, std::vector<ScriptStep>& steps) {
    struct Command {
        std::string_view prefix;
        ScriptStep::Kind kind;
    };
    // Checked first, so a path may hold any characters up to the next blank; a prefix with nothing
    // after it is an error.
    static constexpr Command kWrites[] = {{"@text=", ScriptStep::Kind::kWriteText},
                                          {"@attrs=", ScriptStep::Kind::kWriteAttributes},
                                          {"@png=", ScriptStep::Kind::kWritePng}};
    for (const Command& command : kWrites) {
        if (token.starts_with(command.prefix)) {
            if (token.size() == command.prefix.size()) return false;
            steps.push_back({command.kind, {}, std::string(token.substr(command.prefix.size())), 0});
            return true;
        }
    }
    if (token.starts_with("@wait=")) {
        const std::string_view digits = token.substr(6);
        uint32_t count = 0;
        // from_chars takes no sign or blanks: "@wait=12x" stops at x and fails the end check,
        // "@wait=" fails as empty, and a number beyond uint32_t fails with result_out_of_range.
        const auto [end, failure] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
        if (digits.empty() || failure != std::errc() || end != digits.data() + digits.size()) return false;
        steps.push_back({ScriptStep::Kind::kWait, {}, {}, count});
        return true;
    }
    if (token.starts_with("type:")) {
        const std::string_view text = token.substr(5);
        if (text.empty()) return false;
        // CharacterKey moves `position` past each UTF-8 sequence, so "type:ab" yields two kKey
        // steps; a single character that cannot be typed rejects the whole token.
        for (std::size_t position = 0; position < text.size();) {
            const std::optional<keyboard::BiosKey> key = CharacterKey(text, position);
            if (!key) return false;
            steps.push_back({ScriptStep::Kind::kKey, *key, {}, 0});
        }
        return true;
    }
    // Ctrl+Break gets its own kind, so the headless front end calls PressCtrlBreak rather than
    // pressing a key.
    if (keyboard::IsCtrlBreakName(token)) {
        steps.push_back({ScriptStep::Kind::kCtrlBreak, keyboard::kCtrlBreakKey, {}, 0});
        return true;
    }
    if (const std::optional<keyboard::BiosKey> key = keyboard::NamedKey(token)) {
        steps.push_back({ScriptStep::Kind::kKey, *key, {}, 0});
        return true;
    }
    // Last resort: a token that is exactly one typeable character, such as "x". A token like "xy"
    // leaves `position` short of its end and is refused; typing it takes "type:xy".
    std::size_t position = 0;
    const std::optional<keyboard::BiosKey> key = CharacterKey(token, position);
    if (!key || position != token.size()) return false;
    steps.push_back({ScriptStep::Kind::kKey, *key, {}, 0});
    return true;
}

}  // namespace

bool ParseKeyScript(std::string_view script, std::vector<ScriptStep>& steps, std::string& error) {
    std::vector<ScriptStep> result;
    std::size_t position = 0;
    while (position < script.size()) {
        if (IsBlank(script[position])) {
            ++position;
            continue;
        }
        std::size_t end = position;
        while (end < script.size() && !IsBlank(script[end])) ++end;
        const std::string_view token = script.substr(position, end - position);
        if (!ParseToken(token, result)) {
            error = "not a key or command: \"" + std::string(token) + "\"";
            return false;
        }
        position = end;
    }
    // Steps are collected separately and moved out only on success, so a failed parse leaves the
    // caller's `steps` as they were.
    steps = std::move(result);
    return true;
}

}  // namespace machine::front
