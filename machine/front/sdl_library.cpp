/*
 * Opens the SDL2 shared library by name on first use and fills an SdlLibrary with one pointer per
 * function in VIZMOR_SDL_FUNCTIONS, each looked up as "SDL_" followed by its name.
 */
#include "machine/front/sdl_library.h"

#include <dlfcn.h>

#include <stdexcept>
#include <type_traits>
#include <string>

namespace machine::front {

namespace {

constexpr const char* kSdlLibraryName = "libSDL2-2.0.so.0";

SdlLibrary Load() {
    void* library = dlopen(kSdlLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* reason = dlerror();
        throw std::runtime_error(std::string("cannot open a window without ") + kSdlLibraryName + ": " +
                                 (reason != nullptr ? reason : "not found"));
    }
    SdlLibrary sdl;
    // The library stays loaded to the end of the run: SDL cleans up after itself at SDL_Quit.
    auto find = [library](auto& pointer, const char* name) {
        // The cast takes its target type from the member being filled, so one lambda serves every
        // signature; a missing symbol throws, naming the symbol.
        pointer = reinterpret_cast<std::remove_reference_t<decltype(pointer)>>(dlsym(library, name));
        if (pointer == nullptr) throw std::runtime_error(std::string(kSdlLibraryName) + " lacks " + name);
    };
#define VIZMOR_SDL_FIND(name) find(sdl.name, "SDL_" #name);
    VIZMOR_SDL_FUNCTIONS(VIZMOR_SDL_FIND)
#undef VIZMOR_SDL_FIND
    return sdl;
}

}  // namespace

const SdlLibrary& Sdl() {
    // Loaded once, on the first call; if Load throws, the static stays uninitialized and the next
    // call tries again.
    static const SdlLibrary sdl = Load();
    return sdl;
}

}  // namespace machine::front
