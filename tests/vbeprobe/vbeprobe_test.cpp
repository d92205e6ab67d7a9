// vbeprobe's report against a video BIOS the test stands in for (interrupt 10h replaced):
// versions, names, mode lists and mode answers, each case's whole output compared byte for
// byte; then the program itself on the emulated adapters, and its text shown in a terminal.

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

#include "machine/boot/terminal_text.h"
#include "platform/interrupts.h"
#include "platform/memory.h"
#include "tests/support/test_machine.h"

// The program's entry, called directly so its output lands in the test machine's standard output.
int VbeprobeMain();

namespace {

// The BIOS the test describes: what 4F00h and 4F01h answer.
struct FakeBios {
    bool answers = true;           // AX = 004Fh from 4F00h
    std::string signature = "VESA";
    uint16_t version = 0x0102;
    std::string oem_name = "ABC";
    std::vector<uint16_t> modes;   // FFFFh is appended
    std::vector<uint16_t> unsupported;  // attribute bit 0 clear
    std::vector<uint16_t> failing;      // 4F01h does not answer 004Fh
};

// FakeVideoBios reads these globals. Report overwrites them before each run, so only one described
// BIOS is live at a time.
FakeBios bios;
platform::FarAddress name_block;
platform::FarAddress list_block;

bool Contains(const std::vector<uint16_t>& modes, uint16_t mode) {
    for (const uint16_t m : modes) {
        if (m == mode) return true;
    }
    return false;
}

// ES:DI is the caller's buffer. When the BIOS does not answer, AX is left as it was, which is not
// 004Fh.
void FakeVideoBios(platform::Registers& r) {
    const platform::FarAddress block{r.es, r.di};
    if (r.ax == 0x4F00) {
        if (!bios.answers) return;
        r.ax = 0x004F;
        std::vector<uint8_t> info(256, 0);
        std::copy(bios.signature.begin(), bios.signature.end(), info.begin());
        // The version is stored little-endian, so 0102h is reported as "1.2" and 0200h as "2.0".
        info[4] = static_cast<uint8_t>(bios.version);
        info[5] = static_cast<uint8_t>(bios.version >> 8);
        // Each pointer is four bytes, offset before segment. The name pointer goes at byte 6 and
        // the mode list pointer at byte 14.
        const auto put_pointer = [&](std::size_t at, platform::FarAddress address) {
            info[at] = static_cast<uint8_t>(address.offset);
            info[at + 1] = static_cast<uint8_t>(address.offset >> 8);
            info[at + 2] = static_cast<uint8_t>(address.segment);
            info[at + 3] = static_cast<uint8_t>(address.segment >> 8);
        };
        put_pointer(6, name_block);
        put_pointer(14, list_block);
        platform::CopyToMemory(block, info.data(), info.size());
        // The name is written with its terminating zero, and the list with FFFFh appended as its
        // end mark.
        const std::string name = bios.oem_name + '\0';
        platform::CopyToMemory(name_block, name.data(), name.size());
        std::vector<uint16_t> list = bios.modes;
        list.push_back(0xFFFF);
        platform::CopyToMemory(list_block, list.data(), list.size() * 2);
    } else if (r.ax == 0x4F01) {
        // A failing mode leaves AX and the mode block untouched.
        if (Contains(bios.failing, r.cx)) return;
        r.ax = 0x004F;
        // The two attribute words differ only in bit 0, and only that word of the mode block is
        // written.
        const uint16_t attributes = Contains(bios.unsupported, r.cx) ? 0x001A : 0x001B;
        platform::WriteWord(block, attributes);
    }
}

// The report VbeprobeMain prints for `described`, with CR LF line ends.
std::string Report(const FakeBios& described) {
    // Each report gets a fresh machine. The blocks are large enough for the longest test data: 300
    // name bytes plus the zero, and 301 list words. A failed allocation returns an empty report,
    // which fails the comparison.
    test_support::TestMachine pc;
    bios = described;
    if (!platform::StaticAllocate(1024, name_block) || !platform::StaticAllocate(1200, list_block)) return "";
    platform::SetInterruptVector(0x10, FakeVideoBios);
    // The program exits with 0 even when it finds no VESA BIOS.
    EXPECT_EQ(VbeprobeMain(), 0);
    return pc->standard_output;
}

// 1 + 29 + 1 + 32 + 1 gives the 64-character width of the top line, with the column break at the
// same place as in Row.
std::string Frame(char left, char middle, char right) {
    return std::string(1, left) + std::string(29, '\xC4') + middle + std::string(32, '\xC4') + right + "\r\n";
}

// The label is padded to 30 characters after the bar and three blanks; a label over 26 characters
// would be cut. The answer is centred in 32 characters: 15 + 3 + 14 for YES, 15 + 2 + 15 for NO.
std::string Row(const std::string& label, bool yes) {
    std::string row = "\xB3   " + label;
    row.resize(30, ' ');
    row += '\xB3';
    row += yes ? std::string(15, ' ') + "YES" + std::string(14, ' ') : std::string(15, ' ') + "NO" + std::string(15, ' ');
    return row + "\xB3\r\n";
}

// The whole report: the head with `version_text` and `name_line`, then `rows`.
std::string Expected(const std::string& version_text, const std::string& name, const std::vector<std::string>& rows) {
    std::string text = "\xDA" + std::string(62, '\xC4') + "\xBF\r\n";
    text += "\xB3    VESA driver version " + version_text + " is installed                      \xB3\r\n";
    std::string name_line = "\xB3    Name of Vesa driver : " + name;
    if (name.size() < 36) name_line += std::string(36 - name.size(), ' ');
    text += name_line + "\xB3\r\n";
    text += Frame('\xC3', '\xC2', '\xB4');
    text += "\xB3 Modes supported by driver   \xB3  Is mode supported on adapter? \xB3\r\n";
    text += Frame('\xC3', '\xC5', '\xB4');
    for (const std::string& row : rows) text += row;
    text += Frame('\xC0', '\xC1', '\xD9');
    return text;
}

TEST(VbeprobeReportTest, TheReportForEachBios) {
    struct Case {
        const char* about;
        FakeBios bios;
        std::string expected;
    };
    FakeBios listed;
    listed.modes = {0x101, 0x103, 0x10C, 0x111};
    FakeBios twice;
    twice.modes = {0x105, 0x105};
    twice.version = 0x0200;
    FakeBios answers;
    answers.modes = {0x100, 0x112, 0x11B};
    answers.unsupported = {0x112};
    answers.failing = {0x11B};
    FakeBios long_name;
    long_name.oem_name = std::string(40, 'N');
    FakeBios no_bios;
    no_bios.answers = false;
    FakeBios unsigned_block;
    unsigned_block.signature = "VBE2";
    // The no_bios and unsigned_block cases expect only the one line: a missing answer and a wrong
    // signature are treated alike.
    const Case cases[] = {
        {"three of four listed modes, in the BIOS's order; 10Ch has no row", listed,
         Expected("1.2", "ABC", {Row("640x480x256", true), Row("800x600x256", true), Row("640x480x64K", true)})},
        {"a mode listed twice has two rows", twice,
         Expected("2.0", "ABC", {Row("1024x768x256", true), Row("1024x768x256", true)})},
        {"an empty list: the frame without rows", FakeBios{}, Expected("1.2", "ABC", {})},
        {"unsupported and failing modes answer NO", answers,
         Expected("1.2", "ABC", {Row("640x400x256", true), Row("640x480x16M", false), Row("1280x1024x16M", false)})},
        {"a name longer than 36 characters runs past the frame", long_name,
         Expected("1.2", std::string(40, 'N'), {})},
        {"no VESA BIOS", no_bios, "VESA driver not installed!\r\n"},
        {"a block without the VESA signature", unsigned_block, "VESA driver not installed!\r\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(Report(c.bios), c.expected) << c.about;
}

// 300 name characters are shown as 255, and 300 copies of one listed mode give 256 rows.
TEST(VbeprobeReportTest, NamesAndModeListsAreCutAtTheirLimits) {
    FakeBios many;
    many.oem_name = std::string(300, 'x');
    many.modes.assign(300, 0x101);
    const std::string report = Report(many);
    EXPECT_NE(report.find(" : " + std::string(255, 'x') + "\xB3\r\n"), std::string::npos);
    std::size_t rows = 0;
    // Restarting one character after each match counts every occurrence of the label, and each row
    // holds it once.
    for (std::size_t at = report.find("640x480x256"); at != std::string::npos; at = report.find("640x480x256", at + 1)) {
        ++rows;
    }
    EXPECT_EQ(rows, 256u);
}

// The shell sets the variable for this one command only. VBEPROBE_PATH comes from the build, and
// pclose returning 0 means the program exited with status 0.
std::string RunVbeprobe(const std::string& environment) {
    const std::string command = environment + " " VBEPROBE_PATH;
    std::FILE* pipe = popen(command.c_str(), "r");
    EXPECT_NE(pipe, nullptr);
    std::string output;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    EXPECT_EQ(pclose(pipe), 0) << command;
    return output;
}

// The program on the emulated adapters, its output into a pipe: code page 437 bytes, lines
// ending in a line feed.
TEST(VbeprobeProgramTest, ReportsTheEmulatedAdapters) {
    const std::string vesa = RunVbeprobe("VIZMOR_ADAPTER=vesa");
    // 66 characters are the 64-character top line, its line feed, and the first bar of the next
    // line.
    EXPECT_EQ(vesa.substr(0, 66), "\xDA" + std::string(62, '\xC4') + "\xBF\n\xB3");
    EXPECT_NE(vesa.find("\xB3    VESA driver version 2.0 is installed                      \xB3\n"), std::string::npos);
    // The first 64 characters of Row drop its CR LF, since the program's piped output ends lines
    // with a line feed alone.
    EXPECT_NE(vesa.find(Row("1280x1024x16M", true).substr(0, 64) + "\n"), std::string::npos) << vesa;
    EXPECT_EQ(RunVbeprobe("VIZMOR_ADAPTER=vga"), "VESA driver not installed!\n");
}

// An S3 with 1 MB: its BIOS's list in its own order, 212h without a row, the modes larger
// than the memory answering NO.
TEST(VbeprobeProgramTest, ReportsAnS3AdapterByteForByte) {
    std::string expected = Expected(
        "1.2", "VIZMOR Virtual Video Adapter",
        {Row("640x400x256", true), Row("640x480x256", true), Row("800x600x16", true), Row("800x600x256", true),
         Row("1024x768x16", true), Row("1024x768x256", true), Row("1280x1024x16", true),
         Row("1280x1024x256", false), Row("640x480x32K", true), Row("640x480x64K", true), Row("800x600x32K", true),
         Row("800x600x64K", true), Row("1024x768x32K", false), Row("1024x768x64K", false),
         Row("1280x1024x32K", false), Row("1280x1024x64K", false), Row("800x600x16M", false)});
    // Each erase removes the CR and leaves at on the LF. The next search then starts there and
    // moves on to the following CR LF.
    for (std::size_t at = expected.find("\r\n"); at != std::string::npos; at = expected.find("\r\n", at)) {
        expected.erase(at, 1);
    }
    EXPECT_EQ(RunVbeprobe("VIZMOR_ADAPTER=s3-911"), expected);
}

// The same code page 437 bytes come out as box-drawing characters under a UTF-8 locale, and as
// ASCII under the C locale. A character with no ASCII form becomes '?'.
TEST(VbeprobeProgramTest, ATerminalShowsTheFrameInItsCharacterSet) {
    const std::string dos = "\xDA\xC4\xBF \xB3x\xB3 \x82";
    ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
    EXPECT_EQ(machine::boot::ForTerminal(dos), "┌─┐ │x│ é");
    ASSERT_NE(std::setlocale(LC_CTYPE, "C"), nullptr);
    EXPECT_EQ(machine::boot::ForTerminal(dos), "+-+ |x| ?") << "ASCII stands in where the locale has no character";
}

}  // namespace
