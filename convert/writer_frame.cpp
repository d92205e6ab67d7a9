/*
 * Drives one conversion: it reads and tests the PCX header, opens the target, and calls the format
 * code's header, rows and end in that order, redrawing the bar and polling Esc after each row.
 */
#include "convert/writer_frame.h"

#include "jobs/job_steps.h"
#include "jobs/progress_line.h"
#include "jobs/target_file.h"
#include "pcx/pcx_header.h"
#include "pcx/pcx_line_reader.h"
#include "textui/key_codes.h"

// For "FOO.PCX" with "WPG", "FOO." is kept and the result is "FOO.WPG"; a name shorter than three
// characters is replaced whole.
std::string MakeTargetName(const std::string& name, const std::string& extension) {
    // Nothing else is examined: a name without an extension loses its last three characters.
    const std::size_t kept = name.size() >= 3 ? name.size() - 3 : 0;
    return name.substr(0, kept) + extension.substr(0, 3);
}

void RunWriter(const std::string& name, bool& cancelled, const WriterTraits& traits, FormatWriter& format) {
    uint8_t last_key = 0;
    const std::string source = FileNameOf(name);
    if (!ReadSourceHeader(source, false, traits.tone_settings)) return;
    // Both skips return before the window or target exists, so nothing is shown or created.
    if (ImageKind == kRgbKind && !traits.true_colour) return;

    const ProgressWindow window;
    const std::string target_name = MakeTargetName(name, traits.extension);
    TargetFile target(FileNameOf(target_name), traits.append_then_flush ? TargetFile::Gathering::kFlushAfter
                                                                        : TargetFile::Gathering::kFlushBefore);
    format.WriteHeader(target);
    const ProgressBar bar = ProgressLine(" Converting ", name, target_name, traits.label_end);

    PcxLineReader reader;
    reader.Open(source);
    for (uint32_t row = 1; row <= PictureHeight; ++row) {
        reader.ReadLine();
        format.WriteRow(target);
        const uint8_t n = ProgressHalfCells(row, PictureHeight);
        // Without half cells, an odd count drops to the even one below, so only whole cells show.
        DrawProgress(bar.column, bar.row, traits.half_cells ? n : static_cast<uint8_t>(n & ~1));
        if (EscPressed(last_key)) break;
    }
    reader.Close();
    // On Esc, WriteEnd never runs, so no end record or patched length is written before the
    // partial target is erased.
    if (last_key == kKeyEsc) {
        target.Erase();
        cancelled = true;
        return;
    }
    format.WriteEnd(target);
    target.Finish();
}
