// How the terminal's answers to the start-up queries choose its graphics, and how large a
// mosaic is drawn.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "machine/front/terminal_graphics.h"

namespace machine::front {

void PrintTo(GraphicsProtocol protocol, std::ostream* out) {
    static const char* const kNames[] = {"sixel", "kitty", "symbols"};
    *out << kNames[static_cast<int>(protocol)];
}

}  // namespace machine::front

namespace {

using machine::front::GraphicsProtocol;
using machine::front::ProtocolFromAnswers;

TEST(TerminalGraphicsTest, TheAnswersToTheQueriesChooseTheProtocol) {
    struct Case {
        const char* answers;
        const char* term;
        GraphicsProtocol protocol;
    };
    const Case cases[] = {
        // The kitty graphics query answered OK, before the device attributes.
        {"\033_Gi=31;OK\033\\\033[?62;22c", "xterm-256color", GraphicsProtocol::kKitty},
        {"\033_Gi=31;OK\033\\\033[?62;4;22c", "xterm-256color", GraphicsProtocol::kKitty},
        // A kitty error is no kitty graphics.
        {"\033_Gi=31;EINVAL:unsupported\033\\\033[?62;22c", "xterm-256color", GraphicsProtocol::kSymbols},
        // Attribute 4 among the device attributes is sixel graphics, wherever it stands.
        {"\033[?62;4;22c", "xterm-256color", GraphicsProtocol::kSixel},
        {"\033[?4c", "xterm", GraphicsProtocol::kSixel},
        {"\033[?64;1;2;6;9;15;18;21;22;4c", "vt340", GraphicsProtocol::kSixel},
        // Device attributes without 4, also where other numbers contain the digit.
        {"\033[?1;2c", "xterm-256color", GraphicsProtocol::kSymbols},
        {"\033[?62;44;14;40c", "xterm-256color", GraphicsProtocol::kSymbols},
        // The terminal's name alone.
        {"", "xterm-kitty", GraphicsProtocol::kKitty},
        {"\033[?62;22c", "xterm-kitty", GraphicsProtocol::kKitty},
        // No answer, garbage, and answers that are no complete device attributes.
        {"", "xterm-256color", GraphicsProtocol::kSymbols},
        {"\001\002zz;4;c", "", GraphicsProtocol::kSymbols},
        {"\033[?62;4", "xterm-256color", GraphicsProtocol::kSymbols},
        {"\033[?62;4x;22c", "xterm-256color", GraphicsProtocol::kSymbols},
        // A mode report before the attributes does not lend them its numbers.
        {"\033[?4;1$y\033[?62;22c", "xterm-256color", GraphicsProtocol::kSymbols},
        {"\033[?4;1$y\033[?62;4;22c", "xterm-256color", GraphicsProtocol::kSixel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.answers)) + " TERM=" + c.term);
        EXPECT_EQ(ProtocolFromAnswers(c.answers, c.term), c.protocol);
    }
}

}  // namespace

namespace {

TEST(TerminalGraphicsTest, AMosaicTakesTheWholeAreaItsAspectAllows) {
    struct Case {
        int frame_width, frame_height;
        machine::front::CellArea area;
        int columns, rows;
    };
    const Case cases[] = {
        {320, 200, {80, 24, 8, 16}, 77, 24},    // limited by the rows
        {640, 480, {100, 29, 16, 32}, 77, 29},  // the cell size the terminal reports
        {1024, 200, {80, 24, 8, 16}, 80, 8},    // a wide frame, limited by the columns
        {640, 480, {200, 60, 10, 20}, 160, 60}, // larger than the frame's own pixels
        {8, 4000, {80, 24, 8, 16}, 1, 24},      // never less than one cell
    };
    for (const Case& c : cases) {
        machine::vga::Frame frame;
        frame.width = c.frame_width;
        frame.height = c.frame_height;
        int columns = 0, rows = 0;
        machine::front::MosaicSize(frame, c.area, columns, rows);
        EXPECT_EQ(columns, c.columns) << c.frame_width << "x" << c.frame_height;
        EXPECT_EQ(rows, c.rows) << c.frame_width << "x" << c.frame_height;
    }
}

}  // namespace
