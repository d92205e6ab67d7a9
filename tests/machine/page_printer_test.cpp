// The page printer (page:FOLDER) fed with streams that netpbm writes for a matrix printer
// and a LaserJet: every page it writes is a PNG at the printer's resolution that shows the
// picture at its dot size, at the top left corner of the paper.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "machine/printer/printer_ports.h"
#include "platform/interrupts.h"
#include "tests/print/expected_streams.h"
#include "tests/print/mono_pictures.h"
#include "tests/support/test_machine.h"

namespace {

using print_test::Dots;
using print_test::ExpectSameDots;

class PagePrinterTest : public ::testing::Test {
protected:
    // Prints `stream` as one job on a page printer writing into the scratch folder.
    void PrintJob(const std::string& stream) {
        test_support::TestMachine pc([&](machine::Settings& settings) {
            settings.lpt[0] = {machine::printer::PrinterTarget::Kind::kPage, pages_.path().string()};
        });
        for (const char byte : stream) {
            platform::Registers registers;
            registers.ax = static_cast<uint8_t>(byte);
            platform::Interrupt(0x17, registers);
            ASSERT_EQ(registers.ah(), 0x90);
        }
        pc->printer->EndJobs();
    }
    std::string Netpbm(const std::string& command, const Dots& picture) {
        print_test::WritePbm(work_.path() / "p.pbm", picture);
        return print_test::CommandOutput(command + " " + (work_.path() / "p.pbm").string());
    }
    Dots Page(int number) {
        char name[32];
        std::snprintf(name, sizeof name, "lpt1-page-%04d.png", number);
        return print_test::ReadPngDots(pages_.path() / name);
    }
    bool HasPage(int number) {
        char name[32];
        std::snprintf(name, sizeof name, "lpt1-page-%04d.png", number);
        return std::filesystem::exists(pages_.path() / name);
    }

    test_support::ScratchFolder pages_;
    test_support::ScratchFolder work_;
};

TEST_F(PagePrinterTest, MatrixBandsAtBothDensitiesPrintAtTheirDotSize) {
    const Dots picture = print_test::DotsOf(45, 27, print_test::TestShape());
    PrintJob(Netpbm("pbmtoepson -dpi=60", picture));
    PrintJob(Netpbm("pbmtoepson -dpi=120", picture));
    // 8.5 x 11 inch at 120 x 72 dots an inch; a 60-dpi column is two dots wide.
    const Dots low = Page(1);
    EXPECT_EQ(low.width, 1020);
    EXPECT_EQ(low.height, 792);
    ExpectSameDots(low, picture.Scaled(2, 1), "60 dpi");
    ExpectSameDots(Page(2), picture, "120 dpi");
    EXPECT_FALSE(HasPage(3));
}

TEST_F(PagePrinterTest, FanFoldPaperCarriesOnOntoTheNextPage) {
    // 800 rows at 72 an inch: the page ends after 792 of them.
    const Dots picture = print_test::DotsOf(20, 800, print_test::TestShape());
    PrintJob(Netpbm("pbmtoepson -dpi=120", picture));
    ExpectSameDots(Page(1), picture.Crop(0, 0, 20, 792), "first page");
    ExpectSameDots(Page(2), picture.Crop(0, 792, 20, 8), "second page");
}

TEST_F(PagePrinterTest, LaserJetRasterAtEachResolutionPrintsAtItsDotSize) {
    const Dots picture = print_test::DotsOf(45, 27, print_test::TestShape());
    const struct {
        int dpi;
        std::string stream;
    } jobs[] = {
        {75, Netpbm("pbmtolj -resolution 75", picture)},
        {300, Netpbm("pbmtolj -resolution 300", picture)},
        // Our own streams, whose rows carry the line's padding bytes too.
        {100, print_test::LaserStream(picture, 100, false, 8)},
        {150, print_test::LaserStream(picture, 150, false, 8)},
    };
    int page = 0;
    for (const auto& job : jobs) {
        PrintJob(job.stream);
        const Dots printed = Page(++page);
        EXPECT_EQ(printed.width, 2550);
        EXPECT_EQ(printed.height, 3300);
        ExpectSameDots(printed, picture.Scaled(300 / job.dpi, 300 / job.dpi), std::to_string(job.dpi) + " dpi");
    }
    EXPECT_FALSE(HasPage(page + 1)) << "one page a job: the form feed ends it";
}

}  // namespace
