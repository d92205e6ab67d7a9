// WriteBmp: a BMP file stores its rows bottom row first while a PCX file decodes top row
// first, so the rows pass through a temporary store: the first pass decodes every row into
// it, the second writes them to the target from the last to the first. The bar fills its
// first five cells in the first pass and the last five in the second.

#include <algorithm>
#include <optional>

#include "convert/bmp_format.h"
#include "convert/writer_frame.h"
#include "convert/writers.h"
#include "jobs/job_steps.h"
#include "jobs/progress_line.h"
#include "jobs/target_file.h"
#include "pcx/codec_buffers.h"
#include "pcx/pcx_header.h"
#include "pcx/pcx_line_reader.h"
#include "viewer/image_store.h"

namespace {

// Half cells of one pass: 0 to 10 for `done` of `total` rows.
uint8_t PassHalfCells(uint32_t done, uint32_t total) { return static_cast<uint8_t>((done * 100 / total) / 10); }

// First pass: every row from the top into the store, row k at k x row_length. Answers false
// when Esc ended it.
bool StoreRows(const std::string& source, ImageStore& store, const std::string& temp_dir, uint16_t row_length,
               const ProgressBar& bar, uint8_t& last_key) {
    PcxLineReader reader;
    reader.Open(source);
    if (!store.InBlock()) store.CreateFile(temp_dir);
    for (uint32_t k = 0; k < PictureHeight; ++k) {
        reader.ReadLine();
        MakeBmpRow();
        // Extended memory is reached from conventional memory: the output block is not yet
        // in use.
        std::copy_n(DecodedLine.begin(), row_length, OutputBuffer.bytes);
        store.StoreLine(k, OutputBuffer.address, OutputBuffer.bytes, row_length);
        DrawProgress(bar.column, bar.row, PassHalfCells(k + 1, PictureHeight));
        if (EscPressed(last_key)) return false;
    }
    reader.Close();
    store.FinishWriting();
    return true;
}

// Second pass: the rows from the bottom up into the target, through the first half of the
// ring, which decoding no longer needs. Answers false when Esc ended it.
bool WriteRowsBottomUp(ImageStore& store, TargetFile& target, uint16_t row_length, const ProgressBar& bar,
                       uint8_t& last_key) {
    store.OpenForReading();
    const CodecBlock& row = RingBuffer[0];
    for (uint32_t done = 1; done <= PictureHeight; ++done) {
        const uint32_t k = PictureHeight - done;
        store.Fetch(k * row_length, row.address, row.bytes, row_length);
        target.Append(std::span<const uint8_t>(row.bytes, row_length));
        DrawProgress(bar.column, bar.row, static_cast<uint8_t>(PassHalfCells(done, PictureHeight) + 10));
        if (EscPressed(last_key)) return false;
    }
    store.CloseFile();
    return true;
}

}  // namespace

void WriteBmp(const std::string& name, bool& cancelled, bool use_xms, const std::string& temp_dir) {
    uint8_t last_key = 0;
    const std::string source = FileNameOf(name);
    if (!ReadSourceHeader(source, false, true)) return;

    const ProgressWindow window;
    const uint16_t row_length = BmpRowLength(ImageKind, PictureWidth);
    ImageStore store;
    if (use_xms) store.AllocateBlock(uint32_t{row_length} * PictureHeight);
    const std::string target_name = MakeTargetName(name, "BMP");
    const ProgressBar bar = ProgressLine(" Converting ", name, target_name, " :");

    // Esc in the first pass leaves the target untouched: it is made only for the second.
    std::optional<TargetFile> target;
    bool done = StoreRows(source, store, temp_dir, row_length, bar, last_key);
    if (done) {
        target.emplace(FileNameOf(target_name));
        WriteBmpHeader(*target);
        done = WriteRowsBottomUp(store, *target, row_length, bar, last_key);
    }
    if (done) {
        PatchBmpFileSize(*target);
        target->Finish();
    }
    // The store goes first, then a target that Esc left unfinished.
    store.Release();
    if (!done) {
        if (target) target->Erase();
        cancelled = true;
    }
}
