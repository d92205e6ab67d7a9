/*
 * Turns eight packed picture lines into printer column bytes and sends them as one bit-image band,
 * checking the keyboard for Esc after each column. TransposeBand reads WorkLine, builds AuxLine,
 * then writes the result back over the start of WorkLine, so PrintMatrixBand sends the column
 * bytes from WorkLine only after transposing.
 */
#include "print/matrix_band.h"

#include <algorithm>
#include <string>

#include "pcx/codec_buffers.h"
#include "textui/global_settings.h"
#include "textui/key_codes.h"
#include "textui/raw_keyboard.h"
#include "textui/speaker_and_clock.h"

namespace {

constexpr int kBandRows = 8;

// Reads the keys that wait; true when Esc was among them.
bool EscAmongWaitingKeys() {
    bool esc = false;
    // Every waiting key is read, so keys typed after an Esc are drained as well.
    while (KeyWaiting()) {
        if (ReadRawKey() == kKeyEsc) esc = true;
    }
    return esc;
}

}  // namespace

void TransposeBand(uint16_t width, uint16_t bytes_per_line) {
    const std::size_t columns = static_cast<std::size_t>(bytes_per_line) * 8;
    std::fill_n(AuxLine.begin(), columns, uint8_t{0});
    for (int row = 0; row < kBandRows; ++row) {
        const uint8_t pin = static_cast<uint8_t>(0x80 >> row);
        const uint8_t* line = WorkLine.data() + static_cast<std::size_t>(row) * bytes_per_line;
        for (std::size_t column = 0; column < columns; ++column) {
            if ((line[column / 8] & (0x80 >> (column % 8))) != 0) AuxLine[column] |= pin;
        }
    }
    if (!GlobalSettings.InvertOutput) {
        // Only the first `width` columns are complemented and copied back. The padding columns
        // past `width` stay uncomplemented in AuxLine.
        for (std::size_t column = 0; column < width; ++column) AuxLine[column] = static_cast<uint8_t>(~AuxLine[column]);
    }
    std::copy_n(AuxLine.begin(), width, WorkLine.begin());
}

PrinterStatus PrintMatrixBand(uint16_t width, uint16_t bytes_per_line, uint8_t density) {
    DelayMs(10);
    DiscardPendingKeys();
    TransposeBand(width, bytes_per_line);
    // The count n counts bytes sent, so density 1 doubles it. Example: width 640 at density 1
    // gives n = 1280, sent as bytes 0x00 then 0x05 after ESC L.
    const uint16_t n = density == 0 ? width : static_cast<uint16_t>(2 * width);
    const std::string header = {'\x1B', density == 0 ? 'K' : 'L', static_cast<char>(n & 0xFF), static_cast<char>(n >> 8)};
    PrinterStatus status = PrinterSend(header);
    for (uint16_t column = 0; column < width && status == 0; ++column) {
        const std::string column_byte(1, static_cast<char>(WorkLine[column]));
        status = PrinterSend(column_byte);
        if (density == 1 && status == 0) status = PrinterSend(column_byte);
        // Keys are looked at after each column the printer took.
        if (status == 0 && EscAmongWaitingKeys()) status = PrinterEscaped;
    }
    if (status == 0) status = PrinterSend("\r\n");
    return status;
}
