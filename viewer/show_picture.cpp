#include "viewer/show_picture.h"

#include <algorithm>
#include <string>

#include "catalogue/file_catalogue.h"
#include "pcx/codec_buffers.h"
#include "pcx/line_converters.h"
#include "pcx/pcx_header.h"
#include "pcx/pcx_line_reader.h"
#include "platform/dos.h"
#include "platform/failure.h"
#include "svga/svga_driver.h"
#include "textui/cursor_shape.h"
#include "textui/failure_box.h"
#include "textui/global_settings.h"
#include "textui/key_codes.h"
#include "textui/keyboard.h"
#include "textui/raw_keyboard.h"
#include "textui/screen.h"
#include "textui/speaker_and_clock.h"
#include "textui/text_mode.h"
#include "textui/text_strings.h"
#include "textui/window_table.h"
#include "viewer/image_store.h"
#include "viewer/picture_palette.h"
#include "viewer/video_modes.h"
#include "xms/xms.h"

namespace {

constexpr uint8_t kFullBlock = 219;
constexpr uint8_t kLeftHalfBlock = 221;
constexpr int kProgressCells = 10;
constexpr int kLineStep = 25;         // Up and Down
constexpr int kPageStep = 200;        // Page Up and Page Down

const VideoMode& ShownMode() { return VideoModeList[GlobalSettings.CurrentMode - 1]; }

platform::FarAddress Advance(platform::FarAddress address, uint32_t bytes) {
    const uint32_t linear = address.Linear() + bytes;
    return {static_cast<uint16_t>(linear >> 4), static_cast<uint16_t>(linear & 15)};
}

// Turns the line in DecodedLine into the layout of a mode of `bits`.
void ConvertForMode(uint8_t bits) {
    const uint16_t width = PictureWidth;
    const uint16_t plane_bytes = PcxHeader.BytesPerLine;
    switch (bits) {
        case 4:
            if (ImageKind == kMonoKind) MonoToPlanes(width);
            if (ImageKind == kIndexedKind) IndicesToEgaPlanes(width);
            if (ImageKind == kRgbKind) {
                // Planes of the picture's width, as they are drawn: padding past the width
                // would shift every plane after the first.
                RgbTo332(plane_bytes);
                IndicesToEgaPlanes(width);
            }
            break;
        case 8:
            if (ImageKind == kMonoKind) MonoToBytes(width);
            if (ImageKind == kPlanarKind) PlanesToBytes(plane_bytes);
            if (ImageKind == kRgbKind) RgbTo332(plane_bytes);
            break;
        case 15: RgbTo555(width, plane_bytes); break;
        case 16: RgbTo565(width, plane_bytes); break;
        default: RgbToBgrTriples(width, plane_bytes); break;
    }
}

// Horizontal panning in bytes of the stored lines, by mode depth: the step of 40 pixels and
// the furthest pan to the right. The furthest pan is a whole number of pixels, so that no
// pixel is split: the picture's last column at the screen's right edge; 16-colour lines pan
// by bytes of 8 pixels, as far as the picture's whole bytes rounded down to even go.
struct PanGeometry {
    int step;
    int rightmost;
};

PanGeometry PanGeometryFor(const VideoMode& mode) {
    const int w = mode.Width;
    const int p = PictureWidth;
    switch (mode.Bits) {
        case 4: return {5, ((p / 8) & ~1) - w / 8};
        case 8: return {40, p - w};
        case 15:
        case 16: return {80, 2 * (p - w)};
        default: return {120, 3 * (p - w)};
    }
}

class PictureView {
public:
    PictureView(uint16_t entry, bool interactive)
        : entry_(entry), name_(EntryFileName(FileCatalogue.Entries[entry])), interactive_(interactive) {}
    // A view that a failure ends is undone as it unwinds; Run undoes a view that ended well.
    ~PictureView() { CleanUp(); }
    PictureView(const PictureView&) = delete;
    PictureView& operator=(const PictureView&) = delete;

    // Loads and shows the picture; answers the key as ShowPicture does.
    uint8_t Run();

private:
    // Everything a view leaves behind is undone: text mode, windows, the store.
    void CleanUp();
    bool Load(uint8_t& key);
    void OpenInformationWindow(uint32_t total);
    void ShowProgress(uint32_t lines_done);
    void Display(uint8_t& key);
    bool StepMode(int direction);
    void ComputeOrigin();
    void DrawPicture();
    void CopyLineToScreen(uint32_t source, int y);

    uint16_t entry_;
    std::string name_;
    bool interactive_;
    ImageStore store_;
    uint16_t line_bytes_ = 0;
    uint16_t plane_length_ = 0;
    bool information_open_ = false;
    bool backdrop_open_ = false;
    uint8_t progress_column_ = 0;
    uint8_t progress_row_ = 0;
    int origin_x_ = 0;
    int origin_y_ = 0;
    int pan_x_ = 0;
    int pan_y_ = 0;
};

uint8_t PictureView::Run() {
    uint8_t key = 0;
    if (Load(key) && key != kKeyEsc) Display(key);
    CleanUp();
    return key;
}

bool PictureView::Load(uint8_t& key) {
    const PcxRefusal refusal = ReadPcxHeader(name_, true, GlobalSettings.Gamma, GlobalSettings.Contrast);
    if (refusal != PcxRefusal::kNone) throw platform::Failure(name_ + ": " + PcxRefusalText(refusal));
    const VideoMode& mode = ShownMode();
    line_bytes_ = StoredLineBytes(static_cast<uint8_t>(mode.Bits), PictureWidth);
    plane_length_ = ImageKind == kPlanarKind ? PcxHeader.BytesPerLine : static_cast<uint16_t>((PictureWidth + 7) / 8);
    // Four planes of a 16-colour picture must fit the stored line of a 16-colour mode.
    if (mode.Bits == 4 && ImageKind == kPlanarKind && 4u * plane_length_ > line_bytes_) {
        throw platform::Failure(name_ + ": its lines are too long for a 16-colour mode");
    }
    const uint32_t total = uint32_t{line_bytes_} * PictureHeight;
    store_.AllocateBlock(total);
    if (interactive_) OpenInformationWindow(total);
    PrepareEgaRegisters(entry_);

    PcxLineReader reader;
    reader.Open(name_);
    if (!store_.InBlock()) {
        store_.CreateFile();
        uint64_t free_bytes = 0;
        if (platform::DiskFreeBytes(TempDirDrive(), free_bytes) != platform::DosError::kNone) free_bytes = 0;
        if (free_bytes < total) {
            GlobalSettings.TempStoreFull = true;
            return false;
        }
    }
    for (uint32_t n = 0; n < PictureHeight && key != kKeyEsc; ++n) {
        reader.ReadLine();
        ConvertForMode(static_cast<uint8_t>(mode.Bits));
        // Lines reach the block from conventional memory; the output block is free while
        // a picture is viewed.
        std::copy_n(DecodedLine.begin(), line_bytes_, OutputBuffer.bytes);
        // The padding byte of an odd 256-colour line is 0, the background's colour index:
        // the block's moves of even length put it on the screen beside the picture.
        if (mode.Bits == 8 && line_bytes_ > PictureWidth) OutputBuffer.bytes[PictureWidth] = 0;
        store_.StoreLine(n, OutputBuffer.address, OutputBuffer.bytes, line_bytes_);
        if (interactive_) ShowProgress(n + 1);
        // A whole key: an extended key's scan code left pending would reach the viewer as
        // an ordinary key ("-" for Alt+X) once the picture shows.
        if (KeyWaiting()) key = ReadKeyCode();
    }
    reader.Close();
    store_.FinishWriting();
    return true;
}

void PictureView::OpenInformationWindow(uint32_t total) {
    OpenWindow(WindowTable[kLoadingInfoWindow]);
    information_open_ = true;
    HideCursor();
    WriteAt(1, 1, store_.InBlock()
                      ? " Using " + NumToStr(static_cast<int32_t>(total / 1024), 2, '0') +
                            " Kb of XMS for temporary storage."
                      : std::string("     Using disk for temporary storage!  "));
    WriteAt(1, 2, "      Reading " + FileCatalogue.Entries[entry_].Name.str() + ": ");
    progress_column_ = CursorColumn();
    progress_row_ = CursorRow();
    WriteAt(progress_column_, progress_row_, std::string(kProgressCells, '.'));
    WriteAt(1, 3, "             Press ESC to cancel.");
}

void PictureView::ShowProgress(uint32_t lines_done) {
    const uint32_t p = (lines_done * 100 / PictureHeight) / 5;  // 0 to 20 half cells
    std::string cells(p / 2, static_cast<char>(kFullBlock));
    if (p % 2 == 1) cells += static_cast<char>(kLeftHalfBlock);
    if (!cells.empty()) WriteAt(progress_column_, progress_row_, cells);
}

void PictureView::ComputeOrigin() {
    const VideoMode& mode = ShownMode();
    origin_x_ = mode.Width > PictureWidth ? ((mode.Width - PictureWidth) / 2) & ~7 : 0;
    origin_y_ = mode.Height > PictureHeight ? (mode.Height - PictureHeight) / 2 : 0;
}

void PictureView::Display(uint8_t& key) {
    if (interactive_) {
        OpenBackdropWindow();
        backdrop_open_ = true;
    }
    SetVideoMode(ShownMode().Number);
    if (ModeSetOk() == 0) return;
    ProgramPalette(entry_);
    ComputeOrigin();

    bool draw = true;
    int drawn_pan_x = 0;
    int drawn_pan_y = 0;
    for (;;) {
        if (draw) {
            DrawPicture();
            ProgramPalette(entry_);
            drawn_pan_x = pan_x_;
            drawn_pan_y = pan_y_;
            key = interactive_ ? 0 : kKeyEnter;
        }
        static constexpr uint8_t kAccepted[] = {kKeyEnter, kKeyEsc,  kKeyPlus,  kKeyMinus, kKeyUp,
                                                kKeyPgUp,  kKeyLeft, kKeyRight, kKeyDown,  kKeyPgDn};
        while (std::find(std::begin(kAccepted), std::end(kAccepted), key) == std::end(kAccepted)) {
            key = ReadKeyCode();
        }
        const VideoMode& mode = ShownMode();
        const PanGeometry pan = PanGeometryFor(mode);
        const bool taller = PictureHeight > mode.Height;
        const bool wider = PictureWidth > mode.Width;
        const int lowest = PictureHeight - mode.Height;
        bool mode_set = false;
        switch (key) {
            case kKeyEnter:
            case kKeyEsc: return;
            case kKeyMinus: mode_set = StepMode(-1); break;
            case kKeyPlus: mode_set = StepMode(+1); break;
            case kKeyUp:
            case kKeyPgUp:
                if (taller) pan_y_ = std::max(0, pan_y_ - (key == kKeyUp ? kLineStep : kPageStep));
                break;
            case kKeyDown:
            case kKeyPgDn:
                if (taller) pan_y_ = std::min(lowest, pan_y_ + (key == kKeyDown ? kLineStep : kPageStep));
                break;
            case kKeyLeft:
                if (wider) pan_x_ = std::max(0, pan_x_ - pan.step);
                break;
            case kKeyRight:
                if (wider) pan_x_ = std::max(0, std::min(pan.rightmost, pan_x_ + pan.step));
                break;
            default: break;
        }
        key = 0;
        draw = mode_set || pan_x_ != drawn_pan_x || pan_y_ != drawn_pan_y;
    }
}

// "+" and "-": the neighbouring mode of the same depth; a mode that cannot be set gives a
// tone and the previous mode back.
bool PictureView::StepMode(int direction) {
    const int next = GlobalSettings.CurrentMode + direction;
    if (next < 1 || next > VideoModeCount) return false;
    if (VideoModeList[next - 1].Bits != ShownMode().Bits) return false;
    GlobalSettings.CurrentMode = static_cast<uint8_t>(next);
    SetVideoMode(ShownMode().Number);
    if (ModeSetOk() == 0) {
        Beep(3000, 500);
        GlobalSettings.CurrentMode = static_cast<uint8_t>(next - direction);
        SetVideoMode(ShownMode().Number);
    }
    ProgramPalette(entry_);
    pan_x_ = 0;
    pan_y_ = 0;
    ComputeOrigin();
    return true;
}

void PictureView::DrawPicture() {
    SetBank(0);
    store_.OpenForReading();
    const VideoMode& mode = ShownMode();
    uint32_t source = uint32_t{line_bytes_} * static_cast<uint32_t>(pan_y_);
    const platform::FarAddress line = Advance(RingBuffer[0].address, static_cast<uint32_t>(pan_x_));
    for (int y = 0; y < mode.Height && y < PictureHeight; ++y, source += line_bytes_) {
        const bool direct = store_.InBlock() && (mode.Bits == 8 || mode.Bits == 15 || mode.Bits == 16);
        if (direct) {
            CopyLineToScreen(source, y);
            continue;
        }
        store_.Fetch(source, RingBuffer[0].address, RingBuffer[0].bytes, line_bytes_);
        const auto x = static_cast<uint16_t>(origin_x_);
        const auto row = static_cast<uint16_t>(origin_y_ + y);
        switch (mode.Bits) {
            case 4: PutLine4(line, x, row, plane_length_, mode.Width); break;
            case 8: PutLine8(line, x, row, PictureWidth, mode.Width); break;
            case 15:
            case 16: PutLine16(line, x, row, PictureWidth, mode.Width); break;
            default: PutLine24(line, x, row, PictureWidth, mode.Width); break;
        }
    }
    store_.CloseFile();
}

// 8-, 15- and 16-bit lines go from the block straight into the graphics window, one move for
// each 64 KB bank the line touches. A move's length is even, as extended memory requires: an
// odd 256-colour line takes its padding byte along.
void PictureView::CopyLineToScreen(uint32_t source, int y) {
    const VideoMode& mode = ShownMode();
    const uint32_t pixel_bytes = mode.Bits == 8 ? 1 : 2;
    const uint32_t shown_bytes = pixel_bytes * std::min<uint32_t>(PictureWidth, mode.Width);
    const uint32_t from = source + static_cast<uint32_t>(pan_x_);
    PutLineByMoves(static_cast<uint16_t>(origin_x_), static_cast<uint16_t>(origin_y_ + y), (shown_bytes + 1) & ~1u,
                   [&](platform::FarAddress window, uint32_t done, uint32_t length) {
                       if (!FromXms(static_cast<uint16_t>(length), window, store_.handle(), from + done)) XmsFatal();
                   });
}

void PictureView::CleanUp() {
    if (backdrop_open_) {
        RestoreTextMode();
        CloseWindow();
        backdrop_open_ = false;
    }
    if (information_open_) {
        CloseWindow();
        information_open_ = false;
    }
    store_.Release();
}

}  // namespace

void ShowPicture(uint16_t entry, uint8_t& key, bool interactive) {
    GlobalSettings.TempStoreFull = false;
    // What the caller reads of the mode switch afterwards is this picture's: a failure of an
    // earlier one is not reported again for a picture that never reaches graphics.
    ClearModeSetFailure();
    key = 0;
    const std::string name = EntryFileName(FileCatalogue.Entries[entry]);
    if (!IsPcxFile(name)) {
        key = kKeyEsc;
        return;
    }
    // A view that fails has undone itself (text mode, windows, store) before the box shows.
    if (!RunJob([&] { key = PictureView(entry, interactive).Run(); })) key = kKeyEsc;
}
