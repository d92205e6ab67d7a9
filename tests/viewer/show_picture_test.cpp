// Pictures shown by the viewer, read back from the monitor (@png) and compared with what an
// independent reader makes of the same PCX file, through the adapter's colour path.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "tests/shell/program_run.h"
#include "tests/support/rgb_picture.h"
#include "tests/support/test_machine.h"

namespace {

namespace fs = std::filesystem;

using test_support::ExpectShownAt;
using test_support::GeneratedPicture;
using test_support::ReadPpm;
using test_support::ReadWithImageMagick;
using test_support::RgbPicture;
using test_support::RunCommand;
using test_support::ThroughDac;

using Rgb = std::array<uint8_t, 3>;

// The PCX kinds by bits per pixel and plane: black and white, 16 colours in four planes,
// 256 colours, true colour.
enum PcxKind { kMono = 1, kPlanar = 4, kIndexed = 8, kRgb = 24 };

// Each pixel of `picture` through `map`.
RgbPicture Transformed(const RgbPicture& picture, Rgb (*map)(const uint8_t*)) {
    return GeneratedPicture(picture.width, picture.height, [&](int x, int y) { return map(picture.At(x, y)); });
}

// Test pictures, 37 x 23 pixels so that no line fills whole bytes or even words, each row
// different so that flips and shifts show.
constexpr int kWidth = 37;
constexpr int kHeight = 23;

// The 16 standard EGA colours: what a 16-colour mode can show of any picture exactly.
constexpr Rgb kEgaColours[16] = {
    {0, 0, 0},     {0, 0, 170},    {0, 170, 0},    {0, 170, 170},  {170, 0, 0},    {170, 0, 170},
    {170, 85, 0},  {170, 170, 170}, {85, 85, 85},  {85, 85, 255},  {85, 255, 85},  {85, 255, 255},
    {255, 85, 85}, {255, 85, 255}, {255, 255, 85}, {255, 255, 255},
};

Rgb BlackAndWhite(int x, int y) { return (x + y * y / 3) % 3 == 0 ? Rgb{255, 255, 255} : Rgb{0, 0, 0}; }
int EgaIndex(int x, int y) { return (x / 3 + (y / 2) * 5 + (x * y) % 3) % 16; }
Rgb EgaPattern(int x, int y) { return kEgaColours[EgaIndex(x, y)]; }
Rgb Gradient(int x, int y) {
    return {uint8_t(x * 6), uint8_t(y * 11), uint8_t(255 - x * 3 - y * 2)};
}

// How a mode shows a colour of the picture.
enum class Shown {
    kThroughDac,  // an indexed mode: the picture's palette in the 6-bit colour registers
    kPacked332,   // an indexed mode with the 3-3-2 palette of true-colour pictures
    kHiColour15,  // 5 bits a channel
    kHiColour16,  // 5 bits red and blue, 6 bits green
    kExact,       // 8 bits a channel
};

uint8_t Expand5(uint8_t level) { return static_cast<uint8_t>(((level >> 3) << 3) | (level >> 5)); }
uint8_t Expand6(uint8_t level) { return ThroughDac(level); }

RgbPicture AsShown(const RgbPicture& picture, Shown shown) {
    switch (shown) {
        case Shown::kThroughDac:
            return Transformed(picture, [](const uint8_t* p) { return Rgb{ThroughDac(p[0]), ThroughDac(p[1]), ThroughDac(p[2])}; });
        case Shown::kPacked332:
            return Transformed(picture, [](const uint8_t* p) {
                return Rgb{ThroughDac(p[0] & 224), ThroughDac(p[1] & 224), ThroughDac(p[2] & 192)};
            });
        case Shown::kHiColour15:
            return Transformed(picture, [](const uint8_t* p) { return Rgb{Expand5(p[0]), Expand5(p[1]), Expand5(p[2])}; });
        case Shown::kHiColour16:
            return Transformed(picture, [](const uint8_t* p) { return Rgb{Expand5(p[0]), Expand6(p[1]), Expand5(p[2])}; });
        case Shown::kExact: break;
    }
    return picture;
}

class ShowPictureTest : public ::testing::Test {
protected:
    // Writes PICTURE.PCX of `kind` from a generated picture and answers the pixels an
    // independent reader finds in it. ImageMagick writes 256-colour and true-colour files,
    // netpbm the 1-bit and four-plane ones; ImageMagick reads them back, except 1-bit files,
    // which it inverts: pcxtoppm reads those.
    RgbPicture MakePcx(PcxKind kind, int width, int height, auto colour) {
        const fs::path ppm = folder_.path() / "in.ppm";
        const fs::path pcx = folder_.path() / "PICTURE.PCX";
        test_support::WritePpm(ppm, GeneratedPicture(width, height, colour));
        switch (kind) {
            case kMono: RunCommand("ppmtopcx '" + ppm.string() + "' > '" + pcx.string() + "' 2>/dev/null"); break;
            case kPlanar: RunCommand("ppmtopcx -planes 4 '" + ppm.string() + "' > '" + pcx.string() + "' 2>/dev/null"); break;
            case kIndexed: RunCommand("/usr/bin/convert '" + ppm.string() + "' -type palette '" + pcx.string() + "'"); break;
            case kRgb: RunCommand("/usr/bin/convert '" + ppm.string() + "' -type truecolor '" + pcx.string() + "'"); break;
        }
        fs::remove(ppm);
        // The writer made the kind asked for: bits per pixel (byte 3) times planes (byte 65).
        std::ifstream in(pcx, std::ios::binary);
        std::string header(128, '\0');
        in.read(header.data(), 128);
        EXPECT_EQ(uint8_t(header[3]) * uint8_t(header[65]), int(kind)) << "the writer made another PCX kind";
        if (kind != kMono) return ReadWithImageMagick(pcx);
        RunCommand("pcxtoppm '" + pcx.string() + "' > '" + ppm.string() + "'");
        RgbPicture read = ReadPpm(ppm);
        fs::remove(ppm);
        return read;
    }

    // Writes PICTURE.PCX by hand, for layouts the writers do not make: a `width` x `height`
    // picture of `bits` bits a pixel in `planes` planes of `bytes_per_line` bytes, the 16 EGA
    // colours as its header palette, and `lines` (every byte of every plane of every line) each
    // as a data byte, or as a run of one where a data byte cannot stand.
    void WriteOwnPcx(int width, int height, int bits, int planes, int bytes_per_line, const std::vector<uint8_t>& lines) {
        std::string pcx(128, '\0');
        const auto put16 = [&](int at, int value) {
            pcx[at] = char(value & 255);
            pcx[at + 1] = char(value >> 8);
        };
        pcx[0] = 10, pcx[1] = 5, pcx[2] = 1, pcx[3] = char(bits), pcx[65] = char(planes), pcx[68] = 1;
        put16(8, width - 1);
        put16(10, height - 1);
        put16(66, bytes_per_line);
        for (int i = 0; i < 16; ++i) {
            for (int c = 0; c < 3; ++c) pcx[16 + 3 * i + c] = char(kEgaColours[i][c]);
        }
        for (const uint8_t byte : lines) {
            if (byte >= 0xC0) pcx += char(0xC1);
            pcx += char(byte);
        }
        std::ofstream(folder_.path() / "PICTURE.PCX", std::ios::binary) << pcx;
    }

    // Runs the keys `in_list` in the list (choosing a mode), opens the first file of the
    // list (the picture, after ".."), runs `in_viewer` in the viewer and answers what the
    // monitor shows then.
    RgbPicture Show(const std::string& in_list, const std::string& in_viewer,
                    const std::vector<std::string>& environment, const std::vector<std::string>& arguments = {}) {
        std::vector<std::string> env = environment;
        env.push_back("VIZTMP=" + temp_.path().string());
        const auto run = test_support::RunVizmor(
            folder_.path(),
            in_list + " Down Enter " + in_viewer + " @png=" + (folder_.path() / "shown.png").string() + " Esc Alt+Q",
            env, arguments);
        EXPECT_EQ(run.exit_code, 0) << run.errors;
        return ReadWithImageMagick(folder_.path() / "shown.png");
    }

    // Expects `picture` centred in `frame` as the viewer places it (the left edge on a
    // multiple of 8 pixels), and nothing else: every other pixel shows the background.
    static void ExpectCentred(const RgbPicture& frame, const RgbPicture& picture) {
        const int left = ((frame.width - picture.width) / 2) & ~7;
        const int top = (frame.height - picture.height) / 2;
        ExpectShownAt(frame, picture, left, top);
        ExpectBackgroundAround(frame, left, top, picture.width, picture.height);
    }

    // Expects the colour of the top-left pixel everywhere outside the rectangle.
    static void ExpectBackgroundAround(const RgbPicture& frame, int left, int top, int width, int height) {
        const uint32_t background = frame.Colour(0, 0);
        int stray = 0;
        for (int y = 0; y < frame.height; ++y) {
            for (int x = 0; x < frame.width; ++x) {
                const bool inside = x >= left && x < left + width && y >= top && y < top + height;
                if (!inside && frame.Colour(x, y) != background && stray++ < 5) {
                    ADD_FAILURE() << "pixel " << x << "," << y << " outside the picture shows " << std::hex
                                  << frame.Colour(x, y) << ", the background is " << background;
                }
            }
        }
        EXPECT_EQ(stray, 0);
    }

    test_support::ScratchFolder folder_;
    test_support::ScratchFolder temp_;
};

TEST_F(ShowPictureTest, TrueColourPicturesAreShownExactlyFromEitherStore) {
    const RgbPicture picture = MakePcx(kRgb, 41, 30, [](int x, int y) {
        return Rgb{uint8_t(x * 6), uint8_t(y * 8), uint8_t(255 - x * 3 - y * 2)};
    });
    for (const char* xms : {"VIZMOR_XMS_KB=65535", "VIZMOR_XMS_KB=0"}) {
        SCOPED_TRACE(xms);
        const RgbPicture frame = Show("", "Left", {xms}, {"/AUTO"});
        ASSERT_EQ(frame.width, 640);  // the smallest true-colour mode
        ExpectShownAt(frame, picture, ((640 - 41) / 2) & ~7, (480 - 30) / 2);
        EXPECT_TRUE(fs::is_empty(temp_.path()));  // the temporary file is gone again
    }
}

TEST_F(ShowPictureTest, PalettePicturesGoThroughTheColourRegisters) {
    const RgbPicture picture = MakePcx(kIndexed, 41, 30, [](int x, int y) {
        return Rgb{uint8_t((x % 8) * 32), uint8_t((y % 8) * 32), uint8_t(((x / 8 + y / 8) % 4) * 64)};
    });
    for (const char* xms : {"VIZMOR_XMS_KB=65535", "VIZMOR_XMS_KB=0"}) {
        SCOPED_TRACE(xms);
        const RgbPicture frame = Show("", "Left", {xms}, {"/AUTO"});
        ASSERT_EQ(frame.width, 320);  // the smallest 256-colour mode
        ExpectShownAt(frame, picture, ((320 - 41) / 2) & ~7, (200 - 30) / 2, ThroughDac);
    }
}

TEST_F(ShowPictureTest, PanningStopsAtThePicturesEdges) {
    const RgbPicture picture = MakePcx(kIndexed, 1024, 768, [](int x, int y) {
        return Rgb{uint8_t((x / 64) * 16), uint8_t((y / 64) * 20), uint8_t(((x + y) / 128) * 32)};
    });
    // 640 x 480 x 256 is the default mode: Page Down twice reaches line 288, Right ten
    // times byte 384 (steps of 40 bytes stop at 1024 - 640).
    const RgbPicture frame = Show("", "PgDn PgDn PgDn Right Right Right Right Right Right Right Right Right Right", {});
    ASSERT_EQ(frame.width, 640);
    ExpectShownAt(frame, picture.Crop(384, 288, 640, 480), 0, 0, ThroughDac);
}

// Right at the right edge of a picture of odd width: the pan offset stays a whole number of
// pixels in every depth, so the last column of the screen shows the picture's last column and
// no pixel is split (a split shows every pixel with its channels rotated). Both kinds of
// 16-million-colour adapter, three or four bytes a pixel in video memory, pan alike.
TEST_F(ShowPictureTest, PanningRightStopsOnAWholePixelInEveryDepth) {
    constexpr int kWide = 641;
    constexpr int kTall = 40;
    const RgbPicture picture = MakePcx(kRgb, kWide, kTall, [](int x, int y) {
        return Rgb{uint8_t(x / 3), uint8_t(y * 6), uint8_t(255 - x / 3)};
    });
    struct Case {
        const char* adapter;
        const char* in_list;  // to the 640 x 480 mode of the depth
        const char* store;
        Shown shown;
    };
    const Case cases[] = {
        {"vesa", "+ + + + + + + + + + + +", "VIZMOR_XMS_KB=65535", Shown::kExact},
        {"vesa32", "+ + + + + + + + + + + +", "VIZMOR_XMS_KB=0", Shown::kExact},
        {"vesa", "+ + + + + + + +", "VIZMOR_XMS_KB=65535", Shown::kHiColour16},
        {"vesa", "+ + + +", "VIZMOR_XMS_KB=0", Shown::kHiColour15},
        {"vesa", "", "VIZMOR_XMS_KB=65535", Shown::kPacked332},
        {"vesa", "", "VIZMOR_XMS_KB=0", Shown::kPacked332},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.adapter << " " << c.in_list << " " << c.store);
        const RgbPicture frame =
            Show(c.in_list, "Right Right", {std::string("VIZMOR_ADAPTER=") + c.adapter, c.store});
        ASSERT_EQ(frame.width, 640);
        ExpectShownAt(frame, AsShown(picture.Crop(kWide - 640, 0, 640, kTall), c.shown), 0, (480 - kTall) / 2);
    }
}

// A picture one pixel wide shows its column in 256-colour and high-colour modes from either
// store, and nothing beside it.
TEST_F(ShowPictureTest, OnePixelWidePicturesShowTheirColumnFromEitherStore) {
    struct Case {
        PcxKind kind;
        const char* in_list;
        Shown shown;
    };
    const Case cases[] = {
        {kIndexed, "", Shown::kThroughDac},
        {kRgb, "+ + + +", Shown::kHiColour15},
        {kRgb, "+ + + + + + + +", Shown::kHiColour16},
    };
    for (const Case& c : cases) {
        const RgbPicture picture = MakePcx(c.kind, 1, kHeight, [](int, int y) {
            return Rgb{uint8_t(200 - y * 8), uint8_t(40 + y * 8), uint8_t(100 + y)};
        });
        for (const char* xms : {"VIZMOR_XMS_KB=65535", "VIZMOR_XMS_KB=0"}) {
            SCOPED_TRACE(testing::Message() << c.in_list << " " << xms);
            ExpectCentred(Show(c.in_list, "", {xms}), AsShown(picture, c.shown));
        }
    }
}

// A 16-colour picture whose planes are padded past its width (100 pixels in 14 bytes a plane,
// the padding bits all set): the padding never shows beside the picture.
TEST_F(ShowPictureTest, PaddingBitsOfSixteenColourPlanesStayOffTheScreen) {
    constexpr int kWide = 100;
    constexpr int kBytesPerPlane = 14;
    const RgbPicture picture = GeneratedPicture(kWide, kHeight, EgaPattern);
    std::vector<uint8_t> lines;
    for (int y = 0; y < kHeight; ++y) {
        for (int plane = 0; plane < 4; ++plane) {
            for (int byte = 0; byte < kBytesPerPlane; ++byte) {
                uint8_t bits = 0;
                for (int bit = 0; bit < 8; ++bit) {
                    const int x = 8 * byte + bit;
                    const bool set = x >= kWide || ((EgaIndex(x, y) >> plane) & 1) != 0;
                    if (set) bits |= uint8_t(0x80 >> bit);
                }
                lines.push_back(bits);
            }
        }
    }
    WriteOwnPcx(kWide, kHeight, 1, 4, kBytesPerPlane, lines);
    ASSERT_EQ(ReadWithImageMagick(folder_.path() / "PICTURE.PCX"), picture);
    for (const char* xms : {"VIZMOR_XMS_KB=65535", "VIZMOR_XMS_KB=0"}) {
        SCOPED_TRACE(xms);
        const RgbPicture frame = Show("", "", {xms}, {"/AUTO"});
        ASSERT_EQ(frame.width, 320);  // the smallest 16-colour mode
        ExpectCentred(frame, picture);
    }
}

TEST_F(ShowPictureTest, EscWhileLoadingShowsNothingAndLeavesNoFile) {
    MakePcx(kRgb, 1024, 768, [](int x, int y) { return Rgb{uint8_t(x), uint8_t(y), uint8_t(x ^ y)}; });
    const auto run = test_support::RunVizmor(
        folder_.path(), "Down Enter @wait=50 Esc @png=" + (folder_.path() / "after.png").string() + " Alt+Q",
        {"VIZMOR_XMS_KB=0", "VIZTMP=" + temp_.path().string()}, {"/AUTO"});
    ASSERT_EQ(run.exit_code, 0) << run.errors;
    EXPECT_TRUE(fs::is_empty(temp_.path()));
    const RgbPicture after = ReadWithImageMagick(folder_.path() / "after.png");
    EXPECT_EQ(after.width, 640);  // the text screen, 80 x 8 pixels
    EXPECT_EQ(after.height, 400);
}

// A key pressed while the picture loads is taken whole: Alt+X, whose scan code is that of
// "-", must not step the mode down once the picture shows.
TEST_F(ShowPictureTest, AnExtendedKeyWhileLoadingLeavesNothingForTheViewer) {
    MakePcx(kRgb, 320, 3, [](int x, int y) { return Rgb{uint8_t(x), uint8_t(y), uint8_t(x ^ y)}; });
    // The key arrives at each keyboard query in turn, the poll after the last line included.
    for (int wait = 1; wait <= 8; ++wait) {
        SCOPED_TRACE("@wait=" + std::to_string(wait));
        const auto run = test_support::RunVizmor(
            folder_.path(),
            "Down Enter @wait=" + std::to_string(wait) + " Alt+X @png=" + (folder_.path() / "shown.png").string() +
                " Esc Alt+Q",
            {"VIZMOR_XMS_KB=0", "VIZTMP=" + temp_.path().string()});
        ASSERT_EQ(run.exit_code, 0) << run.errors;
        const RgbPicture shown = ReadWithImageMagick(folder_.path() / "shown.png");
        EXPECT_EQ(shown.height, 480) << "the chosen 640 x 480 x 256, not the mode below it";
    }
}

// The default adapter's mode list, which the cases below step through with "+" and "-" from
// the default 640 x 480 x 256:
//   16 colours  320x200 640x350 640x480 800x600 1024x768 1280x1024   (modes 1-6)
//   256         320x200 640x400 640x480 800x600 1024x768 1280x1024   (7-12, default 9)
//   32K, 64K, 16M: 640x480 800x600 1024x768 1280x1024                (13-16, 17-20, 21-24)
struct ViewCase {
    const char* name;
    PcxKind kind;
    Rgb (*colour)(int, int);
    const char* in_list;    // keys in the list, or "/AUTO" for the automatic choice
    const char* in_viewer;  // keys in the viewer
    int width, height, bits;  // the mode the picture is shown in at the end
    Shown shown;
};

constexpr ViewCase kDepthCases[] = {
    // A black-and-white picture: a set pixel is white, in any mode.
    {"Mono_16", kMono, BlackAndWhite, "- - - - - - -", "", 640, 350, 4, Shown::kThroughDac},
    {"Mono_256", kMono, BlackAndWhite, "", "", 640, 480, 8, Shown::kThroughDac},
    // Pictures of up to 256 colours are never shown in a high-colour mode: the browser
    // picks the smallest mode of their own depth (16 colours for black and white).
    {"Mono_32K", kMono, BlackAndWhite, "+ + + +", "", 320, 200, 4, Shown::kThroughDac},
    {"Planar_16", kPlanar, EgaPattern, "/AUTO", "", 320, 200, 4, Shown::kThroughDac},
    {"Planar_256", kPlanar, EgaPattern, "F2 Up Up Enter", "", 320, 200, 8, Shown::kThroughDac},
    {"Planar_64K", kPlanar, EgaPattern, "+ + + + + + + +", "", 320, 200, 4, Shown::kThroughDac},
    // 256 colours in a 16-colour mode: each colour becomes the nearest EGA colour, which
    // for EGA colours is the colour itself.
    {"Indexed_16", kIndexed, EgaPattern, "- - - - - -", "", 640, 480, 4, Shown::kThroughDac},
    {"Indexed_256", kIndexed, Gradient, "/AUTO", "", 320, 200, 8, Shown::kThroughDac},
    {"Indexed_16M", kIndexed, Gradient, "+ + + + + + + + + + + +", "", 320, 200, 8, Shown::kThroughDac},
    // True colour in a 16-colour mode goes through 3-3-2 packing and then the nearest EGA
    // colour; the EGA colours survive both.
    {"Rgb_16", kRgb, EgaPattern, "- - - - - - - -", "", 320, 200, 4, Shown::kThroughDac},
    {"Rgb_256", kRgb, Gradient, "-", "", 640, 400, 8, Shown::kPacked332},
    {"Rgb_32K", kRgb, Gradient, "+ + + +", "", 640, 480, 15, Shown::kHiColour15},
    {"Rgb_64K", kRgb, Gradient, "+ + + + + + + +", "", 640, 480, 16, Shown::kHiColour16},
    {"Rgb_16M", kRgb, Gradient, "/AUTO", "", 640, 480, 24, Shown::kExact},
};

// "+" and "-" in the viewer step to the next larger or smaller mode of the same depth and
// draw the picture again, centred in it; at the ends of a depth they do nothing.
constexpr ViewCase kStepCases[] = {
    {"Plus_16", kPlanar, EgaPattern, "/AUTO", "+", 640, 350, 4, Shown::kThroughDac},
    {"MinusAtTheFirstMode", kPlanar, EgaPattern, "/AUTO", "-", 320, 200, 4, Shown::kThroughDac},
    {"PlusPlusMinus_256", kIndexed, Gradient, "/AUTO", "+ + -", 640, 400, 8, Shown::kThroughDac},
    {"MinusBelowTheSmallest_256", kIndexed, Gradient, "/AUTO", "-", 320, 200, 8, Shown::kThroughDac},
    {"PlusAboveTheLargest_256", kIndexed, Gradient, "+ + +", "+", 1280, 1024, 8, Shown::kThroughDac},
    {"Minus_32K", kRgb, Gradient, "+ + + + + +", "-", 800, 600, 15, Shown::kHiColour15},
    {"Plus_16M", kRgb, Gradient, "/AUTO", "+", 800, 600, 24, Shown::kExact},
    {"PlusAtTheLastMode", kRgb, Gradient, "+ + + + + + + + + + + + + + +", "+", 1280, 1024, 24, Shown::kExact},
};

void PrintTo(const ViewCase& view, std::ostream* out) { *out << view.name; }

enum class Store { kXms, kTemporaryFile };

class ViewerModeTest : public ShowPictureTest, public ::testing::WithParamInterface<std::tuple<ViewCase, Store>> {};

// The frame is the mode's, and the picture in it is exact and centred.
TEST_P(ViewerModeTest, ShowsThePictureCentredInTheModesColours) {
    const auto& [view, store] = GetParam();
    const RgbPicture picture = MakePcx(view.kind, kWidth, kHeight, view.colour);
    const bool automatic = std::string(view.in_list) == "/AUTO";
    const std::string xms = store == Store::kXms ? "VIZMOR_XMS_KB=65535" : "VIZMOR_XMS_KB=0";
    const RgbPicture frame = Show(automatic ? "" : view.in_list, view.in_viewer, {xms},
                                  automatic ? std::vector<std::string>{"/AUTO"} : std::vector<std::string>{});
    ASSERT_EQ(frame.width, view.width);
    ASSERT_EQ(frame.height, view.height);
    // From either store every column shows, also the odd last one that the block moves
    // straight into video memory in lines of even length.
    ExpectCentred(frame, AsShown(picture, view.shown));
    EXPECT_TRUE(fs::is_empty(temp_.path()));  // the temporary file is gone again
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<ViewCase, Store>>& info) {
    return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) == Store::kXms ? "_Xms" : "_File");
}

// Every PCX kind in every depth the browser can show it in, from either store.
INSTANTIATE_TEST_SUITE_P(KindsDepthsStores, ViewerModeTest,
                         ::testing::Combine(::testing::ValuesIn(kDepthCases),
                                            ::testing::Values(Store::kXms, Store::kTemporaryFile)),
                         CaseName);

INSTANTIATE_TEST_SUITE_P(ModeSteps, ViewerModeTest,
                         ::testing::Combine(::testing::ValuesIn(kStepCases), ::testing::Values(Store::kXms)),
                         CaseName);

// The machine's VESA BIOS lists 800 x 600 x 256 (mode 103h) but refuses to set it.
const std::string kRefuse800By600 = "VIZMOR_REFUSE_MODE=103";

TEST_F(ShowPictureTest, AModeThatCannotBeSetBringsItsBoxAndTheListBack) {
    MakePcx(kIndexed, kWidth, kHeight, Gradient);
    const fs::path& out = folder_.path();
    const auto run = test_support::RunVizmor(
        out,
        "+ Down @text=" + (out / "before.txt").string() + " @attrs=" + (out / "before.attrs").string() +
            " Enter @text=" + (out / "box.txt").string() + " Enter @text=" + (out / "after.txt").string() +
            " @attrs=" + (out / "after.attrs").string() + " Alt+Q",
        {kRefuse800By600, "VIZTMP=" + temp_.path().string()});
    ASSERT_EQ(run.exit_code, 0) << run.errors;
    const std::vector<std::string> before = test_support::ReadScreen(out / "before.txt");
    auto joined = [](const std::vector<std::string>& lines) {
        std::string text;
        for (const std::string& line : lines) text += line + "\n";
        return text;
    };
    EXPECT_NE(joined(before).find("  800 x  600 x 256 "), std::string::npos) << joined(before);  // the chosen mode
    const std::string box = joined(test_support::ReadScreen(out / "box.txt"));
    EXPECT_NE(box.find("Could not open graphics"), std::string::npos) << box;
    EXPECT_NE(box.find("  Press <Enter> : "), std::string::npos) << box;
    // The text screen is back as it was, characters and colours, the chosen mode included.
    EXPECT_EQ(test_support::ReadScreen(out / "after.txt"), before);
    EXPECT_EQ(test_support::ReadScreen(out / "after.attrs"), test_support::ReadScreen(out / "before.attrs"));
    EXPECT_TRUE(fs::is_empty(temp_.path()));
}

TEST_F(ShowPictureTest, AStepIntoAModeThatCannotBeSetDrawsThePictureAgainInThePreviousMode) {
    const RgbPicture picture = MakePcx(kIndexed, 700, 500, [](int x, int y) {
        return Rgb{uint8_t((x / 20) * 7), uint8_t((y / 20) * 10), uint8_t((x + 2 * y) / 8)};
    });
    // Panned away from the top-left corner in 640 x 480 x 256, then "+": the step fails,
    // 640 x 480 is set again and the picture drawn from its corner.
    const RgbPicture frame = Show("", "PgDn Right +", {kRefuse800By600});
    ASSERT_EQ(frame.width, 640);
    ASSERT_EQ(frame.height, 480);
    ExpectShownAt(frame, picture.Crop(0, 0, 640, 480), 0, 0, ThroughDac);
}

TEST_F(ShowPictureTest, HighColourLinesAcrossABankBoundaryAreMovedInTwoParts) {
    // 1280 bytes a line: every 64 KB window of video memory ends inside some line.
    const RgbPicture picture =
        MakePcx(kRgb, 640, 480, [](int x, int y) { return Rgb{uint8_t(x), uint8_t(y), uint8_t(x ^ y)}; });
    const RgbPicture frame = Show("+ + + + + + + +", "", {});  // 640 x 480 x 64K
    ASSERT_EQ(frame.width, 640);
    ExpectShownAt(frame, AsShown(picture, Shown::kHiColour16), 0, 0);
}

// A true-colour file whose lines carry more padding than writers usually give (a whole
// 16 bytes a plane): the picture keeps its planes apart in a 16-colour mode.
TEST_F(ShowPictureTest, ATrueColourPictureWithLongPaddedLinesIsRightInASixteenColourMode) {
    const RgbPicture picture = GeneratedPicture(kWidth, kHeight, EgaPattern);
    const int bytes_per_line = kWidth + 1 + 16;
    std::vector<uint8_t> lines;
    for (int y = 0; y < kHeight; ++y) {
        for (int plane = 0; plane < 3; ++plane) {
            for (int x = 0; x < bytes_per_line; ++x) lines.push_back(x < kWidth ? picture.At(x, y)[plane] : 0);
        }
    }
    WriteOwnPcx(kWidth, kHeight, 8, 3, bytes_per_line, lines);
    ASSERT_EQ(ReadWithImageMagick(folder_.path() / "PICTURE.PCX"), picture);
    const RgbPicture frame = Show("- - - - - - - -", "", {});  // 320 x 200 x 16
    ASSERT_EQ(frame.width, 320);
    ExpectCentred(frame, picture);
}

}  // namespace
