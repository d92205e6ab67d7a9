#pragma once
// SDL2, loaded when a window is asked for rather than with the program: the library and the
// many it brings (X11, Wayland, sound servers) would otherwise be loaded and relocated on
// every start, headless runs and the terminal included.

#include <SDL.h>

namespace machine::front {

// The SDL functions the window front end calls.
#define VIZMOR_SDL_FUNCTIONS(F)                                                                              \
    F(InitSubSystem) F(Quit) F(GetError) F(CreateWindow) F(DestroyWindow) F(SetWindowSize) F(CreateRenderer) \
    F(DestroyRenderer) F(GetRendererOutputSize) F(RenderSetLogicalSize) F(RenderClear) F(RenderCopy)        \
    F(RenderPresent) F(RenderReadPixels) F(CreateTexture) F(DestroyTexture) F(UpdateTexture)                 \
    F(StartTextInput) F(PollEvent) F(WaitEventTimeout) F(GetModState)

struct SdlLibrary {
#define VIZMOR_SDL_POINTER(name) decltype(&SDL_##name) name = nullptr;
    VIZMOR_SDL_FUNCTIONS(VIZMOR_SDL_POINTER)
#undef VIZMOR_SDL_POINTER
};

// The library, loaded on the first call; throws std::runtime_error naming it when it cannot be
// loaded.
const SdlLibrary& Sdl();

}  // namespace machine::front
