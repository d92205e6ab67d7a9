/*
 * Builds PCX files byte by byte, together with the RGB a correct reader should produce for each.
 * An ordinary picture starts as a pixel array: DecodedRow lays each row out as planar scan-line
 * bytes with padding, and EncodeRow run-length encodes it. FileOf then prefixes the 128-byte
 * header and, for 256 colours, appends the palette, while ExpectedRgb maps the same pixels to
 * colours. The special makers write the encoded stream themselves and collect the expected pixels
 * in the same loop. TestPictures assembles the fixed set.
 */
#include "tools/pcx_corpus.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <stdexcept>

namespace pcx_corpus {

namespace {

// A pixel: a colour index for 1, 4 and 8 bits, 0xRRGGBB for 24 bits.
using Pixels = std::vector<uint32_t>;

// bytes_per_line counts one plane and must be at least what the width needs (TightBytesPerLine).
// PatternPicture checks this; the other makers pick shapes that satisfy it.
struct Shape {
    int bits;  // 1, 4, 8 or 24
    uint16_t width;
    uint16_t height;
    uint16_t bytes_per_line;
};

// 1 bit gives one plane of 1 bit, 4 bits four planes of 1 bit, 8 bits one plane of 8, and 24 bits
// three planes of 8. Header bytes 3 and 65 and the scan-line layout both follow from these two
// functions.
int PlanesOf(int bits) { return bits == 4 ? 4 : bits == 24 ? 3 : 1; }
int PlaneBitsOf(int bits) { return bits == 8 || bits == 24 ? 8 : 1; }

void PutWord(Bytes& bytes, std::size_t at, uint16_t value) {
    bytes[at] = static_cast<uint8_t>(value);
    bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}

// Bytes past offset 69 stay zero. Xmax and Ymax are inclusive, so a 13 by 5 picture stores 12 and
// 4. The ColorMap is copied as given, even for kinds that do not use it.
Bytes Header(const Shape& shape, const std::array<uint8_t, 48>& color_map) {
    Bytes header(128, 0);
    header[0] = 10;  // Manufacturer
    header[1] = 5;   // Version
    header[2] = 1;   // Encoding: run-length
    header[3] = static_cast<uint8_t>(PlaneBitsOf(shape.bits));
    PutWord(header, 4, 0);                                            // Xmin
    PutWord(header, 6, 0);                                            // Ymin
    PutWord(header, 8, static_cast<uint16_t>(shape.width - 1));       // Xmax
    PutWord(header, 10, static_cast<uint16_t>(shape.height - 1));     // Ymax
    PutWord(header, 12, 72);                                          // HDpi
    PutWord(header, 14, 72);                                          // VDpi
    std::copy(color_map.begin(), color_map.end(), header.begin() + 16);  // ColorMap
    header[65] = static_cast<uint8_t>(PlanesOf(shape.bits));          // Planes
    PutWord(header, 66, shape.bytes_per_line);                        // BytesPerLine
    PutWord(header, 68, 1);                                           // PaletteInfo
    return header;
}

// One scan line as a reader holds it after decoding: the planes one after another, each
// `bytes_per_line` long; bits and bytes past the width are `padding`.
Bytes DecodedRow(const Shape& shape, const uint32_t* row, uint8_t padding) {
    // The line starts filled with `padding`, and the loops touch only the first `width` pixels, so
    // every byte and bit past the width keeps the padding value. For 24 bits, plane 0 takes bits
    // 16 to 23 (red), plane 1 green and plane 2 blue. For 1 and 4 bits, plane p takes bit p of the
    // colour index, most significant bit first, so pixel 9 goes to byte 1 under mask 0x40.
    const int planes = PlanesOf(shape.bits);
    Bytes line(static_cast<std::size_t>(planes) * shape.bytes_per_line, padding);
    for (int plane = 0; plane < planes; ++plane) {
        uint8_t* out = line.data() + static_cast<std::size_t>(plane) * shape.bytes_per_line;
        for (uint16_t x = 0; x < shape.width; ++x) {
            const uint32_t pixel = row[x];
            if (shape.bits == 8) {
                out[x] = static_cast<uint8_t>(pixel);
            } else if (shape.bits == 24) {
                out[x] = static_cast<uint8_t>(pixel >> (16 - 8 * plane));
            } else {
                const uint8_t mask = static_cast<uint8_t>(0x80 >> (x % 8));
                const bool set = (pixel >> plane) & 1;
                // Bits are cleared as well as set, since a padding of 0xFF leaves them at 1.
                out[x / 8] = static_cast<uint8_t>(set ? out[x / 8] | mask : out[x / 8] & ~mask);
            }
        }
    }
    return line;
}

// Runs of up to 63 equal bytes over the whole line (planes included); single bytes below 192
// stand alone.
void EncodeRow(const Bytes& line, Bytes& out) {
    // Runs reach across plane boundaries but never past the line, because each call gets one line.
    // Seventy bytes of 5 give 0xFF 5 (63) then 0xC7 5 (7). A lone 0xC5 gives 0xC1 0xC5, because a
    // single byte of 192 or more would read as a count.
    for (std::size_t i = 0; i < line.size();) {
        std::size_t run = 1;
        while (i + run < line.size() && line[i + run] == line[i] && run < 63) ++run;
        if (run > 1 || line[i] >= 0xC0) out.push_back(static_cast<uint8_t>(0xC0 + run));
        out.push_back(line[i]);
        i += run;
    }
}

// The map is nonzero, so a 16-colour reader must use it rather than the standard palette; entry 0
// is (0, 255, 0) and entry 1 is (17, 242, 97).
std::array<uint8_t, 48> Colors16() {
    std::array<uint8_t, 48> map{};
    for (int i = 0; i < 16; ++i) {
        map[3 * i] = static_cast<uint8_t>(i * 17);
        map[3 * i + 1] = static_cast<uint8_t>(255 - i * 13);
        map[3 * i + 2] = static_cast<uint8_t>((i * 97) & 255);
    }
    return map;
}

const std::array<uint8_t, 48> kNoColors{};

// The standard 16-colour palette a reader uses for an all-zero ColorMap.
const std::array<uint8_t, 48> kStandardColors = {
    0,   0,   0,   0,   0,   168, 0,   168, 0,   0,   168, 168, 168, 0,   0,   168,
    0,   168, 168, 84,  0,   168, 168, 168, 84,  84,  84,  84,  84,  252, 84,  252,
    84,  84,  252, 252, 252, 84,  84,  252, 84,  252, 252, 252, 84,  252, 252, 252};

// Entry i is (i, 255 - i, 7i mod 256); the same table goes into every 8-bit file and into its
// expected colours.
Bytes Palette256() {
    Bytes palette(768);
    for (int i = 0; i < 256; ++i) {
        palette[3 * i] = static_cast<uint8_t>(i);
        palette[3 * i + 1] = static_cast<uint8_t>(255 - i);
        palette[3 * i + 2] = static_cast<uint8_t>(i * 7);
    }
    return palette;
}

// The RGB a reader shows for the pixels of a picture of `shape.bits`.
Bytes ExpectedRgb(const Shape& shape, const Pixels& pixels, const std::array<uint8_t, 48>& color_map) {
    // Only 4-bit pictures consult the ColorMap, and only when it is nonzero. 1-bit pixels map 0 to
    // black and anything else to white. 8-bit pixels always use Palette256, because FileOf appends
    // exactly that table. 24-bit pixels split 0xRRGGBB into its bytes.
    const bool zero_map = std::all_of(color_map.begin(), color_map.end(), [](uint8_t b) { return b == 0; });
    const Bytes palette = Palette256();
    Bytes rgb;
    rgb.reserve(pixels.size() * 3);
    for (uint32_t pixel : pixels) {
        std::array<uint8_t, 3> colour{};
        switch (shape.bits) {
            case 1: colour.fill(pixel ? 255 : 0); break;
            case 4:
                for (int c = 0; c < 3; ++c) colour[c] = (zero_map ? kStandardColors : color_map)[3 * pixel + c];
                break;
            case 8:
                for (int c = 0; c < 3; ++c) colour[c] = palette[3 * pixel + c];
                break;
            default:
                colour = {static_cast<uint8_t>(pixel >> 16), static_cast<uint8_t>(pixel >> 8),
                          static_cast<uint8_t>(pixel)};
        }
        rgb.insert(rgb.end(), colour.begin(), colour.end());
    }
    return rgb;
}

// For 8 bits the file is the header, the data, the marker byte 12 and 768 palette bytes, which
// makes 128 + encoded + 769 bytes. Other kinds end with the data.
Bytes FileOf(const Shape& shape, const std::array<uint8_t, 48>& color_map, const Bytes& encoded) {
    const Bytes header = Header(shape, color_map);
    const Bytes palette = shape.bits == 8 ? Palette256() : Bytes{};
    Bytes file(header.size() + encoded.size() + (palette.empty() ? 0 : 1 + palette.size()));
    auto end = std::copy(header.begin(), header.end(), file.begin());
    end = std::copy(encoded.begin(), encoded.end(), end);
    if (!palette.empty()) {
        *end++ = 12;  // the marker before the palette
        std::copy(palette.begin(), palette.end(), end);
    }
    return file;
}

// A picture encoded row by row from its pixels.
Picture Plain(const std::string& name, const std::string& about, const Shape& shape, const Pixels& pixels,
              const std::array<uint8_t, 48>& color_map = kNoColors, uint8_t padding = 0) {
    // Row y of the pixels starts at y × width, and each row is encoded on its own.
    Bytes encoded;
    for (uint16_t y = 0; y < shape.height; ++y) {
        EncodeRow(DecodedRow(shape, pixels.data() + static_cast<std::size_t>(y) * shape.width, padding), encoded);
    }
    return {name, about, FileOf(shape, color_map, encoded), shape.width, shape.height,
            ExpectedRgb(shape, pixels, color_map)};
}

// An asymmetric pattern of `colours` values with horizontal runs of varied length.
Pixels Pattern(uint16_t width, uint16_t height, uint32_t colours) {
    // The left third of each row holds one value (band = y), which gives long runs; the rest
    // varies with x and y. The product wraps modulo 2^32 before the shift, and the callers pass
    // `colours` as 2, 16 or 256.
    Pixels pixels(static_cast<std::size_t>(width) * height);
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            const uint32_t band = x < width / 3 ? y : (x * x + 3 * y) / (1 + y % 5);
            pixels[y * width + x] = (band * 2654435761u >> 7) % colours;
        }
    }
    return pixels;
}

// Red is 200 across the left quarter of every row, and green depends only on the row, so those
// planes hold long runs; blue, x × y modulo 256, varies along most rows.
Pixels TrueColourPattern(uint16_t width, uint16_t height) {
    Pixels pixels(static_cast<std::size_t>(width) * height);
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            const uint32_t red = x < width / 4 ? 200 : (x * 5 + y) & 255;
            const uint32_t green = (y * 40) & 255;
            const uint32_t blue = (x * y) & 255;
            pixels[y * width + x] = red << 16 | green << 8 | blue;
        }
    }
    return pixels;
}

// 256-colour rows of single bytes below 192, except that the encoded bytes at the last index
// of each ring half (file data offsets 45000 and 90001) are counts, their values the first
// byte of the next half.
Picture RingCrossing() {
    // The picture is 1000 pixels by 140 rows of literals below 190. The run goes in the moment the
    // encoded size reaches 45000 or 90001, and the size grows one literal at a time, so it hits
    // both values exactly. Row 45 starts at 45000, so its pixels 0 to 3 become 0xC4 200. Row 45
    // then ends at 45998, and rows 46 to 89 add 44000. The second run therefore covers pixels 3 to
    // 6 of row 90.
    const Shape shape{8, 1000, 140, 1000};
    constexpr uint32_t kHalf = 45001;
    Pixels pixels;
    Bytes encoded;
    for (uint32_t y = 0; y < shape.height; ++y) {
        for (uint32_t x = 0; x < shape.width;) {
            if (encoded.size() == kHalf - 1 || encoded.size() == 2 * kHalf - 1) {
                // Near a row's end the run shrinks to the pixels that are left, so it stays within
                // its row.
                const uint32_t run = std::min<uint32_t>(4, shape.width - x);
                encoded.insert(encoded.end(), {static_cast<uint8_t>(0xC0 + run), 200});
                pixels.insert(pixels.end(), run, 200);
                x += run;
            } else {
                const uint8_t value = static_cast<uint8_t>((x * 7 + y * 3) % 190);
                encoded.push_back(value);
                pixels.push_back(value);
                ++x;
            }
        }
    }
    return {"RINGRUN", "runs whose count ends one ring half and whose value starts the next",
            FileOf(shape, kNoColors, encoded), shape.width, shape.height, ExpectedRgb(shape, pixels, kNoColors)};
}

// Each row: ten single bytes, an empty run (count 0, its value stored nowhere), then a run of
// 63 of which only ten bytes belong to the row.
Picture Overshoot() {
    // The picture is 20 pixels by 3 rows. 0xC0 77 is a run of length 0, so 77 appears in no pixel.
    // 0xFF fill is a run of 63, of which the expected pixels keep 10, and the next row starts
    // again with its own literals.
    const Shape shape{8, 20, 3, 20};
    Pixels pixels;
    Bytes encoded;
    for (uint32_t y = 0; y < shape.height; ++y) {
        for (uint32_t x = 0; x < 10; ++x) {
            const uint8_t value = static_cast<uint8_t>(10 * y + x);
            encoded.push_back(value);
            pixels.push_back(value);
        }
        const uint8_t fill = static_cast<uint8_t>(100 + y);
        encoded.insert(encoded.end(), {0xC0, 77, 0xFF, fill});
        pixels.insert(pixels.end(), 10, fill);
    }
    return {"OVERRUN", "runs longer than the rest of the row, and runs of length 0",
            FileOf(shape, kNoColors, encoded), shape.width, shape.height, ExpectedRgb(shape, pixels, kNoColors)};
}

// True colour, 5 pixels in planes of 6 bytes, whose runs go on from one plane into the next.
Picture RunsAcrossPlanes() {
    // Each of the 3 planes has 6 bytes, byte 5 being padding, so a row is 18 bytes. EncodeRow
    // gives 0xC8 10, 0xC5 20, 0xC5 30, and the first run covers the red plane and the first two
    // green bytes. Pixel 2 is red row[2] = 10, green row[8] = 20, blue row[14] = 30.
    const Shape shape{24, 5, 4, 6};
    const Bytes row = {10, 10, 10, 10, 10, 10, 10, 10, 20, 20, 20, 20, 20, 30, 30, 30, 30, 30};
    Pixels pixels;
    Bytes encoded;
    for (uint16_t y = 0; y < shape.height; ++y) {
        EncodeRow(row, encoded);
        for (uint16_t x = 0; x < shape.width; ++x) {
            pixels.push_back(uint32_t{row[x]} << 16 | uint32_t{row[6 + x]} << 8 | row[12 + x]);
        }
    }
    return {"RGBSPAN", "true colour with runs that cross from one plane into the next",
            FileOf(shape, kNoColors, encoded), shape.width, shape.height, ExpectedRgb(shape, pixels, kNoColors)};
}

// A picture of single bytes below 192 whose file ends after `kept` bytes of line data: the
// rest of the picture reads as zeros.
Picture Truncated(const std::string& name, const std::string& about, const Shape& shape, uint32_t kept,
                  const std::array<uint8_t, 48>& color_map) {
    // Every generated byte is below 192: 1-bit lines alternate 0x2D and 0x5A, and the others run
    // from 1 to 190. Each line byte is therefore one literal, and `kept` line bytes are also
    // `kept` data bytes in the file.
    Bytes stream;
    for (uint32_t y = 0; y < shape.height; ++y) {
        for (uint32_t i = 0; i < PlanesOf(shape.bits) * uint32_t{shape.bytes_per_line}; ++i) {
            stream.push_back(static_cast<uint8_t>(shape.bits == 1 ? (i % 2 ? 0x5A : 0x2D) : 1 + (i * 5 + y) % 190));
        }
    }
    Bytes kept_stream(stream.begin(), stream.begin() + kept);
    // Zeroing the tail gives the zeros a reader shows for missing data. TRUNCRGB keeps 60000 bytes
    // of 3000-byte rows, which is the first 20 rows. TRUNCMON keeps 3 of row 0's 8 bytes, so only
    // its first 24 pixels can be white.
    std::fill(stream.begin() + kept, stream.end(), 0);
    // The pixels the surviving line bytes (and the zeros after them) describe.
    Pixels pixels;
    const uint32_t line_bytes = PlanesOf(shape.bits) * uint32_t{shape.bytes_per_line};
    for (uint32_t y = 0; y < shape.height; ++y) {
        const uint8_t* line = stream.data() + y * line_bytes;
        for (uint32_t x = 0; x < shape.width; ++x) {
            if (shape.bits == 24) {
                pixels.push_back(uint32_t{line[x]} << 16 | uint32_t{line[shape.bytes_per_line + x]} << 8 |
                                 line[2 * shape.bytes_per_line + x]);
            } else {
                pixels.push_back((line[x / 8] >> (7 - x % 8)) & 1);
            }
        }
    }
    return {name, about, FileOf(shape, color_map, kept_stream), shape.width, shape.height,
            ExpectedRgb(shape, pixels, color_map)};
}

}  // namespace

// The order is fixed, and every name fits in 8 characters. MONOPAD and INDEX101 use lines longer
// than the width, so their padding appears in the file but never in the expected pixels.
std::vector<Picture> TestPictures() {
    std::vector<Picture> pictures;
    pictures.push_back(Plain("MONO13", "black and white, 13 pixels wide", {1, 13, 5, 2}, Pattern(13, 5, 2)));
    pictures.push_back(Plain("MONOPAD", "black and white, 9 pixels in padded lines of 4 bytes set past the width",
                             {1, 9, 4, 4}, Pattern(9, 4, 2), kNoColors, 0xFF));
    pictures.push_back(Plain("PLANE37", "16 colours from the header, 37 pixels wide", {4, 37, 7, 5},
                             Pattern(37, 7, 16), Colors16(), 0xFF));
    pictures.push_back(Plain("PLANEDEF", "16 colours with an all-zero ColorMap, padded lines", {4, 20, 3, 4},
                             Pattern(20, 3, 16)));
    pictures.push_back(Plain("INDEX101", "256 colours, 101 pixels in lines of 102 bytes", {8, 101, 9, 102},
                             Pattern(101, 9, 256), kNoColors, 0xEE));
    pictures.push_back(Plain("RGB101", "true colour, 101 pixels in planes of 102 bytes", {24, 101, 6, 102},
                             TrueColourPattern(101, 6), kNoColors, 0xEE));
    pictures.push_back(RingCrossing());
    pictures.push_back(Overshoot());
    pictures.push_back(RunsAcrossPlanes());
    pictures.push_back(Truncated("TRUNCRGB", "true colour cut off after 60000 of 150000 line bytes",
                                 {24, 1000, 50, 1000}, 60000, kNoColors));
    pictures.push_back(Truncated("TRUNCMON", "black and white cut off inside the first line", {1, 64, 4, 8}, 3,
                                 kNoColors));
    return pictures;
}

// 1-bit planes round up to whole bytes, so 13 pixels need 2 bytes; 8-bit planes need one byte per
// pixel, so 101 pixels need 101 bytes.
uint16_t TightBytesPerLine(int bits, uint16_t width) {
    return static_cast<uint16_t>(PlaneBitsOf(bits) == 1 ? (width + 7) / 8 : width);
}

// Throws std::invalid_argument for any other bit count or for lines shorter than
// TightBytesPerLine. 4-bit pictures get Colors16, so their expected colours come from the header.
Picture PatternPicture(const std::string& name, int bits, uint16_t width, uint16_t height, uint16_t bytes_per_line,
                       uint8_t padding) {
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24) throw std::invalid_argument("no such kind");
    if (bytes_per_line < TightBytesPerLine(bits, width)) throw std::invalid_argument("lines too short");
    const Shape shape{bits, width, height, bytes_per_line};
    const Pixels pixels = bits == 24 ? TrueColourPattern(width, height) : Pattern(width, height, 1u << bits);
    const std::string about = std::to_string(bits) + "-bit pattern, " + std::to_string(width) + " pixels in lines of " +
                              std::to_string(bytes_per_line) + " bytes";
    return Plain(name, about, shape, pixels, bits == 4 ? Colors16() : kNoColors, padding);
}

Picture LargePicture(int bits, uint16_t width, uint16_t height) {
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24) throw std::invalid_argument("no such kind");
    // BytesPerLine is the tight width rounded up to even: 101 pixels at 8 bits give 102, and 13
    // pixels at 1 bit give 2. Padding is 0, and the header always carries Colors16.
    const Shape shape{bits, width, height, static_cast<uint16_t>((TightBytesPerLine(bits, width) + 1) & ~1)};
    const Pixels pixels = bits == 24 ? TrueColourPattern(width, height) : Pattern(width, height, 1u << bits);
    Bytes encoded;
    for (uint16_t y = 0; y < height; ++y) {
        EncodeRow(DecodedRow(shape, pixels.data() + static_cast<std::size_t>(y) * width, 0), encoded);
    }
    return {"LARGE" + std::to_string(bits), "a large picture for timing", FileOf(shape, Colors16(), encoded), width,
            height, {}};
}

// A LargePicture has no expected pixels, so its PPM is the header alone.
Bytes PpmOf(const Picture& picture) {
    const std::string head = "P6\n" + std::to_string(picture.width) + " " + std::to_string(picture.height) + "\n255\n";
    Bytes ppm(head.begin(), head.end());
    ppm.insert(ppm.end(), picture.rgb.begin(), picture.rgb.end());
    return ppm;
}

}  // namespace pcx_corpus
