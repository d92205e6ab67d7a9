#pragma once
// The machine in a desktop window (SDL2): graphics modes pixel for pixel, text modes drawn
// with the console font and the cursor, keys from the window, the wall clock. Closing the
// window ends the run.

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <optional>

#include "machine/front/console_font.h"
#include "machine/front/front_end.h"
#include "machine/front/sdl_library.h"
#include "machine/vga/adapter.h"

namespace machine::front {

class WindowFrontEnd : public PresentingFrontEnd {
public:
    explicit WindowFrontEnd(Machine& machine);
    ~WindowFrontEnd() override;

    void KeyboardIdle(bool must_wait) override;
    void Idle() override;
    void Present() override;
    void Tone(uint32_t) override {}
    void Shutdown() override;
    bool RealTime() const override { return true; }

    // What the window shows now, read back from the renderer (for tests).
    vga::Frame ReadBack() const;

private:
    void HandleEvents(bool must_wait);
    vga::Frame CurrentPicture();
    void DrawCursor(vga::Frame& frame, const vga::TextSnapshot& screen, int font_height) const;
    const ConsoleFont& FontFor(int height);

    Machine& machine_;
    const SdlLibrary& sdl_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int texture_width_ = 0;
    int texture_height_ = 0;
    uint64_t shown_generation_ = ~uint64_t{0};
    std::optional<ConsoleFont> font16_;
    std::optional<ConsoleFont> font14_;
    std::optional<ConsoleFont> font8_;
};

}  // namespace machine::front
