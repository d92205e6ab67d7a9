// The printer's command sequences and PrinterSend, byte for byte through a scripted
// printer: what is sent, where a fault stops it, and which status bits count as a fault.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "print/printer_output.h"
#include "tests/support/test_machine.h"
#include "textui/global_settings.h"

namespace {

using namespace std::string_literals;

// Records the program's calls of the BIOS printer service; answers `status_at(n)` for the
// n-th byte.
class PrinterOutputTest : public ::testing::Test {
protected:
    // GlobalSettings is reset so PrinterPort and the other settings start at their defaults. This
    // hook records DX and AL on every call whatever AH holds. It answers failing_status_ only for
    // the single byte at index failing_byte_ and 0x90 for all other bytes, so it models a printer
    // that recovers after one bad byte.
    PrinterOutputTest() {
        GlobalSettings = {};
        pc_->bus.SetService(0x17, [this](platform::Registers& registers) {
            ports_.push_back(registers.dx);
            sent_ += static_cast<char>(registers.al());
            registers.set_ah(sent_.size() - 1 == failing_byte_ ? failing_status_ : 0x90);
        });
    }

    test_support::TestMachine pc_;
    std::string sent_;
    std::vector<uint16_t> ports_;
    // SIZE_MAX means no byte fails.
    std::size_t failing_byte_ = SIZE_MAX;
    uint8_t failing_status_ = 0;
};

TEST_F(PrinterOutputTest, CommandSequencesAreSentByteForByte) {
    const struct {
        const char* name;
        void (*send)();
        std::string bytes;
    } cases[] = {
        {"band spacing", [] { SetLineSpacing(1); }, "\x1b" "3\x18"s},
        {"normal spacing", [] { SetLineSpacing(2); }, "\x1b" "2"s},
        {"no spacing for another value", [] { SetLineSpacing(3); }, ""s},
        {"LaserJet at 300 dpi", [] { LaserBeginGraphics(300); }, "\x1b*t300R\x1b*r0A"s},
        {"LaserJet at 75 dpi", [] { LaserBeginGraphics(75); }, "\x1b*t75R\x1b*r0A"s},
        {"a row of 250 bytes", [] { LaserRowHeader(250); }, "\x1b*b250W"s},
        {"a row of 1 byte", [] { LaserRowHeader(1); }, "\x1b*b1W"s},
        {"end page", [] { LaserEndPage(); }, "\x1b*rB\x0c"s},
    };
    // sent_ is cleared for each case; SetLineSpacing(3) must send nothing at all.
    for (const auto& c : cases) {
        sent_.clear();
        c.send();
        EXPECT_EQ(sent_, c.bytes) << c.name;
    }
}

TEST_F(PrinterOutputTest, EveryByteGoesToThePrinterPortInItsOwnCall) {
    // DX must carry the port index, 0 to 2, on each of the three calls, and PrinterSend answers 0
    // when every byte was accepted.
    for (uint8_t port = 0; port < 3; ++port) {
        GlobalSettings.PrinterPort = port;
        ports_.clear();
        EXPECT_EQ(PrinterSend("abc"), 0);
        EXPECT_EQ(ports_, std::vector<uint16_t>(3, port));
    }
}

TEST_F(PrinterOutputTest, AStopBitEndsTheTextAtThatByte) {
    const struct {
        uint8_t status;
        bool stops;
    } cases[] = {
        {0x01, true},  {0x08, true},  {0x20, true},  {0x29, true}, {0x31, true},
        {0x10, false}, {0x00, false}, {0x80, false}, {0x40, false}, {0xD6, false},
    };
    for (const auto& c : cases) {
        sent_.clear();
        failing_byte_ = 2;
        failing_status_ = c.status;
        const PrinterStatus status = PrinterSend("abcdef");
        if (c.stops) {
            EXPECT_EQ(status, c.status) << int(c.status);
            EXPECT_EQ(sent_, "abc") << int(c.status);
        } else {
            EXPECT_EQ(status, 0) << int(c.status);
            EXPECT_EQ(sent_, "abcdef") << int(c.status);
        }
    }
}

TEST_F(PrinterOutputTest, LaserBeginGraphicsAnswersTheStatusOfItsSecondCommand) {
    failing_byte_ = 1;  // inside the resolution: the printer recovers for the start command
    failing_status_ = 0x08;
    EXPECT_EQ(LaserBeginGraphics(300), 0);
    // Byte 1 fails, so the first command stops after "\x1b*". The start command is still sent in
    // full, and only its status is returned.
    EXPECT_EQ(sent_, "\x1b*\x1b*r0A"s);
    sent_.clear();
    // "\x1b*t75R" takes bytes 0 to 5, so the start command's ESC is byte 6 and its "*" is byte 7.
    failing_byte_ = 7;  // the "*" of the start command
    EXPECT_EQ(LaserBeginGraphics(75), 0x08);
    EXPECT_EQ(sent_, "\x1b*t75R\x1b*"s);
}

}  // namespace
