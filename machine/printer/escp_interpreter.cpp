/*
 * Turns an ESC/P byte stream into marks on a PrinterSheet. Take runs a four-state machine (text,
 * escape, parameters, image): Command decides how many parameter bytes a command needs,
 * CommandWithParameters acts once they are all in, and ImageColumn draws each bit-image byte. Head
 * and paper positions are kept in 1/720 and 1/216 inch and are scaled to the 120 x 72 dot grid
 * only when a column is drawn. Pages leave through the PageOut given at construction: on FF, on a
 * feed past the page's end, and at EndJob if the sheet was touched.
 */
#include "machine/printer/escp_interpreter.h"

#include <utility>

namespace machine::printer {

namespace {

constexpr uint8_t kEscape = 0x1B;
constexpr uint32_t kUnitsPerInchX = 720;
constexpr uint32_t kUnitsPerInchY = 216;
// 11 inches at 216 units each: 2376 units.
constexpr uint32_t kPageUnitsY = 11 * kUnitsPerInchY;
// 72 units, the 1/10 inch each printable character moves the head.
constexpr uint32_t kCharacterUnitsX = kUnitsPerInchX / 10;

// The density of ESC * m, by m; 0 for a mode an 8-pin printer lacks.
constexpr uint32_t kStarModeDpi[8] = {60, 120, 120, 240, 80, 72, 90, 144};

}  // namespace

EscpInterpreter::EscpInterpreter(PageOut out)
    : out_(std::move(out)), sheet_(kXDpi * 17 / 2, kYDpi * 11, kXDpi, kYDpi) {}

void EscpInterpreter::Take(uint8_t byte) {
    switch (state_) {
        case State::kText:
            if (byte == kEscape) {
                state_ = State::kEscape;
            } else if (byte == 0x0D) {
                x_ = 0;
            } else if (byte == 0x0A) {
                x_ = 0;  // a line feed also returns the carriage
                LineFeed(line_spacing_);
            } else if (byte == 0x0C) {
                FormFeed();
            } else if (byte >= 0x20) {
                // Printable bytes only move the head; other control bytes are ignored.
                x_ += kCharacterUnitsX;
            }
            break;
        case State::kEscape:
            // The state goes back to text before Command runs, so that Command can switch it to
            // kParameters.
            state_ = State::kText;
            Command(byte);
            break;
        case State::kParameters:
            // At most three parameter bytes are ever needed, the size of parameters_.
            parameters_[parameter_count_++] = byte;
            if (parameter_count_ == parameters_needed_) {
                // Reset before CommandWithParameters so that StartImage can switch to kImage.
                state_ = State::kText;
                CommandWithParameters();
            }
            break;
        case State::kImage:
            ImageColumn(byte);
            break;
    }
}

void EscpInterpreter::Command(uint8_t command) {
    // Commands with parameters: how many bytes follow.
    int needed = 0;
    switch (command) {
        case 'K': case 'L': case 'Y': case 'Z': needed = 2; break;  // n low, n high
        case '*': needed = 3; break;                                // m, n low, n high
        case '3': case 'A': case 'J': needed = 1; break;
        case '2': line_spacing_ = 36; break;
        case '0': line_spacing_ = 27; break;
        case '1': line_spacing_ = 21; break;
        case '@':
            line_spacing_ = 36;
            x_ = 0;
            break;
        default: break;  // not one a picture needs
    }
    if (needed != 0) {
        command_ = command;
        parameter_count_ = 0;
        parameters_needed_ = needed;
        state_ = State::kParameters;
    }
}

void EscpInterpreter::CommandWithParameters() {
    // Little-endian count: bytes 0x40, 0x01 give 0x140 = 320 columns.
    const auto count = [this](int at) { return static_cast<uint16_t>(parameters_[at] | parameters_[at + 1] << 8); };
    switch (command_) {
        case 'K': StartImage(60, count(0)); break;
        case 'L': case 'Y': StartImage(120, count(0)); break;
        case 'Z': StartImage(240, count(0)); break;
        // A mode byte of 8 or above falls back to 60 dpi; the count follows the mode byte.
        case '*': StartImage(parameters_[0] < 8 ? kStarModeDpi[parameters_[0]] : 60, count(1)); break;
        case '3': line_spacing_ = parameters_[0]; break;
        // 1/72 inch is 3/216: n = 8 gives 24 units, 1/9 inch.
        case 'A': line_spacing_ = parameters_[0] * 3u; break;
        case 'J': LineFeed(parameters_[0]); break;  // the carriage stays where it is
        default: break;
    }
}

void EscpInterpreter::StartImage(uint32_t dpi, uint16_t columns) {
    // The sheet counts as printed even if no pin fires, so that EndJob ejects it.
    sheet_.Touch();
    // 720 / dpi: 12 at 60 dpi, 6 at 120 dpi, 3 at 240 dpi, 5 at 144 dpi.
    column_step_ = kUnitsPerInchX / dpi;
    columns_left_ = columns;
    // From here on every byte is image data, ESC included, until the count runs out.
    if (columns_left_ != 0) state_ = State::kImage;
}

void EscpInterpreter::ImageColumn(uint8_t pins) {
    constexpr uint32_t kUnitsPerDot = kUnitsPerInchX / kXDpi;
    const uint32_t x = x_ / kUnitsPerDot;
    // A 60 dpi column is 12 / 6 = 2 dots wide. At 240 dpi the step of 3 is under one dot, so
    // columns at 0, 3 and 6 units fall on dots 0, 0 and 1.
    const uint32_t width = column_step_ > kUnitsPerDot ? column_step_ / kUnitsPerDot : 1;
    // y_ = 36 (one 1/6-inch line) becomes dot row 12.
    const uint32_t top = y_ * kYDpi / kUnitsPerInchY;
    for (uint32_t pin = 0; pin < 8; ++pin) {
        // Pin 0, the top row, is bit 7.
        if ((pins & (0x80 >> pin)) != 0) sheet_.Mark(x, top + pin, width, 1);
    }
    x_ += column_step_;
    if (--columns_left_ == 0) state_ = State::kText;
}

void EscpInterpreter::LineFeed(uint32_t units) {
    y_ += units;
    // The overshoot carries onto the next page: y_ = 2390 ejects and leaves 14.
    if (y_ >= kPageUnitsY) {
        sheet_.EjectPage(out_);
        y_ -= kPageUnitsY;
    }
}

void EscpInterpreter::FormFeed() {
    sheet_.EjectPage(out_);
    x_ = 0;
    y_ = 0;
}

void EscpInterpreter::EndJob() {
    // A sheet nothing was drawn on is not ejected.
    if (sheet_.Touched()) FormFeed();
}

}  // namespace machine::printer
