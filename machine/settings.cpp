/*
 * Fills a Settings from the VIZMOR_ strings of an environment, one variable at a time, leaving
 * defaults in place for unset or unknown names. Values are compared in lower case except paths,
 * commands, numbers and the key script. The first bad value stops the read with an error naming
 * it; fields set earlier keep their new values, and the bad field itself may already hold the
 * rejected value.
 */
#include "machine/settings.h"

#include <cctype>
#include <charconv>
#include <string_view>

namespace machine {

namespace {

std::string Lower(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

// DOS reports free space in 32 bits: at most 4 GB.
constexpr uint32_t kMaxDiskFreeKb = 4u * 1024 * 1024;

// from_chars stops at the first character it cannot use, so the end check rejects trailing text
// like "12k"; a sign, a leading space or a value above 32 bits also fails.
bool ParseUnsigned(std::string_view text, uint32_t& value, int base = 10) {
    if (text.empty()) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return error == std::errc() && end == text.data() + text.size();
}

// "C=/;D=/media/cdrom": drive letters to host folders.
bool ParseDrives(std::string_view text, std::map<char, std::string>& drives) {
    std::map<char, std::string> result;
    while (!text.empty()) {
        const std::size_t end = text.find(';');
        const std::string_view item = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Empty items, as from ";;" or a trailing ';', are skipped.
        if (item.empty()) continue;
        // Each item needs a letter, '=' and a non-empty folder; e.g. "d=/media" maps D to /media.
        if (item.size() < 3 || item[1] != '=' || !std::isalpha(static_cast<unsigned char>(item[0]))) {
            return false;
        }
        // A repeated letter keeps its last folder.
        result[static_cast<char>(std::toupper(static_cast<unsigned char>(item[0])))] =
            std::string(item.substr(2));
    }
    // A value with no usable item, such as "" or ";", is an error; the old map is replaced only on
    // success.
    if (result.empty()) return false;
    drives = std::move(result);
    return true;
}

}  // namespace

bool ReadSettings(const char* const* environment, Settings& settings, std::string& error) {
    // A null environment reads as empty.
    for (const char* const* entry = environment; entry != nullptr && *entry != nullptr; ++entry) {
        const std::string_view text(*entry);
        const std::size_t equals = text.find('=');
        // Entries without '=' or without the VIZMOR_ prefix are skipped.
        if (equals == std::string_view::npos || !text.starts_with("VIZMOR_")) continue;
        const std::string_view name = text.substr(0, equals);
        const std::string_view value = text.substr(equals + 1);
        const std::string lower = Lower(value);
        bool good = true;
        uint32_t number = 0;
        if (name == "VIZMOR_DISPLAY") {
            if (lower == "terminal") settings.display = Display::kTerminal;
            else if (lower == "window") settings.display = Display::kWindow;
            else if (lower == "headless") settings.display = Display::kHeadless;
            else good = false;
        } else if (name == "VIZMOR_GRAPHICS") {
            if (lower == "auto") settings.graphics = TerminalGraphics::kAuto;
            else if (lower == "sixel") settings.graphics = TerminalGraphics::kSixel;
            else if (lower == "kitty") settings.graphics = TerminalGraphics::kKitty;
            else if (lower == "symbols") settings.graphics = TerminalGraphics::kSymbols;
            else good = false;
        } else if (name == "VIZMOR_ADAPTER") {
            // The adapter checks the name against its personalities when it is built.
            good = !lower.empty();
            settings.adapter = lower;
        } else if (name == "VIZMOR_VRAM_KB") {
            good = ParseUnsigned(value, number) && number >= 64 && number <= 65536;
            settings.vram_kb = number;
        } else if (name == "VIZMOR_XMS_KB") {
            good = ParseUnsigned(value, number) && number <= 65535;
            settings.xms_kb = number;
        } else if (name == "VIZMOR_DISK_FREE_KB") {
            good = ParseUnsigned(value, number) && number <= kMaxDiskFreeKb;
            settings.disk_free_kb = number;
        } else if (name == "VIZMOR_DRIVES") {
            good = ParseDrives(value, settings.drives);
        } else if (name == "VIZMOR_LPT1" || name == "VIZMOR_LPT2" || name == "VIZMOR_LPT3") {
            // The name's last digit picks the index: LPT1 is 0, LPT3 is 2.
            good = printer::ParsePrinterTarget(value, settings.lpt[name.back() - '1']);
        } else if (name == "VIZMOR_KEYS") {
            settings.keys = std::string(value);
        } else if (name == "VIZMOR_REFUSE_MODE") {
            // Read as hexadecimal: "103" is mode 103h, inside the accepted 100h to 3FFFh.
            good = ParseUnsigned(value, number, 16) && number >= 0x100 && number <= 0x3FFF;
            settings.refused_vesa_mode = static_cast<uint16_t>(number);
        } else if (name == "VIZMOR_SOUND") {
            good = lower == "on" || lower == "off";
            settings.sound = lower == "on";
        }
        if (!good) {
            error = std::string(name) + ": not a valid value: \"" + std::string(value) + "\"";
            return false;
        }
    }
    return true;
}

}  // namespace machine
