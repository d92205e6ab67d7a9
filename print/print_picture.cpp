#include "print/print_picture.h"

#include <algorithm>
#include <string>

#include "jobs/progress_line.h"
#include "pcx/codec_buffers.h"
#include "pcx/pcx_header.h"
#include "pcx/pcx_line_reader.h"
#include "platform/failure.h"
#include "print/matrix_band.h"
#include "print/printer_menus.h"
#include "print/printer_output.h"
#include "textui/global_settings.h"
#include "textui/key_codes.h"
#include "textui/keyboard.h"
#include "textui/raw_keyboard.h"
#include "textui/screen.h"
#include "textui/speaker_and_clock.h"
#include "textui/text_strings.h"
#include "textui/window_table.h"

namespace {

constexpr uint16_t kMatrixWidthLimit = 640;
constexpr uint16_t kLaserWidthLimit = 2000;
constexpr uint16_t kBandRows = 8;

// A window of the table, open while this lives.
class PrintWindow {
public:
    explicit PrintWindow(int number) { OpenWindow(WindowTable[number]); }
    ~PrintWindow() { CloseWindow(); }
    PrintWindow(const PrintWindow&) = delete;
    PrintWindow& operator=(const PrintWindow&) = delete;
};

// Printing leaves InvertOutput false, however the job ends.
class InvertOutputReset {
public:
    InvertOutputReset() = default;
    ~InvertOutputReset() { GlobalSettings.InvertOutput = false; }
    InvertOutputReset(const InvertOutputReset&) = delete;
    InvertOutputReset& operator=(const InvertOutputReset&) = delete;
};

// Sends the printer's closing command when the job's loop is left, also by a failure.
class ClosingCommand {
public:
    explicit ClosingCommand(void (*send)()) : send_(send) {}
    ~ClosingCommand() { send_(); }
    ClosingCommand(const ClosingCommand&) = delete;
    ClosingCommand& operator=(const ClosingCommand&) = delete;

private:
    void (*send_)();
};

// Window 19 with its lines (row 1 first; empty lines are left blank), until Enter.
void RefusePicture(const std::string (&lines)[4]) {
    PrintWindow window(kPrintRefusalWindow);
    for (uint8_t row = 1; row <= 4; ++row) {
        if (!lines[row - 1].empty()) WriteAt(1, row, lines[row - 1]);
    }
    WaitForKey(kKeyEnter, kKeyEnter);
}

// The job's state between lines.
struct PrintJob {
    PcxLineReader reader;
    ProgressBar bar;
    uint16_t lines_read = 0;
    uint8_t last_key = 0;
    PrinterStatus status = 0;

    bool Going() const { return lines_read != PictureHeight && last_key != kKeyEsc && status == 0; }

    void DrawBar() const { DrawProgress(bar.column, bar.row, ProgressHalfCells(lines_read, PictureHeight)); }
    // After each line: a key if one waits.
    void ReadWaitingKey() {
        if (KeyWaiting()) last_key = ReadRawKey();
    }
};

void PrintMatrix(PrintJob& job) {
    const uint16_t bytes_per_line = PcxHeader.BytesPerLine;
    SetLineSpacing(1);
    const ClosingCommand normal_spacing([] { SetLineSpacing(2); });
    do {
        job.reader.ReadLine();
        const std::size_t band_row = job.lines_read % kBandRows;
        std::copy_n(DecodedLine.begin(), bytes_per_line, WorkLine.begin() + band_row * bytes_per_line);
        ++job.lines_read;
        if (job.lines_read % kBandRows == 0) {
            // The bar shows the band the printer is about to print, too.
            job.DrawBar();
            job.status = PrintMatrixBand(PictureWidth, bytes_per_line, GlobalSettings.PrinterDensity);
        }
        job.DrawBar();
        job.ReadWaitingKey();
    } while (job.Going());
    if (PictureHeight % kBandRows != 0 && job.status == 0) {
        // The rows below the picture print no dot.
        const uint8_t blank = GlobalSettings.InvertOutput ? 0x00 : 0xFF;
        const std::size_t first = static_cast<std::size_t>(job.lines_read % kBandRows) * bytes_per_line;
        std::fill(WorkLine.begin() + static_cast<std::ptrdiff_t>(first),
                  WorkLine.begin() + static_cast<std::ptrdiff_t>(kBandRows * bytes_per_line), blank);
        job.DrawBar();
        job.status = PrintMatrixBand(PictureWidth, bytes_per_line, GlobalSettings.PrinterDensity);
    }
}

// The line's bytes, complemented by `flip` (a PCX bit 1 is white, a raster bit 1 a dot).
// The bits past the picture's width are no pixels: they never print.
std::string LaserRow(uint16_t bytes_per_line, uint8_t flip) {
    std::string row(bytes_per_line, '\0');
    for (uint16_t at = 0; at < bytes_per_line; ++at) {
        const uint32_t first_pixel = at * 8u;
        const uint32_t pixels = first_pixel >= PictureWidth ? 0 : std::min<uint32_t>(8, PictureWidth - first_pixel);
        const uint8_t in_picture = static_cast<uint8_t>(0xFF00u >> pixels);
        row[at] = static_cast<char>((DecodedLine[at] ^ flip) & in_picture);
    }
    return row;
}

void PrintLaser(PrintJob& job) {
    const uint16_t bytes_per_line = PcxHeader.BytesPerLine;
    const uint8_t flip = GlobalSettings.InvertOutput ? 0x00 : 0xFF;
    job.status = LaserBeginGraphics(PrinterDpi);
    const ClosingCommand end_page([] { LaserEndPage(); });
    while (job.Going()) {
        job.reader.ReadLine();
        job.status = LaserRowHeader(bytes_per_line);
        if (job.status == 0) {
            job.status = PrinterSend(LaserRow(bytes_per_line, flip));
        }
        ++job.lines_read;
        job.DrawBar();
        job.ReadWaitingKey();
    }
}

// Steps 7 to 13: the progress window, the picture sent, a fault reported.
void SendPicture(const std::string& name, uint8_t printer_type) {
    PrintWindow progress(kPrintProgressWindow);
    WriteAt(1, 1, " Printing " + name + ":");
    PrintJob job;
    job.bar = {CursorColumn(), CursorRow()};
    WriteAt(job.bar.column, job.bar.row, "..........");
    job.reader.Open(name);
    if (printer_type == MatrixPrinter) {
        PrintMatrix(job);
    } else {
        PrintLaser(job);
    }
    job.reader.Close();
    if (job.status != 0) {
        StartTone(3000);
        DelayMs(200);
        StopTone();
        if (job.status != PrinterEscaped) ShowPrinterError(job.status);
    }
}

}  // namespace

void PrintPcxFile(const std::string& name) {
    InvertOutputReset reset;
    if (!IsPcxFile(name)) return;
    // A picture the codec refuses has ImageKind 0: it is no black-and-white picture either.
    static_cast<void>(ReadPcxHeader(name, true, GlobalSettings.Gamma, GlobalSettings.Contrast));
    DiscardPendingKeys();
    if (ImageKind != kMonoKind) {
        RefusePicture({" " + name + " is not a B/W file!", "   Use F4 to convert this", "    file to a B/W file.",
                       "        Press Enter: "});
        return;
    }
    const uint8_t printer_type = ChoosePrinterType();
    const uint16_t limit = printer_type == MatrixPrinter ? kMatrixWidthLimit : kLaserWidthLimit;
    if (PictureWidth > limit) {
        RefusePicture({" " + name + " is to wide!", " Max " + NumToStr(limit, 0, ' ') + " pixels.", "",
                       "        Press Enter: "});
        return;
    }
    // The band of eight lines and its columns live in the shared line buffers.
    if (printer_type == MatrixPrinter && static_cast<std::size_t>(PcxHeader.BytesPerLine) * kBandRows > WorkLine.size()) {
        throw platform::Failure(name + ": its lines are too long to print");
    }
    if (PrinterSettingsMenu(printer_type)) return;
    SendPicture(name, printer_type);
}
