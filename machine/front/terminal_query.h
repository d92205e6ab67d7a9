#pragma once
// Asking the terminal on standard input and output what it can do, before curses takes it
// over: the queries are sent together with a device-attributes query ("ESC [ c"), which every
// terminal answers, and after all the others, so its answer marks the end of the answers.

#include <optional>
#include <string>
#include <vector>

namespace machine::front {

// Sends `queries` and then the device-attributes query, and answers everything the terminal
// sent back up to its answer to the last one, or what came within a short time. Empty when
// standard input or output is no terminal.
std::string AskTerminal(const std::string& queries);

// The numbers of the terminal's answer to the device-attributes query ("ESC [ ? 62 ; 4 c")
// among `answers`; nothing while they hold no complete one.
std::optional<std::vector<int>> DeviceAttributes(const std::string& answers);

}  // namespace machine::front
