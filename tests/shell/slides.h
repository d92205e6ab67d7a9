#pragma once
// Files for runs that show one file after another (the command line, the slide show), and
// what each screen of such a run showed: a picture of one colour, or a text screen.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace test_support {

using Colour = std::array<uint8_t, 3>;

// A 256-colour PCX picture of `width` x `height` pixels all of `colour` (components 0 or
// 255, which the adapter's DAC shows exactly).
std::string UniformPcx(int width, int height, Colour colour);
// A GIF file's header: listed, never shown.
std::string GifHeader();

// One screen of a run, written by the key script as a PNG and as text.
struct Slide {
    bool picture = false;         // a graphics mode
    int width = 0;                // of the PNG
    int height = 0;
    bool uniform = false;         // every pixel of the picture the same colour
    Colour colour{};              // that colour
    std::vector<std::string> text;  // the text screen's rows (in a text mode)
};

class SlideFiles {
public:
    explicit SlideFiles(std::filesystem::path folder) : folder_(std::move(folder)) {}
    // Key script tokens that write slide `n` ("@png=... @text=... ").
    std::string Dump(int n) const;
    // What those tokens wrote; a missing dump fails the test.
    Slide Read(int n) const;
    bool Written(int n) const;

private:
    std::filesystem::path Path(int n, const char* extension) const;
    std::filesystem::path folder_;
};

}  // namespace test_support
