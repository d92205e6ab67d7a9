/*
 * Packs a scan line into PCX runs. EncodeRuns walks the bytes once, holding the current value and
 * its run length, and writes a run when a different byte comes, when the run reaches 63, or at the
 * end. EncodeLine applies it to WorkLine, writing into EncodedLine.
 */
#include "pcx/line_encoder.h"

#include <cassert>

#include "pcx/codec_buffers.h"

uint32_t EncodeRuns(const uint8_t* line, uint32_t count, uint8_t* out) {
    if (count == 0) return 0;
    uint32_t written = 0;
    auto write_run = [&](uint8_t value, uint32_t length) {
        if (length == 0) return;
        // A lone byte of 192 or more would read as a count, so it takes a count of one (C1) and
        // its value.
        if (length == 1 && value < 0xC0) {
            out[written++] = value;
        } else {
            out[written++] = static_cast<uint8_t>(0xC0 + length);
            out[written++] = value;
        }
    };
    uint8_t value = line[0];
    uint32_t length = 1;
    for (uint32_t i = 1; i < count; ++i) {
        const uint8_t byte = line[i];
        if (byte == value) {
            // For example, 64 bytes of 5 give FF 05 and then a lone 05.
            if (++length == 63) {
                write_run(value, length);
                length = 0;  // a further equal byte starts a new run of the same value
            }
        } else {
            write_run(value, length);
            value = byte;
            length = 1;
        }
    }
    write_run(value, length);
    return written;
}

uint16_t EncodeLine(uint16_t n) {
    assert(n >= 1 && 2u * n <= EncodedLineSize && n <= WorkLine.size());
    return static_cast<uint16_t>(EncodeRuns(WorkLine.data(), n, EncodedLine.bytes));
}
