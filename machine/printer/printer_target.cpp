/*
 * Builds a port's default target, a file named after its one-based port number, and parses
 * prefixed VIZMOR_LPTn values into a kind and its text.
 */
#include "machine/printer/printer_target.h"

#include <array>
#include <utility>

namespace machine::printer {

PrinterTarget DefaultPrinterTarget(int index) {
    return {PrinterTarget::Kind::kFile, "vizmor-lpt" + std::to_string(index + 1) + ".prn"};
}

bool ParsePrinterTarget(std::string_view text, PrinterTarget& target) {
    static constexpr std::array<std::pair<std::string_view, PrinterTarget::Kind>, 3> kKinds = {{
        {"file:", PrinterTarget::Kind::kFile},
        {"pipe:", PrinterTarget::Kind::kPipe},
        {"page:", PrinterTarget::Kind::kPage},
    }};
    for (const auto& [prefix, kind] : kKinds) {
        // The size check rejects a bare prefix such as "pipe:"; prefixes match case-sensitively,
        // and the first match wins.
        if (text.starts_with(prefix) && text.size() > prefix.size()) {
            target = {kind, std::string(text.substr(prefix.size()))};
            return true;
        }
    }
    return false;
}

}  // namespace machine::printer
