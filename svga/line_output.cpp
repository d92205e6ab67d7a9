// Line output: a column and row of the current mode become a 32-bit offset in video
// memory, whose upper half is the bank and lower half the offset in the window at A000h.
// The window is reprogrammed only when the bank changes: at the start of a line when its
// bank differs from CurrentBank, and when the window offset wraps from FFFFh to 0.

#include <algorithm>
#include <cassert>
#include <vector>

#include "platform/memory.h"
#include "platform/ports.h"
#include "svga/private/driver_state.h"
#include "svga/svga_driver.h"

namespace {

constexpr uint32_t kWindowBytes = 0x10000;

void SelectBankNow() {
    if (SvgaDriver.SelectBank != nullptr) SvgaDriver.SelectBank();
}

// Maps the bank of `offset` unless it is the current one; answers the offset in the window.
uint32_t EnterBank(uint32_t offset) {
    const uint8_t bank = static_cast<uint8_t>(offset >> 16);
    if (bank != SvgaDriver.CurrentBank) {
        SvgaDriver.CurrentBank = bank;
        SelectBankNow();
    }
    return offset & 0xFFFF;
}

void NextBank() {
    ++SvgaDriver.CurrentBank;
    SelectBankNow();
}

void WriteWindow(uint32_t window_offset, const uint8_t* bytes, uint32_t count) {
    platform::CopyToMemory({platform::kGraphicsSegment, static_cast<uint16_t>(window_offset)}, bytes, count);
}

// Hands `count` bytes, from `window_offset` in the current window on, to `write` in runs
// that each lie in one window: write(window offset, bytes done before the run, run length).
// The bank moves on each time the offset passes FFFFh, also after the last run.
template <typename Write>
void RunsAcrossBanks(uint32_t window_offset, uint32_t count, const Write& write) {
    uint32_t done = 0;
    while (done < count) {
        const uint32_t run = std::min(count - done, kWindowBytes - window_offset);
        write(window_offset, done, run);
        done += run;
        window_offset += run;
        if (window_offset == kWindowBytes) {
            window_offset = 0;
            NextBank();
        }
    }
}

void CopyAcrossBanks(uint32_t window_offset, const uint8_t* bytes, uint32_t count) {
    RunsAcrossBanks(window_offset, count, [&](uint32_t offset, uint32_t done, uint32_t run) {
        WriteWindow(offset, bytes + done, run);
    });
}

const uint8_t* SourceBytes(platform::FarAddress source, uint32_t length) {
    static const uint8_t kNothing = 0;
    if (length == 0) return &kNothing;
    return platform::ConventionalPointer(source, length);
}

// Three bytes of each pixel into the first three of its four-byte cell; the fourth is read
// and written back unchanged.
void WriteFourByteCells(uint32_t window_offset, const uint8_t* pixels, uint32_t count) {
    std::vector<uint8_t> cells(count * 4u);
    const platform::FarAddress target{platform::kGraphicsSegment, static_cast<uint16_t>(window_offset)};
    platform::CopyFromMemory(cells.data(), target, cells.size());
    for (uint32_t i = 0; i < count; ++i) std::copy_n(pixels + 3 * i, 3, cells.data() + 4 * i);
    platform::CopyToMemory(target, cells.data(), cells.size());
}

}  // namespace

void SetBank(uint8_t bank) {
    SvgaDriver.CurrentBank = bank;
    SelectBankNow();
}

void PutLine8(platform::FarAddress source, uint16_t x, uint16_t y, uint16_t n, uint16_t limit) {
    const uint32_t count = std::min(n, limit);
    const uint8_t* bytes = SourceBytes(source, count);
    if (bytes == nullptr || count == 0) return;
    const uint32_t offset = uint32_t{SvgaDriver.BytesPerLine} * y + x;
    CopyAcrossBanks(EnterBank(offset), bytes, count);
}

void PutLine16(platform::FarAddress source, uint16_t x, uint16_t y, uint16_t n, uint16_t limit) {
    const uint32_t count = 2u * std::min(n, limit);
    const uint8_t* bytes = SourceBytes(source, count);
    if (bytes == nullptr || count == 0) return;
    const uint32_t offset = uint32_t{SvgaDriver.BytesPerLine} * y + 2u * x;
    CopyAcrossBanks(EnterBank(offset), bytes, count);
}

void PutLineByMoves(uint16_t x, uint16_t y, uint32_t bytes, const WindowMove& move) {
    assert(SvgaDriver.ColorBits == 8 || SvgaDriver.ColorBits == 15 || SvgaDriver.ColorBits == 16);
    if (bytes == 0) return;
    const uint32_t pixel_bytes = SvgaDriver.ColorBits == 8 ? 1 : 2;
    const uint32_t offset = uint32_t{SvgaDriver.BytesPerLine} * y + pixel_bytes * x;
    RunsAcrossBanks(EnterBank(offset), bytes, [&](uint32_t window_offset, uint32_t done, uint32_t run) {
        move({platform::kGraphicsSegment, static_cast<uint16_t>(window_offset)}, done, run);
    });
}

void PutLine24(platform::FarAddress source, uint16_t x, uint16_t y, uint16_t n, uint16_t limit) {
    const uint32_t count = std::min(n, limit);
    const uint8_t* pixels = SourceBytes(source, 3 * count);
    if (pixels == nullptr || count == 0) return;
    if (SvgaDriver.StorageBits == 32) {
        const uint32_t offset = uint32_t{SvgaDriver.BytesPerLine} * y + 4u * x;
        const uint32_t window_offset = EnterBank(offset);
        // A span that ends exactly at the window's end is one run and keeps the bank.
        const uint32_t fit = std::min(count, (kWindowBytes - window_offset) / 4);
        WriteFourByteCells(window_offset, pixels, fit);
        if (fit < count) {
            NextBank();
            WriteFourByteCells(window_offset + 4 * fit - kWindowBytes, pixels + 3 * fit, count - fit);
        }
        return;
    }
    const uint32_t offset = uint32_t{SvgaDriver.BytesPerLine} * y + 3u * x;
    const uint32_t window_offset = EnterBank(offset);
    const uint32_t span = 3 * count;
    const uint32_t first = std::min(span, kWindowBytes - window_offset);
    WriteWindow(window_offset, pixels, first);
    if (first < span) {
        NextBank();
        WriteWindow(0, pixels + first, span - first);
    }
}

void PutLine4(platform::FarAddress source, uint16_t x, uint16_t y, uint16_t n, uint16_t limit) {
    const uint32_t bytes_per_row = limit / 8u;
    const uint32_t count = std::min<uint32_t>(bytes_per_row, n);
    const uint8_t* planes = SourceBytes(source, 4u * n);
    if (planes == nullptr) return;
    const uint32_t offset = bytes_per_row * y + x / 8u;
    const uint32_t window_offset = EnterBank(offset);
    const uint8_t start_bank = SvgaDriver.CurrentBank;
    for (int plane = 0; plane < 4; ++plane) {
        // Every plane starts in the line's bank: a plane that crossed into the next window
        // steps back before the next plane is written.
        if (SvgaDriver.CurrentBank != start_bank) {
            --SvgaDriver.CurrentBank;
            SelectBankNow();
        }
        platform::OutPort(0x3C4, 0x02);  // sequencer map mask
        platform::OutPort(0x3C5, static_cast<uint8_t>(1 << plane));
        CopyAcrossBanks(window_offset, planes + plane * n, count);
    }
}
