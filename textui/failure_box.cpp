#include "textui/failure_box.h"

#include <algorithm>
#include <vector>

#include "platform/failure.h"
#include "textui/key_codes.h"
#include "textui/keyboard.h"
#include "textui/screen.h"
#include "textui/speaker_and_clock.h"
#include "textui/text_strings.h"
#include "textui/window_table.h"

namespace {

constexpr int kCauseRows = 3;  // the rows above the prompt in the box as the table has it

}  // namespace

void ShowFailureBox(const std::string& cause) {
    TextWindow box = WindowTable[kColourErrorWindow];
    // The cause is broken at blanks, a blank kept on either side; a cause longer than three
    // rows makes this box taller rather than losing its end.
    const int width = box.Right - box.Left + 1;
    const std::vector<std::string> lines = WrapAtBlanks(cause, static_cast<std::size_t>(std::max(width - 2, 1)));
    const int extra = std::min(std::max(static_cast<int>(lines.size()) - kCauseRows, 0),
                               (box.Top - 2) + (ScreenRows() - 1 - box.Bottom));
    const int above = std::min(extra / 2 + extra % 2, box.Top - 2);
    box.Top = static_cast<uint8_t>(box.Top - above);
    box.Bottom = static_cast<uint8_t>(box.Bottom + extra - above);
    OpenWindow(box);
    const int cause_rows = kCauseRows + extra;
    for (int row = 1; row <= cause_rows && row <= static_cast<int>(lines.size()); ++row) {
        WriteAt(1, static_cast<uint8_t>(row), " " + lines[static_cast<std::size_t>(row - 1)]);
    }
    WriteAt(1, static_cast<uint8_t>(cause_rows + 1), "        Press <Enter> : ");
    Beep(3000, 200);
    WaitForKey(kKeyEnter, kKeyEnter);
    CloseWindow();
}

bool RunJob(const std::function<void()>& job) {
    try {
        job();
        return true;
    } catch (const platform::Failure& failure) {
        ShowFailureBox(failure.what());
        return false;
    }
}
