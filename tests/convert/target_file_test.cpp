// The target of a conversion: its name, the bytes that reach it through OutputBuffer in
// order whatever the sizes of the pieces, patches of bytes already written, and the target
// erased when the job does not finish it.

#include <gtest/gtest.h>

#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include "convert/writer_frame.h"
#include "jobs/target_file.h"
#include "platform/failure.h"
#include "tests/convert/bmp_tga_pictures.h"
#include "tests/jobs/job_machine.h"
#include "tests/support/test_machine.h"

namespace {

namespace fs = std::filesystem;
using convert_test::ReadBytes;

TEST(MakeTargetNameTest, ReplacesTheLastThreeCharacters) {
    struct Case {
        const char* name;
        const char* extension;
        const char* target;
    };
    const Case cases[] = {
        {"FOO     .PCX", "BMP", "FOO     .BMP"},  // the catalogue's padded name keeps its blanks
        {"A       .PCX", "TGA", "A       .TGA"},
        {"PICTURE1.PCX", "WPG", "PICTURE1.WPG"},
        {"CAT.PCX", "EPS", "CAT.EPS"},
        {"NOEXT", "TIF", "NOTIF"},  // nothing else is examined
    };
    for (const Case& c : cases) EXPECT_EQ(MakeTargetName(c.name, c.extension), c.target) << c.name;
}

class TargetFileTest : public ::testing::Test {
protected:
    test_support::ScratchFolder folder_;
    job_test::JobMachine machine_{folder_.path()};
};

// Rows of the widest true-colour picture, 11403 bytes, fill OutputBuffer (45001 bytes)
// several times over; a header of odd pieces goes first.
TEST_F(TargetFileTest, PiecesOfAnySizeReachTheFileInOrderInBothGatherings) {
    for (const auto gathering : {TargetFile::Gathering::kFlushBefore, TargetFile::Gathering::kFlushAfter}) {
        SCOPED_TRACE(gathering == TargetFile::Gathering::kFlushBefore ? "flush before" : "flush after");
        std::vector<uint8_t> written;
        {
            TargetFile target("OUT.BIN", gathering);
            for (int piece = 0; piece < 30; ++piece) {
                std::vector<uint8_t> bytes(piece < 5 ? 3 + piece : 11403);
                std::iota(bytes.begin(), bytes.end(), static_cast<uint8_t>(piece * 7));
                target.Append(bytes);
                written.insert(written.end(), bytes.begin(), bytes.end());
                ASSERT_EQ(target.Size(), written.size());
            }
            target.Finish();
        }
        EXPECT_EQ(ReadBytes(folder_.path() / "OUT.BIN"), written);
    }
}

TEST_F(TargetFileTest, PatchesOverwriteBytesWrittenOrStillGathered) {
    std::vector<uint8_t> expected(100000);
    std::iota(expected.begin(), expected.end(), uint8_t{1});
    {
        TargetFile target("OUT.BIN");
        target.Append(std::span<const uint8_t>(expected.data(), 50000));  // already in the file
        target.PatchLe32(2, 0x11223344);
        target.Append(std::span<const uint8_t>(expected.data() + 50000, 50000));
        target.PatchLe32(99990, 0x55667788);
        target.Append(uint8_t{9});  // goes on at the end, after the patches
        target.Finish();
    }
    for (const auto& [at, value] : {std::pair<std::size_t, uint32_t>{2, 0x11223344}, {99990, 0x55667788}}) {
        for (int i = 0; i < 4; ++i) expected[at + i] = static_cast<uint8_t>(value >> (8 * i));
    }
    expected.push_back(9);
    EXPECT_EQ(ReadBytes(folder_.path() / "OUT.BIN"), expected);
}

TEST_F(TargetFileTest, ATargetNotFinishedIsErased) {
    {
        TargetFile target("ESC.BIN");
        target.Append(std::vector<uint8_t>(60000, 1));
        target.Erase();
    }
    try {
        TargetFile target("FAILED.BIN");
        target.Append(std::vector<uint8_t>(60000, 1));
        throw platform::Failure("the job fails");
    } catch (const platform::Failure&) {
    }
    EXPECT_TRUE(fs::is_empty(folder_.path()));
}

}  // namespace
