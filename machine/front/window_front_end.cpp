/*
 * Shows the emulated VGA output in an SDL window and turns window events into emulated keys.
 * Construction loads console fonts of 16, 14 and 8 lines, then opens video, a resizable window and
 * a renderer. Present redraws only when the adapter's generation differs from the one last shown.
 * Graphics modes are copied from the adapter as they are. Text modes are drawn with the font
 * matching the adapter's character height, plus the cursor. The frame goes into one streaming
 * texture, recreated only when the frame size changes. HandleEvents drains the SDL queue into the
 * keyboard; closing the window throws ProgramEnd.
 */
#include "machine/front/window_front_end.h"

#include <stdexcept>
#include <string>

#include "machine/front/code_page_437.h"
#include "machine/front/picture.h"
#include "machine/front/sdl_library.h"
#include "machine/front/window_keys.h"
#include "machine/keyboard/keyboard.h"
#include "machine/machine.h"
#include "machine/program_end.h"

namespace machine::front {

WindowFrontEnd::WindowFrontEnd(Machine& machine) : machine_(machine), sdl_(Sdl()) {
    std::string error;
    font16_ = ConsoleFont::Load(16, error);
    font14_ = ConsoleFont::Load(14, error);
    font8_ = ConsoleFont::Load(8, error);
    // All three loads run before the check, and one shared error string carries the message
    // thrown.
    if (!font16_ || !font14_ || !font8_) throw std::runtime_error(error);
    if (sdl_.InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw std::runtime_error(std::string("cannot open a window: ") + sdl_.GetError());
    }
    window_ = sdl_.CreateWindow("VIZMOR", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 640, 400,
                               SDL_WINDOW_RESIZABLE);
    // No renderer is attempted without a window; both failures are reported with SDL's error text.
    renderer_ = window_ ? sdl_.CreateRenderer(window_, -1, 0) : nullptr;
    if (renderer_ == nullptr) {
        const std::string reason = sdl_.GetError();
        // A throwing constructor never reaches the destructor, so what was already created is
        // released here, before the throw.
        Shutdown();
        throw std::runtime_error("cannot open a window: " + reason);
    }
    sdl_.StartTextInput();
}

WindowFrontEnd::~WindowFrontEnd() { Shutdown(); }

void WindowFrontEnd::Shutdown() {
    if (texture_ != nullptr) sdl_.DestroyTexture(texture_);
    if (renderer_ != nullptr) sdl_.DestroyRenderer(renderer_);
    if (window_ != nullptr) sdl_.DestroyWindow(window_);
    // The handles are nulled below, so a second call (the destructor after an explicit Shutdown)
    // neither destroys nor quits again.
    if (window_ != nullptr || renderer_ != nullptr) sdl_.Quit();
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
}

const ConsoleFont& WindowFrontEnd::FontFor(int height) {
    // Any height the mapping does not give as 16 or 14 falls to the 8-line font.
    switch (ConsoleFontHeightFor(height)) {
        case 16: return *font16_;
        case 14: return *font14_;
        default: return *font8_;
    }
}

// The cursor as the adapter draws it: its scan lines in the cell's foreground colour.
void WindowFrontEnd::DrawCursor(vga::Frame& frame, const vga::TextSnapshot& screen, int font_height) const {
    // A hidden cursor, or one outside the text grid, draws nothing; this keeps the index below
    // inside cells.
    if (!screen.cursor_visible || screen.cursor_row >= screen.rows || screen.cursor_column >= screen.columns) return;
    const vga::TextCell& cell = screen.cells[static_cast<std::size_t>(screen.cursor_row) * screen.columns + screen.cursor_column];
    const Rgb colour = TextColour(cell.attribute & 15);
    // Scan lines count in the adapter's character height; scale them to the font drawn.
    const int first = screen.cursor_start * font_height / std::max(1, screen.character_height);
    // The end line is inclusive, so it scales as end+1 and then steps back one. Example: adapter
    // height 16, font 14, start 14, end 15 gives first = 14*14/16 = 12 and last = min(13,
    // 16*14/16-1) = 13.
    const int last = std::min(font_height - 1, (screen.cursor_end + 1) * font_height / std::max(1, screen.character_height) - 1);
    for (int y = first; y <= last; ++y) {
        for (int x = 0; x < ConsoleFont::kWidth; ++x) {
            // Each text row spans font_height pixel lines, each pixel is 3 bytes (red, green,
            // blue), and rows are frame.width pixels wide.
            const std::size_t at = ((static_cast<std::size_t>(screen.cursor_row) * font_height + y) * frame.width +
                                    static_cast<std::size_t>(screen.cursor_column) * ConsoleFont::kWidth + x) * 3;
            frame.rgb[at] = colour.red;
            frame.rgb[at + 1] = colour.green;
            frame.rgb[at + 2] = colour.blue;
        }
    }
}

vga::Frame WindowFrontEnd::CurrentPicture() {
    const vga::Adapter& adapter = *machine_.vga;
    if (!adapter.InTextMode()) return adapter.RenderFrame();
    const vga::TextSnapshot screen = adapter.SnapshotText();
    const ConsoleFont& font = FontFor(screen.character_height);
    vga::Frame frame = RenderTextScreen(screen, font);
    DrawCursor(frame, screen, font.height());
    return frame;
}

void WindowFrontEnd::Present() {
    MarkPresented();
    // MarkPresented runs even when nothing is redrawn. An unchanged generation, a missing renderer
    // or a missing adapter returns early.
    if (renderer_ == nullptr || !machine_.vga || machine_.vga->Generation() == shown_generation_) return;
    shown_generation_ = machine_.vga->Generation();
    const vga::Frame frame = CurrentPicture();
    // The generation was already recorded, so an empty frame is not retried until the adapter
    // changes again.
    if (frame.width <= 0 || frame.height <= 0) return;
    if (texture_ == nullptr || frame.width != texture_width_ || frame.height != texture_height_) {
        if (texture_ != nullptr) sdl_.DestroyTexture(texture_);
        texture_ = sdl_.CreateTexture(renderer_, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING, frame.width,
                                     frame.height);
        texture_width_ = frame.width;
        texture_height_ = frame.height;
        // The logical size makes SDL scale the frame to whatever size the window is, and the
        // window is also resized to the new frame size.
        sdl_.RenderSetLogicalSize(renderer_, frame.width, frame.height);
        sdl_.SetWindowSize(window_, frame.width, frame.height);
    }
    // RGB24 rows are packed, so the pitch is width*3 bytes.
    sdl_.UpdateTexture(texture_, nullptr, frame.rgb.data(), frame.width * 3);
    sdl_.RenderClear(renderer_);
    sdl_.RenderCopy(renderer_, texture_, nullptr, nullptr);
    sdl_.RenderPresent(renderer_);
}

vga::Frame WindowFrontEnd::ReadBack() const {
    vga::Frame frame;
    if (renderer_ == nullptr) return frame;
    // This is the renderer's output size, which follows the window and can differ from the frame
    // last uploaded.
    sdl_.GetRendererOutputSize(renderer_, &frame.width, &frame.height);
    frame.rgb.resize(static_cast<std::size_t>(frame.width) * frame.height * 3);
    sdl_.RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, frame.rgb.data(), frame.width * 3);
    return frame;
}

void WindowFrontEnd::Idle() {
    PresentIfDue();
    HandleEvents(false);
}

void WindowFrontEnd::KeyboardIdle(bool must_wait) {
    // The front end is asked to present for a blocking wait only when the program must wait and no
    // key is queued.
    PresentForKeyboard(must_wait && machine_.keyboard->Empty());
    HandleEvents(must_wait);
}

void WindowFrontEnd::HandleEvents(bool must_wait) {
    keyboard::Keyboard& keyboard = *machine_.keyboard;
    for (;;) {
        SDL_Event event;
        const bool wait = must_wait && keyboard.Empty();
        // A blocking wait happens only while a wait is asked for and the buffer is empty. It uses
        // 100 ms timeouts, so each timeout redraws and waits again. Otherwise a single poll ends
        // the loop when the queue is empty.
        if (!(wait ? sdl_.WaitEventTimeout(&event, 100) : sdl_.PollEvent(&event))) {
            if (wait) {
                Present();  // a resized or uncovered window is drawn again
                continue;
            }
            return;
        }
        switch (event.type) {
            case SDL_QUIT: throw ProgramEnd{0, {}};
            // All-ones stops matching the adapter's generation, so the next Present redraws after
            // any window change.
            case SDL_WINDOWEVENT: shown_generation_ = ~uint64_t{0}; break;
            case SDL_KEYDOWN: {
                const TerminalKey key = FromWindowKeyDown(event.key.keysym.sym, event.key.keysym.mod);
                if (key.kind == TerminalKey::Kind::kKey) keyboard.Press(key.key);
                if (key.kind == TerminalKey::Kind::kCtrlBreak) keyboard.PressCtrlBreak();
                break;
            }
            case SDL_TEXTINPUT: {
                // Alt and Ctrl combinations were already delivered by their key-down event; their
                // text would type them twice.
                if (TextIsACombination(static_cast<Uint16>(sdl_.GetModState()))) break;
                const std::string_view text(event.text.text);
                for (std::size_t position = 0; position < text.size();) {
                    const std::optional<char32_t> character = NextUtf8(text, position);
                    if (!character) continue;
                    const std::optional<uint8_t> code = UnicodeToCp437(*character);
                    // Codes below 0x20 are skipped because Enter, Tab, Esc and the like arrive
                    // through key-down. Characters with no code page 437 code are dropped.
                    if (code && *code >= 0x20) keyboard.Press(keyboard::KeyForCharacter(*code));
                }
                break;
            }
            default: break;
        }
        // Once the buffer is full, the remaining events stay in SDL's queue for a later call.
        if (keyboard.Full()) return;
    }
}

}  // namespace machine::front
