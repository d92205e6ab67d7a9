/*
 * Sends queries to the terminal in raw mode and collects its replies until the device-attributes
 * answer arrives or time runs out. DeviceAttributes both ends that wait and parses the answer for
 * callers.
 */
#include "machine/front/terminal_query.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

namespace machine::front {

namespace {
constexpr int kAnswerTimeoutMs = 250;
constexpr char kDeviceAttributesQuery[] = "\033[c";
}  // namespace

std::optional<std::vector<int>> DeviceAttributes(const std::string& answers) {
    // Tries each ESC [ ? in turn, and only a run of digits and semicolons ending in 'c' counts. A
    // mode report such as "?1036;1$y" stops at '$' and is passed over. "\033[?62;4c" gives {62,
    // 4}.
    for (std::size_t at = answers.find("\033[?"); at != std::string::npos; at = answers.find("\033[?", at + 1)) {
        std::vector<int> numbers{0};
        std::size_t i = at + 3;
        for (; i < answers.size(); ++i) {
            const char character = answers[i];
            if (character >= '0' && character <= '9') {
                // Caps each number at 99999, so a long run of digits cannot overflow.
                numbers.back() = std::min(numbers.back() * 10 + (character - '0'), 99999);
            } else if (character == ';') {
                numbers.push_back(0);
            } else {
                break;
            }
        }
        if (i < answers.size() && answers[i] == 'c') return numbers;
    }
    return std::nullopt;
}

std::string AskTerminal(const std::string& queries) {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return {};
    termios saved{};
    if (tcgetattr(STDIN_FILENO, &saved) != 0) return {};
    termios raw = saved;
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    // VMIN and VTIME of 0 make read return at once with whatever is there. With echo and line
    // buffering off, the answers neither appear on screen nor wait for a newline.
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    const std::string request = queries + kDeviceAttributesQuery;
    std::string answers;
    if (write(STDOUT_FILENO, request.data(), request.size()) == static_cast<ssize_t>(request.size())) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kAnswerTimeoutMs);
        while (std::chrono::steady_clock::now() < until) {
            pollfd input{STDIN_FILENO, POLLIN, 0};
            // Polls in 20 ms slices until the 250 ms deadline. The saved settings are restored
            // afterwards, whether or not the write went through.
            if (poll(&input, 1, 20) <= 0) continue;
            char buffer[256];
            const ssize_t count = read(STDIN_FILENO, buffer, sizeof buffer);
            if (count > 0) answers.append(buffer, static_cast<std::size_t>(count));
            if (DeviceAttributes(answers)) break;
        }
    }
    tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    return answers;
}

}  // namespace machine::front
