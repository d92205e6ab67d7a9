// The frame a mode should show, drawn line by line through the driver, shared by the line
// output tests and the tests of each chip family's adapter.

#include "tests/svga/mode_sweep.h"

#include <algorithm>
#include <cstring>
#include <random>

#include "machine/machine.h"
#include "machine/settings.h"
#include "platform/interrupts.h"
#include "platform/memory.h"
#include "platform/ports.h"
#include "svga/private/driver_state.h"
#include "svga/svga_driver.h"

namespace svga_test {

using test_support::TestMachine;

LineBuffer::LineBuffer(uint32_t bytes) {
    EXPECT_TRUE(platform::HeapAllocate(bytes, address));
    data = platform::ConventionalPointer(address, bytes);
}

namespace {

uint8_t Expand6(int v) { return static_cast<uint8_t>((v << 2) | (v >> 4)); }
uint8_t Expand5(int v) { return static_cast<uint8_t>((v << 3) | (v >> 2)); }

Rgb Pixel(const machine::vga::Frame& frame, int x, int y) {
    const uint8_t* p = &frame.rgb[(static_cast<size_t>(y) * frame.width + x) * 3];
    return {p[0], p[1], p[2]};
}

// A colour that differs in every DAC entry.
Rgb DacColour(int entry) { return {static_cast<uint8_t>(entry & 63), static_cast<uint8_t>((entry >> 2) & 63), static_cast<uint8_t>(63 - (entry & 63))}; }

// Random bytes the source lines are cut from, each line at its own place, so that a pixel
// written to a wrong place or from a wrong place shows.
constexpr std::size_t kLongestLineBytes = 3 * 1280;  // 1280 pixels of 16M colours
const std::vector<uint8_t>& RandomPool() {
    static const std::vector<uint8_t> pool = [] {
        std::vector<uint8_t> bytes(0x10000 + kLongestLineBytes);
        std::mt19937 random(12345);
        for (uint8_t& byte : bytes) byte = static_cast<uint8_t>(random());
        return bytes;
    }();
    return pool;
}
const uint8_t* SourceOfLine(int y) { return RandomPool().data() + (static_cast<std::size_t>(y) * 4099) % 0x10000; }

// What one line passes to its routine. Lines take turns: the whole width; from a column
// inside the screen to its right edge; the whole source but a smaller limit; from inside
// the screen to short of its right edge. Planar lines start on byte columns and count bytes.
struct LineCall {
    uint16_t x;
    uint16_t n;
    uint16_t limit;
};
LineCall LineCallFor(int y, int width, bool planar) {
    const int w = width;
    if (planar) {
        const int x = 8 * (1 + y % 5);
        switch (y % 4) {
            case 0: return {0, uint16_t(w / 8), uint16_t(w)};
            case 1: return {uint16_t(x), uint16_t((w - x) / 8), uint16_t(w)};
            case 2: return {0, uint16_t(w / 8 + 2), uint16_t(w)};  // planes longer than a row
            default: return {uint16_t(x), uint16_t((w - x) / 8 - 1 - y % 3), uint16_t(w)};
        }
    }
    const int x = 1 + y % 13;
    const int cut = 1 + y % 7;
    switch (y % 4) {
        case 0: return {0, uint16_t(w), uint16_t(w)};
        case 1: return {uint16_t(x), uint16_t(w - x), uint16_t(w)};
        case 2: return {0, uint16_t(w), uint16_t(w - cut)};
        default: return {uint16_t(x), uint16_t(w - x - cut), uint16_t(w)};
    }
}



// The colour a pixel of the source shows in a mode of `bits` colour bits.
Rgb ShownSourcePixel(int bits, const uint8_t* source, uint16_t n, int pixel) {
    switch (bits) {
        case 4: {
            int colour = 0;
            for (int plane = 0; plane < 4; ++plane) {
                colour |= ((source[plane * n + pixel / 8] >> (7 - pixel % 8)) & 1) << plane;
            }
            return ShownDacColour(colour);
        }
        case 8: return ShownDacColour(source[pixel]);
        case 15:
        case 16: {
            const int word = source[2 * pixel] | source[2 * pixel + 1] << 8;
            if (bits == 15) return {Expand5((word >> 10) & 31), Expand5((word >> 5) & 31), Expand5(word & 31)};
            return {Expand5((word >> 11) & 31), Expand6((word >> 5) & 63), Expand5(word & 31)};
        }
        default: return {source[3 * pixel + 2], source[3 * pixel + 1], source[3 * pixel]};  // blue first
    }
}

// SetVideoMode finds the first entry of a number, so a later entry with the same number is
// never set.
bool NumberListedBefore(uint16_t index) {
    for (uint16_t earlier = 0; earlier < index; ++earlier) {
        if (ModeNumberAt(earlier) == ModeNumberAt(index)) return true;
    }
    return false;
}

}  // namespace

TestMachine MachineWith(const std::string& adapter) {
    return TestMachine([&](machine::Settings& settings) { settings.adapter = adapter; });
}

// Compares in one pass; on a difference reports the first differing pixel and how many differ.
void ExpectSameFrame(const machine::vga::Frame& shown, const machine::vga::Frame& expected) {
    ASSERT_EQ(shown.width, expected.width);
    ASSERT_EQ(shown.height, expected.height);
    if (shown.rgb == expected.rgb) return;
    const auto first = std::mismatch(shown.rgb.begin(), shown.rgb.end(), expected.rgb.begin()).first;
    const auto pixel = static_cast<int>((first - shown.rgb.begin()) / 3);
    const int x = pixel % shown.width, y = pixel / shown.width;
    std::size_t wrong = 0;
    for (std::size_t i = 0; i < shown.rgb.size(); i += 3) {
        wrong += !std::equal(&shown.rgb[i], &shown.rgb[i] + 3, &expected.rgb[i]);
    }
    const Rgb got = Pixel(shown, x, y), want = Pixel(expected, x, y);
    ADD_FAILURE() << wrong << " pixels differ, the first at " << x << "," << y << ": shown " << int(got[0]) << " "
                  << int(got[1]) << " " << int(got[2]) << ", expected " << int(want[0]) << " " << int(want[1]) << " "
                  << int(want[2]);
}

// A frame of `width` x `height` in one colour.
machine::vga::Frame PlainFrame(int width, int height, const Rgb& colour) {
    machine::vga::Frame frame;
    frame.width = width;
    frame.height = height;
    frame.rgb.resize(static_cast<std::size_t>(width) * height * 3);
    for (std::size_t i = 0; i < frame.rgb.size(); i += 3) std::copy(colour.begin(), colour.end(), &frame.rgb[i]);
    return frame;
}

void SetPixel(machine::vga::Frame& frame, int x, int y, const Rgb& colour) {
    std::copy(colour.begin(), colour.end(), &frame.rgb[(static_cast<std::size_t>(y) * frame.width + x) * 3]);
}

void LoadTestDac(LineBuffer& buffer) {
    for (int entry = 0; entry < 256; ++entry) {
        const Rgb colour = DacColour(entry);
        std::copy(colour.begin(), colour.end(), buffer.data + 3 * entry);
    }
    platform::VideoBios(0x1012, 0, 256, buffer.address.offset, buffer.address.segment);
}

Rgb ShownDacColour(int entry) {
    const Rgb colour = DacColour(entry);
    return {Expand6(colour[0]), Expand6(colour[1]), Expand6(colour[2])};
}

// Indexed modes get the test DAC, with palette register i on DAC entry i.
void LoadTestPalette(LineBuffer& tables) {
    LoadTestDac(tables);
    for (int i = 0; i < 16; ++i) tables.data[i] = static_cast<uint8_t>(i);
    tables.data[16] = 0;
    platform::VideoBios(0x1002, 0, 0, tables.address.offset, tables.address.segment);
}

// Draws every line of the current mode and answers the frame that should show.
machine::vga::Frame DrawEveryLine(LineBuffer& line, int width, int height, int bits) {
    machine::vga::Frame expected = PlainFrame(width, height, bits <= 8 ? ShownDacColour(0) : Rgb{0, 0, 0});
    const int source_bytes_per_pixel = bits == 4 ? 0 : bits == 8 ? 1 : bits == 24 ? 3 : 2;
    for (int y = 0; y < height; ++y) {
        const LineCall call = LineCallFor(y, width, bits == 4);
        const std::size_t length = bits == 4 ? 4u * call.n : std::size_t{call.n} * source_bytes_per_pixel;
        std::memcpy(line.data, SourceOfLine(y), length);
        const uint16_t row = static_cast<uint16_t>(y);
        int written = 0;
        switch (bits) {
            case 4:
                PutLine4(line.address, call.x, row, call.n, call.limit);
                written = 8 * std::min(call.n, static_cast<uint16_t>(call.limit / 8));
                break;
            case 8: PutLine8(line.address, call.x, row, call.n, call.limit); break;
            case 24: PutLine24(line.address, call.x, row, call.n, call.limit); break;
            default: PutLine16(line.address, call.x, row, call.n, call.limit); break;
        }
        if (bits != 4) written = std::min(call.n, call.limit);
        for (int pixel = 0; pixel < written; ++pixel) {
            SetPixel(expected, call.x + pixel, y, ShownSourcePixel(bits, line.data, call.n, pixel));
        }
    }
    return expected;
}

int SweepModes(machine::Machine& pc, uint8_t fewest_bits, uint8_t expected_storage_bits_of_24) {
    LineBuffer buffer(kLongestLineBytes);  // also holds the palette tables
    int swept = 0;
    for (uint16_t index = 0; index < ModeCount(); ++index) {
        const uint16_t mode = ModeNumberAt(index);
        const int bits = ModeBitsAt(index);
        if (bits < fewest_bits || NumberListedBefore(index)) continue;
        SCOPED_TRACE(testing::Message() << "mode " << std::hex << mode << std::dec << " " << ModeWidthAt(index)
                                        << "x" << ModeHeightAt(index) << "x" << bits);
        SetVideoMode(mode);
        if (!ModeSetOk()) continue;
        if (mode < 0x100 && GetBiosVideoMode() != (mode & 0x7F)) continue;  // refused: too little memory
        if (bits == 24 && expected_storage_bits_of_24 != 0) {
            EXPECT_EQ(SvgaDriver.StorageBits, expected_storage_bits_of_24);
        }
        if (bits <= 8) LoadTestPalette(buffer);
        const machine::vga::Frame expected = DrawEveryLine(buffer, ModeWidthAt(index), ModeHeightAt(index), bits);
        ExpectSameFrame(pc.vga->RenderFrame(), expected);
        if (bits == 4) {
            platform::OutPort(0x3C4, 2);
            EXPECT_EQ(platform::InPort(0x3C5), 0x08) << "the map mask is left at plane 3";
        }
        ++swept;
    }
    return swept;
}

namespace {

void ExpectDetectedOn(TestMachine& pc, const AdapterCase& adapter) {
    pc->arguments = adapter.arguments;
    DriverInit();
    EXPECT_EQ(GetChipset(), adapter.chipset);
    EXPECT_EQ(GetVideoMemoryKb(), adapter.memory_kb);
    EXPECT_EQ(GetMaxColorBits(), adapter.max_bits);
    EXPECT_EQ(ModeCount(), adapter.modes);
}

}  // namespace

void ExpectDetected(const AdapterCase& adapter) {
    SCOPED_TRACE(adapter.adapter);
    TestMachine pc = MachineWith(adapter.adapter);
    ExpectDetectedOn(pc, adapter);
}

void ExpectAdapter(const AdapterCase& adapter) {
    SCOPED_TRACE(adapter.adapter);
    TestMachine pc = MachineWith(adapter.adapter);
    ExpectDetectedOn(pc, adapter);
    EXPECT_EQ(SweepModes(pc.machine(), 0, adapter.storage_bits_of_24), adapter.shown < 0 ? adapter.modes : adapter.shown)
        << "every mode that fits is set and shows its lines";
}

}  // namespace svga_test
