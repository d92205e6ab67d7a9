// The frame of the colour jobs, run with a job of the test's own that copies each row: the
// target's name, header and trailer, the notices that refuse a file, Esc in the middle of the
// rows and a failure of the job, each leaving no partial target.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "colour/colour_job.h"
#include "pcx/codec_buffers.h"
#include "platform/failure.h"
#include "tests/jobs/job_machine.h"
#include "tools/pcx_corpus.h"

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> FileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Copies every row unchanged and marks the header (HDpi 123); its palette trailer is the
// source's palette. It counts what the frame asked of it.
class CopyJob : public ColourJob {
public:
    char Mark() const override { return '!'; }
    bool DacRange() const override { return false; }
    std::string Refusal() const override { return refusal; }
    std::string Verb() const override { return " Remapping "; }
    void ChangeHeader(PcxFileHeader& header) override { header.HDpi = 123; }
    uint32_t Steps() const override { return PictureHeight; }
    void Step(uint32_t step, ColourJobRows& rows) override {
        ++steps;
        if (step == fail_at) throw platform::Failure("COPY.PCX: the copy failed");
        rows.DecodeNext();
        std::copy_n(DecodedLine.begin(), PcxHeader.BytesPerLine, WorkLine.begin());
        rows.WriteWorkLine(PcxHeader.BytesPerLine);
    }
    void Finish(ColourJobRows&) override { finished = true; }
    void AppendTrailer(ByteSink& target) override {
        AppendPaletteTrailer(target, std::span<const uint8_t, 768>(Palette.data(), 768));
    }

    std::string refusal;
    uint32_t fail_at = UINT32_MAX;
    uint32_t steps = 0;
    bool finished = false;
};

class ColourJobTest : public ::testing::Test {
protected:
    ColourJobTest() {
        // 256 colours, 9 x 5 pixels, an odd width in an even line: rows are copied whole.
        source_ = pcx_corpus::PatternPicture("COPY", 8, 9, 5, 10, 0);
        folder_.Write("COPY.PCX", std::string(source_.file.begin(), source_.file.end()));
    }

    // Runs the copy job on COPY.PCX with `keys`; answers whether the batch was cancelled.
    bool Run(const std::string& name, const std::string& keys) {
        job_test::JobMachine pc(folder_.path(), [&](machine::Settings& s) { s.keys = keys; });
        bool cancelled = false;
        RunColourJob(name, cancelled, job_);
        return cancelled;
    }

    std::string Screen(const std::string& name) const { return "@text=" + (screens_.path() / name).string(); }
    bool OnlySource() const {
        return std::distance(fs::directory_iterator(folder_.path()), fs::directory_iterator()) == 1;
    }

    test_support::ScratchFolder folder_;
    test_support::ScratchFolder screens_;
    pcx_corpus::Picture source_;
    CopyJob job_;
};

TEST_F(ColourJobTest, TheTargetIsTheMarkedNameWithTheChangedHeaderTheRowsAndTheTrailer) {
    EXPECT_FALSE(Run("COPY    .PCX", ""));
    // The corpus encodes by the same PCX rules, so the copy equals the source but for the
    // changed header field.
    std::vector<uint8_t> expected = source_.file;
    expected[12] = 123;
    expected[13] = 0;
    EXPECT_EQ(FileBytes(folder_.path() / "!OPY.PCX"), expected);
    EXPECT_EQ(job_.steps, 5u);
    EXPECT_TRUE(job_.finished);
}

TEST_F(ColourJobTest, RefusedFilesGetTheNoticeAndNoTarget) {
    struct Case {
        const char* name;
        const char* refusal;
        const char* second_line;
    };
    const Case cases[] = {
        {"!OPY    .PCX", "", "as first letter is a \"!\"."},
        {"COPY    .PCX", "as it already has 256 colors.", "as it already has 256 colors."},
    };
    fs::copy_file(folder_.path() / "COPY.PCX", folder_.path() / "!OPY.PCX");
    const std::vector<uint8_t> marked = FileBytes(folder_.path() / "!OPY.PCX");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        job_ = {};
        job_.refusal = c.refusal;
        EXPECT_FALSE(Run(c.name, Screen("notice.txt") + " x Enter"));
        const std::vector<uint8_t> text = FileBytes(screens_.path() / "notice.txt");
        const std::string all(text.begin(), text.end());
        EXPECT_NE(all.find(std::string("Could not convert ") + c.name), std::string::npos) << all;
        EXPECT_NE(all.find(c.second_line), std::string::npos) << all;
        EXPECT_NE(all.find("        Press <Enter> : "), std::string::npos) << all;
        EXPECT_EQ(job_.steps, 0u);
    }
    EXPECT_EQ(FileBytes(folder_.path() / "!OPY.PCX"), marked) << "the marked source is left alone";
}

TEST_F(ColourJobTest, EscAndFailuresEraseThePartialTarget) {
    // Esc at the first look for a key, after the first row.
    EXPECT_TRUE(Run("COPY    .PCX", "@wait=0 Esc"));
    EXPECT_EQ(job_.steps, 1u);
    EXPECT_FALSE(job_.finished);
    EXPECT_TRUE(OnlySource());

    job_ = {};
    job_.fail_at = 3;
    EXPECT_THROW(Run("COPY    .PCX", ""), platform::Failure);
    EXPECT_TRUE(OnlySource());
    EXPECT_EQ(FileBytes(folder_.path() / "COPY.PCX"), source_.file);
}

TEST_F(ColourJobTest, AFileThatIsNoPcxFileIsSkippedWithoutAWord) {
    folder_.Write("NOTE.PCX", "not a picture at all, though long enough to be read as a header" + std::string(100, ' '));
    EXPECT_FALSE(Run("NOTE    .PCX", ""));
    EXPECT_EQ(job_.steps, 0u);
    EXPECT_FALSE(fs::exists(folder_.path() / "!OTE.PCX"));
}

}  // namespace
