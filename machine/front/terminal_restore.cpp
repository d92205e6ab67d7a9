/*
 * Makes sure the terminal is put back when a signal ends the run, using only file-scope storage
 * because the handler may touch nothing else. ArmTerminalRestore saves the terminal modes of
 * standard input and installs one handler for the nine signals. SetTerminalResetSequence then
 * supplies the bytes to write. DisarmTerminalRestore puts the earlier dispositions back. On a
 * signal, the handler writes the reset bytes and the saved modes, then raises the same signal
 * again under its default action.
 */
#include "machine/front/terminal_restore.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace machine::front {

namespace {

constexpr std::array<int, 9> kSignals{SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// Fixed storage: a signal handler may not allocate.
char reset_bytes[512];
std::size_t reset_length = 0;
termios saved_modes{};
bool have_modes = false;
bool armed = false;
// Indexed like kSignals, so previous_actions[i] holds what kSignals[i] had before arming.
std::array<struct sigaction, kSignals.size()> previous_actions{};

void RestoreAndReraise(int signal_number) {
    if (reset_length > 0) {
        [[maybe_unused]] const ssize_t written = write(STDOUT_FILENO, reset_bytes, reset_length);
    }
    if (have_modes) tcsetattr(STDIN_FILENO, TCSANOW, &saved_modes);
    struct sigaction default_action {};
    default_action.sa_handler = SIG_DFL;
    sigemptyset(&default_action.sa_mask);
    sigaction(signal_number, &default_action, nullptr);
    // The handler was not installed with SA_NODEFER, so the signal is blocked while it runs. The
    // raised signal stays pending and takes its default action once the handler returns.
    raise(signal_number);
}

}  // namespace

void SetTerminalResetSequence(const std::string& reset_sequence) {
    // The length is zeroed before the copy, so a signal arriving mid-copy writes nothing rather
    // than mixed bytes.
    reset_length = 0;
    std::memcpy(reset_bytes, reset_sequence.data(), std::min(reset_sequence.size(), sizeof reset_bytes));
    // Anything past 512 bytes is cut off; the handler writes exactly this many bytes.
    reset_length = std::min(reset_sequence.size(), sizeof reset_bytes);
}

void ArmTerminalRestore() {
    // The modes are read again on every call, even when already armed. If standard input is not a
    // terminal this fails, and the handler then skips tcsetattr.
    have_modes = tcgetattr(STDIN_FILENO, &saved_modes) == 0;
    if (armed) return;
    struct sigaction action {};
    action.sa_handler = RestoreAndReraise;
    sigemptyset(&action.sa_mask);
    // SA_RESETHAND lets the handler run at most once per signal; a second delivery gets the
    // default action.
    action.sa_flags = SA_RESETHAND;
    for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &action, &previous_actions[i]);
    armed = true;
}

void DisarmTerminalRestore() {
    if (!armed) return;
    for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &previous_actions[i], nullptr);
    armed = false;
    // Clearing the length means a later ArmTerminalRestore writes no stale bytes until a new
    // sequence is set.
    reset_length = 0;
}

}  // namespace machine::front
