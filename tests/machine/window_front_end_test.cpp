// The window front end through SDL's offscreen video driver: what the window shows, read
// back from its renderer, and keys from window events.

#include <gtest/gtest.h>

#include <SDL.h>
#include <stdlib.h>

#include <cstdlib>
#include <string>

#include "machine/front/window_front_end.h"
#include "machine/machine.h"
#include "platform/interrupts.h"
#include "platform/memory.h"
#include "tests/machine/probe_picture.h"
#include "tests/support/rgb_picture.h"
#include "tests/support/test_machine.h"

namespace {

using test_support::TestMachine;

struct OffscreenVideo {
    OffscreenVideo() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // Without a display the driver would load the system's EGL, which keeps memory the
        // leak checker reports; the software renderer needs none.
        setenv("SDL_VIDEO_EGL_DRIVER", "none", 1);
    }
};

// The video driver is chosen before the machine (and its window) is built.
struct OffscreenWindow : OffscreenVideo {
    TestMachine pc{[](machine::Settings& settings) { settings.display = machine::Display::kWindow; }};
    machine::front::WindowFrontEnd& window() { return dynamic_cast<machine::front::WindowFrontEnd&>(*pc->front); }
};

uint32_t PixelAt(const machine::vga::Frame& frame, int x, int y) {
    const std::size_t at = (static_cast<std::size_t>(y) * frame.width + x) * 3;
    return static_cast<uint32_t>(frame.rgb[at] << 16 | frame.rgb[at + 1] << 8 | frame.rgb[at + 2]);
}

TEST(WindowFrontEndTest, ShowsAGraphicsModePixelForPixelAndATextModeWithTheFont) {
    OffscreenWindow offscreen;
    const uint8_t cells[] = {0xDB, 0x1E};  // full block, yellow on blue
    platform::CopyToMemory({platform::kColorTextSegment, 0}, cells, sizeof cells);
    offscreen.window().Present();
    machine::vga::Frame shown = offscreen.window().ReadBack();
    ASSERT_EQ(shown.width, 640);
    ASSERT_EQ(shown.height, 400);
    EXPECT_EQ(PixelAt(shown, 0, 0), 0xFFFF55u);
    EXPECT_EQ(PixelAt(shown, 8, 0), 0x000000u);

    platform::Registers mode;
    mode.ax = 0x0013;
    platform::Interrupt(0x10, mode);
    for (int y = 0; y < 200; ++y) {
        uint8_t line[320];
        for (int x = 0; x < 320; ++x) line[x] = (x < 160) == (y < 100) ? 4 : 2;
        platform::CopyToMemory({platform::kGraphicsSegment, static_cast<uint16_t>(y * 320)}, line, sizeof line);
    }
    offscreen.window().Present();
    shown = offscreen.window().ReadBack();
    ASSERT_EQ(shown.width, 320);
    ASSERT_EQ(shown.height, 200);
    const machine::vga::Frame frame = offscreen.pc->vga->RenderFrame();
    EXPECT_EQ(shown.rgb, frame.rgb);
    EXPECT_EQ(PixelAt(shown, 0, 0), 0xAA0000u);
    EXPECT_EQ(PixelAt(shown, 319, 0), 0x00AA00u);
}

TEST(WindowFrontEndTest, KeysFromTheWindowReachTheKeyboardBios) {
    OffscreenWindow offscreen;
    const auto press = [](SDL_Keycode key, Uint16 modifiers) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        event.key.keysym.mod = modifiers;
        SDL_PushEvent(&event);
    };
    press(SDLK_F2, KMOD_NONE);
    press(SDLK_x, KMOD_LALT);
    press(SDLK_LEFT, KMOD_NONE);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "+", sizeof text.text.text);
    SDL_PushEvent(&text);
    const uint16_t expected[] = {0x3C00, 0x2D00, 0x4B00, 0x0D2B};
    for (uint16_t code : expected) {
        platform::Registers registers;
        platform::Interrupt(0x16, registers);
        EXPECT_EQ(registers.ax, code);
    }
}

// A real window on an X display: a screenshot of it shows the frame the program drew.
TEST(WindowFrontEndTest, TheWindowOnADisplayShowsTheFrame) {
    test_support::ScratchFolder folder;
    const std::string shot = (folder.path() / "shot.png").string();
    const std::string command = "xvfb-run -a -s '-screen 0 1024x768x24' " WINDOW_SCREENSHOT_SCRIPT " " FRONT_PROBE_PATH
                                " 320x200 " + shot;
    ASSERT_EQ(std::system(command.c_str()), 0);
    const test_support::RgbPicture shown = test_support::ReadWithImageMagick(shot);
    ASSERT_EQ(shown.width, 320);
    ASSERT_EQ(shown.height, 200);
    test_support::ExpectShownAt(shown, ProbePicture(), 0, 0);
}

}  // namespace
