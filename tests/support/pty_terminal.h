#pragma once
// A real terminal for end-to-end runs: the program runs on a pseudo-terminal of a given size,
// and what it writes goes into an in-memory terminal (libvterm) that the test reads back:
// text, colours, cursor, whether the alternate screen is on. Keys go the other way as the
// terminal would send them.
//
//   PtyTerminal term({.argv = {VizmorPath(), "/AUTO"}, .environment = {"VIZMOR_SOUND=off"}});
//   ASSERT_TRUE(term.WaitForText("VIZMOR 1.30"));
//   term.SendKey(VTERM_KEY_FUNCTION(1));
//   EXPECT_EQ(term.WaitForExit(), 0);

#include <vterm.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace test_support {

struct PtyOptions {
    std::vector<std::string> argv;         // argv[0] is the program's path
    std::vector<std::string> environment;  // added to (or replacing) this process's environment
    int rows = 25;
    int columns = 80;
    std::string term = "xterm-256color";
    std::filesystem::path working_directory;  // empty: this process's
    // The terminal's answer to the device attributes query ("ESC [ c") in place of the
    // in-memory terminal's own ("ESC [ ? 1 ; 2 c", no sixel); empty keeps that.
    std::string device_attributes;
    // Other answers of the in-memory terminal replaced: an answer that starts with `first`
    // is sent as `second` (for a terminal whose modes differ from the in-memory one's).
    std::vector<std::pair<std::string, std::string>> answers;
};

struct TerminalCell {
    std::string text;  // UTF-8; " " for an empty cell
    uint8_t foreground[3];
    uint8_t background[3];
    bool bold = false;
    bool underline = false;
    bool reverse = false;
};

class PtyTerminal {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kDefaultTimeout{10000};

    explicit PtyTerminal(const PtyOptions& options);
    ~PtyTerminal();  // a program still running is killed
    PtyTerminal(const PtyTerminal&) = delete;
    PtyTerminal& operator=(const PtyTerminal&) = delete;

    // Reads the program's output into the terminal until `done` holds or time runs out.
    bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout = kDefaultTimeout);
    bool WaitForText(const std::string& text, std::chrono::milliseconds timeout = kDefaultTimeout);
    // The exit code, 128 + the signal number for a program a signal ended, or nothing when it
    // is still running after `timeout`.
    std::optional<int> WaitForExit(std::chrono::milliseconds timeout = kDefaultTimeout);

    void SendKey(VTermKey key, VTermModifier modifiers = VTERM_MOD_NONE);
    void SendText(const std::string& utf8, VTermModifier modifiers = VTERM_MOD_NONE);
    void SendBytes(const std::string& bytes);
    void Signal(int signal_number);
    // The terminal changes its size, as a window does when the user drags it.
    void Resize(int rows, int columns);

    std::string Row(int row) const;  // UTF-8, trailing blanks kept
    std::string ScreenText() const;  // all rows, each ended by "\n"
    TerminalCell Cell(int row, int column) const;
    int CursorRow() const { return cursor_row_; }
    int CursorColumn() const { return cursor_column_; }
    bool CursorVisible() const { return cursor_visible_; }
    bool AlternateScreen() const { return alternate_screen_; }
    // Everything the program wrote to the terminal so far, as written.
    const std::string& Output() const { return output_; }

private:
    static void AnswerTerminal(const char* bytes, size_t length, void* self);
    static int MoveCursor(VTermPos position, VTermPos old_position, int visible, void* self);
    static int SetProperty(VTermProp property, VTermValue* value, void* self);
    // Moves what the program wrote into the terminal; waits up to `wait` for some.
    void Pump(std::chrono::milliseconds wait);
    void Reap(bool block);

    VTerm* vterm_ = nullptr;
    VTermScreen* screen_ = nullptr;
    int master_ = -1;
    pid_t child_ = -1;
    std::optional<int> exit_code_;
    int rows_;
    int columns_;
    int cursor_row_ = 0;
    int cursor_column_ = 0;
    std::string device_attributes_;
    std::vector<std::pair<std::string, std::string>> answers_;
    bool cursor_visible_ = true;
    bool alternate_screen_ = false;
    std::string output_;
};

}  // namespace test_support
