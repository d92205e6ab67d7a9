#include "machine/boot/boot.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <clocale>
#include <exception>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "machine/boot/terminal_text.h"
#include "machine/front/front_end.h"
#include "machine/front/key_script.h"
#include "machine/machine.h"
#include "machine/program_end.h"
#include "machine/settings.h"

namespace machine::boot {

namespace {

constexpr int kInternalErrorExitCode = 70;

// The screen the program gets in a terminal is as wide as the terminal, up to 80 columns: a
// narrower terminal makes the program's own start-up check refuse to run.
void FitColumnsToTerminal(Settings& settings) {
    if (settings.display != Display::kTerminal) return;
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_col < settings.columns) {
        settings.columns = size.ws_col;
    }
}

// A terminal with fewer rows than the program needs: one line on standard error, before the
// screen is touched.
bool TerminalTooShort(const Settings& settings, int minimum_rows, std::ostream& errors) {
    if (settings.display != Display::kTerminal || minimum_rows <= 0) return false;
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_row >= minimum_rows) return false;
    errors << "vizmor: the terminal has " << size.ws_row << " rows; at least " << minimum_rows << " are needed\n";
    return true;
}

// "--help" and "--version" only print text: they run without a screen, so the terminal stays
// as it is and the text can go to a file or a pipe unmixed.
bool AsksForHelpOrVersion(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--help" || argument == "--version") return true;
    }
    return false;
}

// DOS ends lines with CR LF; the host's terminal and files want LF.
std::string HostLineEnds(const std::string& text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        result += text[i];
    }
    return result;
}

}  // namespace

int Boot(int argc, const char* const* argv, const char* const* environment, ProgramEntry entry,
         std::ostream& output, std::ostream& errors, const BootOptions& options) {
    Settings settings;
    std::string error;
    std::vector<front::ScriptStep> steps;
    if (!ReadSettings(environment, settings, error)) {
        errors << error << '\n';
        return kBadSettingExitCode;
    }
    if (!front::ParseKeyScript(settings.keys, steps, error)) {
        errors << "VIZMOR_KEYS: " << error << '\n';
        return kBadSettingExitCode;
    }
    if (AsksForHelpOrVersion(argc, argv) || !options.uses_screen) settings.display = Display::kHeadless;
    if (TerminalTooShort(settings, options.minimum_terminal_rows, errors)) return kTerminalTooShortExitCode;
    FitColumnsToTerminal(settings);

    std::unique_ptr<Machine> pc;
    try {
        pc = std::make_unique<Machine>(settings);
    } catch (const std::invalid_argument& refused) {
        // A device refused a setting (an adapter that does not exist, say); its message
        // names the variable.
        errors << refused.what() << '\n';
        return kBadSettingExitCode;
    } catch (const std::exception& failure) {
        errors << "vizmor: cannot start the machine: " << failure.what() << '\n';
        return kInternalErrorExitCode;
    }
    for (int i = 1; i < argc; ++i) pc->arguments.emplace_back(argv[i]);
    for (const char* const* entry_text = environment; entry_text && *entry_text; ++entry_text) {
        pc->environment.emplace_back(*entry_text);
    }

    int exit_code = 0;
    std::string message;
    {
        MachineBinding binding(*pc);
        try {
            exit_code = entry();
            pc->front->Present();
        } catch (const ProgramEnd& end) {
            exit_code = end.exit_code;
            message = end.message;
        } catch (const std::exception& failure) {
            exit_code = kInternalErrorExitCode;
            message = std::string("vizmor: internal error: ") + failure.what();
        }
        pc->front->Shutdown();
    }
    const std::string text = HostLineEnds(pc->standard_output);
    if (options.output_is_terminal) std::setlocale(LC_CTYPE, "");
    output << (options.output_is_terminal ? ForTerminal(text) : text) << std::flush;
    if (!message.empty()) errors << message << '\n';
    return exit_code;
}

}  // namespace machine::boot
