// The BIOS printer service of the emulated PC (interrupt 17h) with real targets: the status
// a port answers, files appended job by job, commands fed through a pipe, and the faults of
// each (a file that cannot be opened, a disk that is full, a command that ends or stops
// reading) as the status bits a real port reports.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "machine/printer/printer_ports.h"
#include "platform/interrupts.h"
#include "tests/support/test_machine.h"

namespace {

using machine::printer::PrinterTarget;
using Kind = PrinterTarget::Kind;

constexpr uint8_t kReady = 0x90;
constexpr uint8_t kTimeOut = 0x11;
constexpr uint8_t kIoError = 0x18;
constexpr uint8_t kOutOfPaper = 0x30;

uint8_t CallPrinter(uint8_t function, uint16_t port, uint8_t byte = 0) {
    platform::Registers registers;
    registers.ax = static_cast<uint16_t>(function << 8 | byte);
    registers.dx = port;
    platform::Interrupt(0x17, registers);
    return registers.ah();
}

uint8_t Print(uint8_t byte, uint16_t port = 0) { return CallPrinter(0x00, port, byte); }

// Sends bytes until the port reports a fault or `limit` bytes went; answers the status and
// how many bytes were taken.
std::pair<uint8_t, std::size_t> PrintUntilFault(std::size_t limit) {
    for (std::size_t sent = 0; sent < limit; ++sent) {
        const uint8_t status = Print(static_cast<uint8_t>(sent));
        if (status != kReady) return {status, sent};
    }
    return {kReady, limit};
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

class PrinterPortsTest : public ::testing::Test {
protected:
    test_support::TestMachine Machine(const PrinterTarget& lpt1, uint32_t timeout_ms = 5000) {
        return test_support::TestMachine([&](machine::Settings& settings) {
            settings.lpt[0] = lpt1;
            settings.printer_timeout_ms = timeout_ms;
            settings.keys = "Enter";
        });
    }
    std::string Path(const std::string& name) const { return (folder_.path() / name).string(); }

    test_support::ScratchFolder folder_;
};

TEST_F(PrinterPortsTest, AFileGetsEachJobAppendedAndIsOpenedOnlyByPrinting) {
    test_support::TestMachine pc([&](machine::Settings& settings) {
        settings.lpt[0] = {Kind::kFile, Path("one.prn")};
        settings.lpt[2] = {Kind::kFile, Path("three.prn")};
        settings.keys = "Enter";
    });
    EXPECT_EQ(CallPrinter(0x02, 0), kReady);
    EXPECT_EQ(CallPrinter(0x01, 0), kReady);
    EXPECT_FALSE(std::filesystem::exists(Path("one.prn"))) << "no job yet";
    for (const char c : std::string("first")) EXPECT_EQ(Print(static_cast<uint8_t>(c)), kReady);
    EXPECT_EQ(Print('3', 2), kReady);
    // The program waits for a key: its jobs are over and delivered.
    platform::Registers read_key;
    platform::Interrupt(0x16, read_key);
    EXPECT_EQ(ReadFile(Path("one.prn")), "first");
    EXPECT_EQ(ReadFile(Path("three.prn")), "3");
    for (const char c : std::string(" second")) Print(static_cast<uint8_t>(c));
    pc->printer->EndJobs();
    EXPECT_EQ(ReadFile(Path("one.prn")), "first second");
    EXPECT_EQ(CallPrinter(0x00, 3, 'x'), 0x01) << "there is no LPT4";
}

TEST_F(PrinterPortsTest, FaultsAnswerTheirStatusBitsUntilTheJobEnds) {
    const struct {
        const char* name;
        PrinterTarget target;
        uint8_t status;
        std::size_t at_most;  // bytes taken before the fault shows
    } cases[] = {
        {"a file in a missing folder", {Kind::kFile, "/nonexistent-folder/x.prn"}, kOutOfPaper, 0},
        {"a page printer without its folder", {Kind::kPage, "/nonexistent-folder"}, kOutOfPaper, 0},
        {"a full disk", {Kind::kFile, "/dev/full"}, kIoError, 4096},
        {"a command that ends at once", {Kind::kPipe, "exit 0"}, kIoError, 1 << 20},
        {"a command that reads 10 bytes and ends", {Kind::kPipe, "head -c 10 >/dev/null"}, kIoError, 1 << 20},
        {"a command that does not exist", {Kind::kPipe, "no-such-command-here"}, kIoError, 1 << 20},
    };
    for (const auto& c : cases) {
        auto pc = Machine(c.target);
        const auto [status, taken] = PrintUntilFault(2 << 20);
        EXPECT_EQ(status, c.status) << c.name;
        EXPECT_LE(taken, c.at_most) << c.name;
        EXPECT_EQ(Print('x'), c.status) << c.name << ": the fault stays";
        EXPECT_EQ(CallPrinter(0x02, 0), c.status) << c.name;
        CallPrinter(0x01, 0);  // initialised: a new job tries again
        EXPECT_EQ(CallPrinter(0x02, 0), kReady) << c.name;
    }
}

TEST_F(PrinterPortsTest, ACommandThatStopsReadingTimesOutAndIsNotWaitedFor) {
    const auto started = std::chrono::steady_clock::now();
    {
        auto pc = Machine({Kind::kPipe, "sleep 30"}, 50);
        const auto [status, taken] = PrintUntilFault(2 << 20);
        EXPECT_EQ(status, kTimeOut);
        EXPECT_GE(taken, 4096u) << "the pipe took bytes until it was full";
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
}

TEST_F(PrinterPortsTest, ACommandGetsTheWholeJobAndIsWaitedForAtItsEnd) {
    auto pc = Machine({Kind::kPipe, "cat > '" + Path("piped.prn") + "'"});
    std::string job;
    for (int i = 0; i < 100000; ++i) job += static_cast<char>(i * 7);
    for (const char c : job) ASSERT_EQ(Print(static_cast<uint8_t>(c)), kReady);
    CallPrinter(0x01, 0);
    EXPECT_EQ(ReadFile(Path("piped.prn")), job);
}

}  // namespace
