/*
 * Turns PCL bytes into marks on a 300 dpi PrinterSheet. Take parses ESC, a family character, a
 * group letter and then values, each ended by a parameter letter; Execute acts on the few raster
 * commands it knows, and RasterRow draws one row of data at the current resolution. A lower-case
 * letter keeps the family and group for the next value, as in ESC *b2m40W; an upper-case letter
 * ends the sequence. W data bytes are gathered for raster rows and only counted off for other
 * commands. Pages go out on FF, ESC E, a row below the page's bottom and EndJob.
 */
#include "machine/printer/pcl_interpreter.h"

#include <utility>

namespace machine::printer {

namespace {

constexpr uint8_t kEscape = 0x1B;

// Undoes TIFF PackBits (compression mode 2): a count c of 0..127 is followed by c + 1
// bytes taken as they are; -1..-127 by one byte repeated 1 - c times; -128 is nothing.
std::vector<uint8_t> UnpackBits(const std::vector<uint8_t>& packed) {
    std::vector<uint8_t> bytes;
    for (std::size_t at = 0; at < packed.size();) {
        const int count = static_cast<int8_t>(packed[at++]);
        if (count >= 0) {
            // Count 2 takes the next 3 bytes as they are; the loop stops early if the input runs
            // out.
            for (int i = 0; i <= count && at < packed.size(); ++i) bytes.push_back(packed[at++]);
        } else if (count != -128 && at < packed.size()) {
            // FE 55 (count -2) gives 55 55 55.
            bytes.insert(bytes.end(), static_cast<std::size_t>(1 - count), packed[at++]);
        }
    }
    return bytes;
}

}  // namespace

PclInterpreter::PclInterpreter(PageOut out)
    : out_(std::move(out)), sheet_(kDpi * 17 / 2, kDpi * 11, kDpi, kDpi) {}

void PclInterpreter::Take(uint8_t byte) {
    switch (state_) {
        case State::kText:
            if (byte == kEscape) state_ = State::kEscape;
            else if (byte == 0x0C) FormFeed();
            break;
        case State::kEscape:
            // Only 0x21 to 0x2F opens a parameterised sequence; any other byte ends the escape.
            if (byte >= 0x21 && byte <= 0x2F) {
                family_ = byte;
                state_ = State::kGroup;
            } else {
                if (byte == 'E') Reset();
                state_ = State::kText;
            }
            break;
        case State::kGroup:
            // Whatever byte follows the family is taken as the group.
            group_ = byte;
            value_ = 0;
            negative_ = fraction_ = false;
            state_ = State::kValue;
            break;
        case State::kValue:
            if (byte >= '0' && byte <= '9') {
                // Digits stop counting once value_ reaches 100000 and after a decimal point: "1.5"
                // reads as 1.
                if (!fraction_ && value_ < 100000) value_ = value_ * 10 + (byte - '0');
            } else if (byte == '-' || byte == '+') {
                negative_ = byte == '-';
            } else if (byte == '.') {
                fraction_ = true;
            } else if (byte >= 0x60 && byte <= 0x7E) {
                // A lower-case parameter: the same group goes on with the next value.
                ends_after_data_ = false;
                // Passed as upper case, so 'w' and 'W' both reach the 'W' case.
                Execute(static_cast<uint8_t>(byte - 0x20));
                // If Execute has switched to kData, value_ is reset instead when the data end.
                if (state_ == State::kValue) {
                    value_ = 0;
                    negative_ = fraction_ = false;
                }
            } else if (byte >= 0x40 && byte <= 0x5E) {
                ends_after_data_ = true;
                // Set before Execute so that a W can still switch to kData.
                state_ = State::kText;
                Execute(byte);
            } else {
                state_ = State::kText;  // not a valid sequence: dropped
            }
            break;
        case State::kData:
            if (row_command_) row_.push_back(byte);
            if (--data_left_ == 0) {
                if (row_command_) RasterRow();
                // A combined sequence goes on with its next value after the data.
                state_ = ends_after_data_ ? State::kText : State::kValue;
                value_ = 0;
            }
            break;
    }
}

void PclInterpreter::Execute(uint8_t parameter) {
    const int32_t value = negative_ ? -value_ : value_;
    if (parameter == 'W') {
        // Data follow: a raster row, or the data of a command that is skipped.
        row_command_ = family_ == '*' && group_ == 'b';
        row_.clear();
        data_left_ = value > 0 ? static_cast<uint32_t>(value) : 0;
        if (data_left_ != 0) {
            state_ = State::kData;
        } else if (row_command_) {
            RasterRow();
        }
        return;
    }
    // Other families are only parsed; their data were already handled above.
    if (family_ != '*') return;
    if (group_ == 't' && parameter == 'R') SetResolution(value);
    if (group_ == 'b' && parameter == 'M') compression_ = value;
    // Skips value raster rows: 10 rows at 75 dpi move 40 dots.
    if (group_ == 'b' && parameter == 'Y' && value > 0) y_ += static_cast<uint32_t>(value) * dot_size_;
}

void PclInterpreter::SetResolution(int32_t dpi) {
    // A resolution the printer lacks becomes the next finer one it has.
    const int32_t resolution = dpi <= 75 ? 75 : dpi <= 100 ? 100 : dpi <= 150 ? 150 : 300;
    dot_size_ = kDpi / static_cast<uint32_t>(resolution);
}

void PclInterpreter::RasterRow() {
    // A row at or past the bottom ejects the page first and carries the rest: y_ = 3302 prints on
    // row 2 of the next page.
    if (y_ >= sheet_.height()) {
        sheet_.EjectPage(out_);
        y_ -= sheet_.height();
    }
    // Every mode other than 2 is read as uncompressed data.
    const std::vector<uint8_t> bytes = compression_ == 2 ? UnpackBits(row_) : row_;
    sheet_.Touch();
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        for (uint32_t bit = 0; bit < 8; ++bit) {
            if ((bytes[at] & (0x80 >> bit)) == 0) continue;
            // At 75 dpi, bit 0 of byte 1 is raster dot 8, drawn as a 4 x 4 block at x = 32.
            const uint32_t x = static_cast<uint32_t>(at * 8 + bit) * dot_size_;
            sheet_.Mark(x, y_, dot_size_, dot_size_);
        }
    }
    y_ += dot_size_;
}

void PclInterpreter::FormFeed() {
    sheet_.EjectPage(out_);
    y_ = 0;
}

void PclInterpreter::Reset() {
    // A started page is ejected; the resolution returns to 75 dpi and compression to none, while
    // y_ is reset only when a page is ejected.
    if (sheet_.Touched()) FormFeed();
    dot_size_ = kDpi / 75;
    compression_ = 0;
}

void PclInterpreter::EndJob() {
    if (sheet_.Touched()) FormFeed();
}

}  // namespace machine::printer
