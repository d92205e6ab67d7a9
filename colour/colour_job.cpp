/*
 * Converts one PCX file into a new one named like it but with the job's mark as first letter.
 * RunColourJob does the header checks, writes the job's header, then steps the job with a JobRows
 * that decodes through a PcxLineReader and appends encoded lines to the TargetFile. After the loop
 * it either erases the target on Esc or lets the job finish its rows and append its trailer.
 */
#include "colour/colour_job.h"

#include "colour/notice.h"
#include "jobs/job_steps.h"
#include "jobs/progress_line.h"
#include "jobs/target_file.h"
#include "pcx/codec_buffers.h"
#include "pcx/line_encoder.h"
#include "pcx/pcx_line_reader.h"
#include "textui/key_codes.h"

namespace {

// The rows of one job: the source through the codec's ring, the target through the gathering
// of its encoded lines.
class JobRows : public ColourJobRows {
public:
    // JobRows only holds references, so the reader and target must outlive it, as they do in
    // RunColourJob.
    JobRows(PcxLineReader& reader, TargetFile& target) : reader_(reader), target_(target) {}

    void DecodeNext() override { reader_.ReadLine(); }

    // EncodeLine leaves the encoded bytes in EncodedLine and returns their count, and only that
    // many are appended.
    void WriteWorkLine(uint16_t n) override {
        const uint16_t length = EncodeLine(n);
        target_.Append(std::span<const uint8_t>(EncodedLine.bytes, length));
    }

private:
    PcxLineReader& reader_;
    TargetFile& target_;
};

void Refuse(const std::string& name, const std::string& reason) {
    ShowNotice("Could not convert " + name, reason);
}

}  // namespace

void RunColourJob(const std::string& name, bool& cancelled, ColourJob& job) {
    uint8_t last_key = 0;
    const std::string source = FileNameOf(name);
    if (!ReadSourceHeader(source, job.DacRange(), true)) return;
    const char mark = job.Mark();
    // A name already starting with the mark is refused, because its target name would be the
    // source's own name.
    if (!name.empty() && name.front() == mark) {
        Refuse(name, std::string("as first letter is a \"") + mark + "\".");
        return;
    }
    if (const std::string reason = job.Refusal(); !reason.empty()) {
        Refuse(name, reason);
        return;
    }

    const ProgressWindow window;
    std::string target_name = name;
    target_name.front() = mark;
    TargetFile target(FileNameOf(target_name));
    const ProgressBar bar = ProgressLine(job.Verb(), name, target_name, ": ");

    PcxLineReader reader;
    reader.Open(source);
    PcxFileHeader header = PcxHeader;
    job.ChangeHeader(header);
    // The changed header goes to the target as raw bytes, before any row.
    target.Append(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(&header), sizeof header));

    JobRows rows(reader, target);
    const uint32_t steps = job.Steps();
    for (uint32_t step = 0; step < steps; ++step) {
        job.Step(step, rows);
        DrawProgress(bar.column, bar.row, ProgressHalfCells(step + 1, steps));
        // Esc ends the loop at once, and last_key then tells a cancel from a normal end.
        if (EscPressed(last_key)) break;
    }
    if (last_key == kKeyEsc) {
        reader.Close();
        target.Erase();
        cancelled = true;
        return;
    }
    // Finish runs before the reader closes, since the rows it gets read through it; the trailer
    // follows the last row.
    job.Finish(rows);
    reader.Close();
    job.AppendTrailer(target);
    target.Finish();
}

void AppendPaletteTrailer(ByteSink& target, std::span<const uint8_t, 768> palette) {
    constexpr uint8_t kPaletteMarker = 12;
    target.Append(kPaletteMarker);
    target.Append(palette);
}
