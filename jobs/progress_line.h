#pragma once
// The progress line of conversions and colour jobs in window 5: a label naming the source
// and the target, and a bar of ten cells after it that fills as the rows are done.

#include <cstdint>
#include <string>

// Where the bar starts: the cursor position in window 5 after the label.
struct ProgressBar {
    uint8_t column = 0;
    uint8_t row = 0;
};

// Window 5, open while it lives: from before the target is made until the job has ended,
// also when a failure ends it.
class ProgressWindow {
public:
    ProgressWindow();
    ~ProgressWindow();
    ProgressWindow(const ProgressWindow&) = delete;
    ProgressWindow& operator=(const ProgressWindow&) = delete;
};

// Writes the label at column 1, row 1 of the current window: verb + the first 12 characters
// of `source` + " to " + the first 12 characters of `target` (both padded with blanks to 12)
// + `end` (two characters), then the ten dots of the empty bar, which starts where the label
// ends.
ProgressBar ProgressLine(const std::string& verb, const std::string& source, const std::string& target,
                         const std::string& end);

// Draws the bar with n half cells (0 to 20) from its start: n div 2 full cells, then a half
// cell when n is odd, then the dots of the cells still empty.
void DrawProgress(uint8_t x, uint8_t y, uint8_t n);

// The half cells for `done` of `total` rows: (done x 100 div total) div 5, 0 to 20.
uint8_t ProgressHalfCells(uint32_t done, uint32_t total);
