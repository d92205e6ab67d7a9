/*
 * Runs a program on a pseudo-terminal and mirrors everything it writes into a libvterm screen that
 * tests read back as text, cells, cursor and alternate-screen state. The constructor forks the
 * child and sets up the in-memory terminal. Pump is the one place output moves from the pty into
 * vterm, and WaitFor, WaitForExit and Resize all go through it. Keys are encoded by vterm and
 * leave through the same output callback that answers the program's queries, so both reach the
 * program through SendBytes. Reap records the exit code once, and the destructor and Signal check
 * it before touching the child.
 */
#include "tests/support/pty_terminal.h"

#include "machine/front/code_page_437.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <system_error>
#include <thread>

extern char** environ;

namespace test_support {

namespace {

// This process's environment with `changes` ("NAME=value") applied.
std::vector<std::string> MergedEnvironment(const std::vector<std::string>& changes, const std::string& term) {
    // Entries whose name matches a change are dropped from the inherited environment, then every
    // change is appended, so a change always wins over the inherited value.
    std::vector<std::string> result;
    // The name is everything before the first '='; an entry without '=' counts whole as its name.
    const auto name_of = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
    std::vector<std::string> all = changes;
    // TERM is treated as one more change, so the terminal type in the options replaces any TERM
    // this process has.
    all.push_back("TERM=" + term);
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text(*entry);
        bool replaced = false;
        for (const std::string& change : all) replaced = replaced || name_of(change) == name_of(text);
        if (!replaced) result.push_back(text);
    }
    result.insert(result.end(), all.begin(), all.end());
    return result;
}

}  // namespace

PtyTerminal::PtyTerminal(const PtyOptions& options)
    : rows_(options.rows),
      columns_(options.columns),
      device_attributes_(options.device_attributes),
      answers_(options.answers) {
    if (options.argv.empty()) throw std::invalid_argument("PtyTerminal: no program");
    std::vector<std::string> environment = MergedEnvironment(options.environment, options.term);
    // The argument and environment arrays are built before forking, so the child does nothing
    // between fork and execve but chdir.
    std::vector<char*> argv_pointers, environment_pointers;
    for (const std::string& argument : options.argv) argv_pointers.push_back(const_cast<char*>(argument.c_str()));
    argv_pointers.push_back(nullptr);
    for (const std::string& entry : environment) environment_pointers.push_back(const_cast<char*>(entry.c_str()));
    environment_pointers.push_back(nullptr);

    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows_);
    size.ws_col = static_cast<unsigned short>(columns_);
    // forkpty gives the child the pty as its controlling terminal, already sized to rows_ x
    // columns_.
    child_ = forkpty(&master_, nullptr, nullptr, &size);
    if (child_ < 0) throw std::system_error(errno, std::generic_category(), "forkpty");
    if (child_ == 0) {
        // Exit codes 126 (bad working directory) and 127 (execve failed; argv[0] is not searched
        // on PATH) reach the test through WaitForExit.
        if (!options.working_directory.empty() && chdir(options.working_directory.c_str()) != 0) _exit(126);
        execve(argv_pointers[0], argv_pointers.data(), environment_pointers.data());
        _exit(127);
    }
    // Non-blocking, so the read loop in Pump ends with EAGAIN once the pty is drained instead of
    // blocking.
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);

    vterm_ = vterm_new(rows_, columns_);
    vterm_set_utf8(vterm_, 1);
    // Everything vterm emits, both answers to the program's queries and encoded keys, goes to
    // AnswerTerminal.
    vterm_output_set_callback(vterm_, AnswerTerminal, this);
    screen_ = vterm_obtain_screen(vterm_);
    // Only the cursor and property callbacks are set, and they keep cursor_row_, cursor_column_,
    // cursor_visible_ and alternate_screen_ up to date.
    static const VTermScreenCallbacks callbacks = {
        nullptr, nullptr, MoveCursor, SetProperty, nullptr, nullptr, nullptr, nullptr,
    };
    vterm_screen_set_callbacks(screen_, &callbacks, this);
    // Without this the screen would not track the program's switch to the alternate screen.
    vterm_screen_enable_altscreen(screen_, 1);
    vterm_screen_reset(screen_, 1);
}

PtyTerminal::~PtyTerminal() {
    // A program already reaped is not signalled. The blocking Reap collects the killed child so no
    // zombie remains.
    if (!exit_code_ && child_ > 0) {
        kill(child_, SIGKILL);
        Reap(true);
    }
    if (master_ >= 0) close(master_);
    if (vterm_ != nullptr) vterm_free(vterm_);
}

void PtyTerminal::AnswerTerminal(const char* bytes, size_t length, void* self) {
    auto* terminal = static_cast<PtyTerminal*>(self);
    std::string answer(bytes, length);
    // The in-memory terminal gives each answer in one piece.
    const bool device_attributes = answer.starts_with("\033[?") && answer.ends_with("c");
    // A device attributes answer is recognised by its "ESC [ ?" ... "c" shape and swapped whole
    // for the configured one.
    if (device_attributes && !terminal->device_attributes_.empty()) answer = terminal->device_attributes_;
    // Pairs are tried in order against the current answer, so a later pair sees the text an
    // earlier one produced. Key bytes pass through here too, so a prefix matching them would
    // replace them.
    for (const auto& [original, replacement] : terminal->answers_) {
        if (answer.starts_with(original)) answer = replacement;
    }
    terminal->SendBytes(answer);
}

int PtyTerminal::MoveCursor(VTermPos position, VTermPos, int visible, void* self) {
    auto* terminal = static_cast<PtyTerminal*>(self);
    terminal->cursor_row_ = position.row;
    terminal->cursor_column_ = position.col;
    terminal->cursor_visible_ = visible != 0;
    return 1;
}

int PtyTerminal::SetProperty(VTermProp property, VTermValue* value, void* self) {
    auto* terminal = static_cast<PtyTerminal*>(self);
    if (property == VTERM_PROP_ALTSCREEN) terminal->alternate_screen_ = value->boolean != 0;
    if (property == VTERM_PROP_CURSORVISIBLE) terminal->cursor_visible_ = value->boolean != 0;
    return 1;
}

void PtyTerminal::Pump(std::chrono::milliseconds wait) {
    pollfd descriptor{master_, POLLIN, 0};
    // Zero or a failed poll means nothing arrived within `wait`, and the screen is left as it was.
    if (poll(&descriptor, 1, static_cast<int>(wait.count())) <= 0) return;
    char buffer[65536];
    for (;;) {
        const ssize_t count = read(master_, buffer, sizeof buffer);
        if (count <= 0) break;  // EAGAIN: nothing more now; EIO: the program closed the terminal
        output_.append(buffer, static_cast<std::size_t>(count));
        vterm_input_write(vterm_, buffer, static_cast<std::size_t>(count));
    }
    // Flushes damage vterm may still be holding, so the cells read afterwards reflect all the
    // bytes just written.
    vterm_screen_flush_damage(screen_);
}

bool PtyTerminal::WaitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const Clock::time_point until = Clock::now() + timeout;
    for (;;) {
        // Output already waiting is checked first, so a condition that already holds returns
        // without any wait.
        Pump(std::chrono::milliseconds(0));
        if (done()) return true;
        if (Clock::now() >= until) return false;
        Pump(std::chrono::milliseconds(20));
        if (done()) return true;
        // Once the program has exited, output it wrote before exiting is drained once more and the
        // result is final, rather than waiting out the whole timeout.
        Reap(false);
        if (exit_code_) {
            Pump(std::chrono::milliseconds(0));
            return done();
        }
    }
}

bool PtyTerminal::WaitForText(const std::string& text, std::chrono::milliseconds timeout) {
    return WaitFor([&] { return ScreenText().find(text) != std::string::npos; }, timeout);
}

void PtyTerminal::Reap(bool block) {
    if (exit_code_ || child_ <= 0) return;
    int status = 0;
    if (waitpid(child_, &status, block ? 0 : WNOHANG) != child_) return;
    // A child ended by a signal is reported as 128 + the signal: SIGKILL (9) gives 137.
    exit_code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::optional<int> PtyTerminal::WaitForExit(std::chrono::milliseconds timeout) {
    const Clock::time_point until = Clock::now() + timeout;
    while (!exit_code_ && Clock::now() < until) {
        Pump(std::chrono::milliseconds(20));
        Reap(false);
    }
    // Drains what the program wrote just before exiting, so Output and the screen are complete
    // when the code is returned.
    Pump(std::chrono::milliseconds(0));
    return exit_code_;
}

// vterm encodes the key for the terminal type and hands the bytes to AnswerTerminal, which writes
// them to the program.
void PtyTerminal::SendKey(VTermKey key, VTermModifier modifiers) { vterm_keyboard_key(vterm_, key, modifiers); }

void PtyTerminal::SendText(const std::string& utf8, VTermModifier modifiers) {
    for (std::size_t position = 0; position < utf8.size();) {
        // Characters NextUtf8 does not yield are not sent.
        if (const std::optional<char32_t> character = machine::front::NextUtf8(utf8, position)) {
            vterm_keyboard_unichar(vterm_, static_cast<uint32_t>(*character), modifiers);
        }
    }
}

void PtyTerminal::SendBytes(const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t count = write(master_, bytes.data() + done, bytes.size() - done);
        if (count > 0) {
            done += static_cast<std::size_t>(count);
        } else if (count < 0 && errno != EAGAIN && errno != EINTR) {
            return;  // the program has gone
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
}

void PtyTerminal::Signal(int signal_number) {
    // No signal goes out after the child has been reaped, so a pid the system may since have
    // reused is never hit.
    if (!exit_code_) kill(child_, signal_number);
}

void PtyTerminal::Resize(int rows, int columns) {
    // Output written for the old size is parsed at that size before vterm is resized.
    Pump(std::chrono::milliseconds(0));
    rows_ = rows;
    columns_ = columns;
    vterm_set_size(vterm_, rows, columns);
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    ioctl(master_, TIOCSWINSZ, &size);  // the kernel tells the program with SIGWINCH
}

TerminalCell PtyTerminal::Cell(int row, int column) const {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen_, VTermPos{row, column}, &cell);
    TerminalCell result;
    for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i] != 0; ++i) machine::front::AppendUtf8(result.text, cell.chars[i]);
    // An empty cell becomes one blank, so Row has one piece per column and trailing blanks
    // survive.
    if (result.text.empty()) result.text = " ";
    VTermColor foreground = cell.fg, background = cell.bg;
    // Indexed and default colours are turned into RGB, so tests compare plain levels whatever
    // colour form the program used.
    vterm_screen_convert_color_to_rgb(screen_, &foreground);
    vterm_screen_convert_color_to_rgb(screen_, &background);
    result.foreground[0] = foreground.rgb.red;
    result.foreground[1] = foreground.rgb.green;
    result.foreground[2] = foreground.rgb.blue;
    result.background[0] = background.rgb.red;
    result.background[1] = background.rgb.green;
    result.background[2] = background.rgb.blue;
    result.bold = cell.attrs.bold != 0;
    result.underline = cell.attrs.underline != 0;
    result.reverse = cell.attrs.reverse != 0;
    return result;
}

std::string PtyTerminal::Row(int row) const {
    std::string text;
    // A cell may hold several bytes, so the string's length can exceed columns_.
    for (int column = 0; column < columns_; ++column) text += Cell(row, column).text;
    return text;
}

std::string PtyTerminal::ScreenText() const {
    std::string text;
    for (int row = 0; row < rows_; ++row) text += Row(row) + "\n";
    return text;
}

}  // namespace test_support
