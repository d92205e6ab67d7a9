// The program's start-up run in-process: --help and --version, the start-up checks with
// their messages and exit codes.

#include <gtest/gtest.h>

#include "machine/keyboard/keyboard.h"
#include "machine/program_end.h"
#include "machine/vga/adapter.h"
#include "platform/interrupts.h"
#include "platform/memory.h"
#include "shell/startup.h"
#include "tests/support/test_machine.h"
#include "textui/global_settings.h"
#include "textui/screen.h"

namespace {

// A mono adapter fails the start-up check in the next test, yet here the call returns 0, so both
// --version and --help answer before that check.
TEST(StartupTest, HelpAndVersionAnswerWithoutStartingTheProgram) {
    struct Case {
        std::vector<std::string> arguments;
        const char* first_line;
    } cases[] = {
        {{"--version"}, "VIZMOR 1.30\r\n"},
        {{"/AUTO", "--help"}, " USAGE: VIZMOR [/CHIPSET:number] [/AUTO] [/SKIPVESA] [/MONO] [files]\r\n"
                              "               [/PCXONLY]\r\n"},
    };
    for (const auto& c : cases) {
        test_support::TestMachine pc([](machine::Settings& s) { s.adapter = "mono"; });
        pc->arguments = c.arguments;
        EXPECT_EQ(VizmorMain(), 0);
        // rfind with position 0 matches only at the start, so this checks that the output begins
        // with the expected line.
        EXPECT_EQ(pc->standard_output.rfind(c.first_line, 0), 0u) << pc->standard_output;
    }
    // The default machine prints the full help, which also names the VIZMOR_KEYS variable.
    test_support::TestMachine pc;
    pc->arguments = {"--help"};
    VizmorMain();
    EXPECT_NE(pc->standard_output.find("VIZMOR_KEYS"), std::string::npos);
}

// Each failed check must return 1, print exactly its message, and leave interrupt 24h unset. The
// third case shows the adapter is checked before the heap.
TEST(StartupTest, FailedChecksEndWithTheirMessageAndCodeOne) {
    struct Case {
        const char* name;
        test_support::TestMachine::Overrides settings;
        const char* message;
    } cases[] = {
        {"a monochrome display adapter", [](machine::Settings& s) { s.adapter = "mono"; },
         "VIZMOR can not use this videocard, sorry!\r\n"},
        {"one byte less than 250 KB of heap", [](machine::Settings& s) { s.heap_bytes = 255999; },
         "You need at least 480 Kb free RAM to run VIZMOR\r\n"},
        {"the adapter is checked before the memory",
         [](machine::Settings& s) { s.adapter = "mono"; s.heap_bytes = 1000; },
         "VIZMOR can not use this videocard, sorry!\r\n"},
    };
    for (const Case& c : cases) {
        test_support::TestMachine pc(c.settings);
        EXPECT_EQ(VizmorMain(), 1) << c.name;
        EXPECT_EQ(pc->standard_output, c.message) << c.name;
        EXPECT_EQ(platform::GetInterruptVector(0x24), nullptr) << c.name;  // nothing installed yet
    }
}

// 256000 bytes is exactly 250 KB, while the 255999 bytes in the previous test fail. Alt+Q is the
// only scripted key.
TEST(StartupTest, NormalRunShowsBackdropAndMainFrameAndUndoesEverything) {
    test_support::TestMachine pc([&](machine::Settings& s) {
        s.heap_bytes = 256000;  // exactly enough
        s.keys = "Alt+Q";
    });
    // The text buffer as it is when the browser reads its first key.
    std::vector<uint8_t> cells(80 * 25 * 2);
    // Interrupt 16h is wrapped: each read-key call (AH=00h) copies the text buffer, then passes
    // the call on to the keyboard. cells therefore holds the screen from the last key read.
    pc->bus.SetService(0x16, [&](platform::Registers& r) {
        if (r.ah() == 0x00) platform::CopyFromMemory(cells.data(), {platform::kColorTextSegment, 0}, cells.size());
        pc->keyboard->Service(r);
    });
    pc->arguments = {"/auto"};
    // A ProgramEnd escaping VizmorMain is turned into a failure that shows its exit code and
    // message.
    try {
        EXPECT_EQ(VizmorMain(), 0);
    } catch (const machine::ProgramEnd& end) {
        FAIL() << "ended with " << end.exit_code << ": " << end.message;
    }
    EXPECT_EQ(pc->standard_output, "");

    // The expected top row is a corner, 32 lines, " VIZMOR 1.30 " (13 characters), 33 lines and a
    // corner: 1+32+13+33+1 = 80 columns.
    std::string first_row(1, '\xDA');
    first_row += std::string(32, '\xC4') + " VIZMOR 1.30 " + std::string(33, '\xC4') + '\xBF';
    std::string shown_row, shown_attributes;
    // Cells alternate character and attribute, so column c has its character at 2c and its
    // attribute at 2c+1.
    for (int column = 0; column < 80; ++column) {
        shown_row += static_cast<char>(cells[column * 2]);
        shown_attributes += static_cast<char>(cells[column * 2 + 1]);
    }
    EXPECT_EQ(shown_row, first_row);
    EXPECT_EQ(shown_attributes, std::string(80, '\x1F'));
    EXPECT_EQ(cells[80 * 2 + 1], 0x1F);      // row 2: the frame
    EXPECT_EQ(cells[81 * 2 + 1], 0x1E);      // then the blue interior
    EXPECT_EQ(cells[81 * 2], ' ');
    // Cell 24*80+79 is the bottom-right corner of the 25-line screen.
    EXPECT_EQ(cells[(24 * 80 + 79) * 2], 0xD9);

    EXPECT_TRUE(GlobalSettings.AutoMode);
    EXPECT_EQ(GlobalSettings.SlideDelay, 3000);
    EXPECT_EQ(GlobalSettings.AnsiDelay, 1);
    EXPECT_EQ(GlobalSettings.Gamma, 100);
    EXPECT_EQ(GlobalSettings.CpuNames[1], "8086 or 8088");
    EXPECT_EQ(GlobalSettings.AdapterName, "19 (VESA 2.0)        ");  // the default adapter
    EXPECT_NE(GlobalSettings.CurrentMode, 0);                       // a mode list was built
    // Free heap back at 256000 bytes means everything allocated during the run was released.
    EXPECT_EQ(platform::HeapFreeBytes(), 256000u);           // released back to the mark
    EXPECT_EQ(platform::GetInterruptVector(0x24), nullptr);  // the machine's own handlers again
    EXPECT_EQ(platform::GetInterruptVector(0x1B), nullptr);
    EXPECT_EQ(OpenWindowCount(), 0);
    EXPECT_TRUE(pc->vga->InTextMode());
}

}  // namespace
