/*
 * Chooses how graphics-mode frames reach the terminal and turns a frame into the bytes for that
 * choice. Under the automatic setting the protocol comes from the terminal's answers, with kitty
 * preferred over sixel and sixel over symbols. FitFrame and MosaicSize size a picture to a
 * CellArea. EncodeKitty uses FitFrame only to count cells and leaves the scaling to the terminal,
 * EncodeSymbols has chafa draw a mosaic of block symbols, and EncodeSixel encodes through
 * libsixel.
 */
#include "machine/front/terminal_graphics.h"

#include <chafa.h>
#include <sixel.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "machine/front/terminal_query.h"

namespace machine::front {

namespace {

// Standard base64 with '=' padding: each three bytes become four digits, and a short last group
// pads with one or two '='. Four bytes leave one byte in the second group, so the text ends in
// "==" and is eight characters long, as the reserve computes ((4 + 2) / 3 * 4).
std::string Base64(const uint8_t* bytes, std::size_t length) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    text.reserve((length + 2) / 3 * 4);
    for (std::size_t i = 0; i < length; i += 3) {
        // Missing bytes of the last group count as zero, and the ternaries keep the reads inside
        // `length`.
        const uint32_t group = bytes[i] << 16 | (i + 1 < length ? bytes[i + 1] << 8 : 0) | (i + 2 < length ? bytes[i + 2] : 0);
        text += kDigits[group >> 18 & 63];
        text += kDigits[group >> 12 & 63];
        text += i + 1 < length ? kDigits[group >> 6 & 63] : '=';
        text += i + 2 < length ? kDigits[group & 63] : '=';
    }
    return text;
}

// The libsixel write callback appends each chunk of encoded output to the std::string handed over
// as `priv`.
int WriteToString(char* data, int size, void* priv) {
    static_cast<std::string*>(priv)->append(data, static_cast<std::size_t>(size));
    return 0;
}

}  // namespace

GraphicsProtocol ProtocolFromAnswers(const std::string& answers, const std::string& term) {
    // The kitty answer carries the id 31 that the query from GraphicsQueries uses. A TERM of
    // xterm-kitty counts as kitty even without that answer.
    if (answers.find("\033_Gi=31;OK") != std::string::npos || term == "xterm-kitty") return GraphicsProtocol::kKitty;
    const std::optional<std::vector<int>> attributes = DeviceAttributes(answers);
    // Attribute 4 in the device-attributes answer reports sixel graphics.
    if (attributes && std::find(attributes->begin(), attributes->end(), 4) != attributes->end()) {
        return GraphicsProtocol::kSixel;
    }
    return GraphicsProtocol::kSymbols;
}

std::string GraphicsQueries(TerminalGraphics setting) {
    // A one-pixel image the terminal only checks: "OK" when it can show kitty graphics.
    return setting == TerminalGraphics::kAuto ? "\033_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\033\\" : "";
}

GraphicsProtocol ChooseGraphicsProtocol(TerminalGraphics setting, const std::string& answers) {
    switch (setting) {
        case TerminalGraphics::kSixel: return GraphicsProtocol::kSixel;
        case TerminalGraphics::kKitty: return GraphicsProtocol::kKitty;
        case TerminalGraphics::kSymbols: return GraphicsProtocol::kSymbols;
        case TerminalGraphics::kAuto: break;
    }
    const char* term = std::getenv("TERM");
    return ProtocolFromAnswers(answers, term != nullptr ? term : "");
}

void FitFrame(const vga::Frame& frame, const CellArea& area, int& width, int& height) {
    const int room_width = std::max(1, area.columns * area.cell_width);
    const int room_height = std::max(1, area.rows * area.cell_height);
    width = frame.width;
    height = frame.height;
    // A frame that already fits keeps its size, so it is never enlarged.
    if (width <= room_width && height <= room_height) return;
    // Shrink by the tighter of the two ratios, keeping the aspect.
    if (static_cast<int64_t>(frame.width) * room_height > static_cast<int64_t>(frame.height) * room_width) {
        width = room_width;
        height = std::max(1, static_cast<int>(static_cast<int64_t>(frame.height) * room_width / frame.width));
    } else {
        height = room_height;
        width = std::max(1, static_cast<int>(static_cast<int64_t>(frame.width) * room_height / frame.height));
    }
}

vga::Frame ScaleFrame(const vga::Frame& frame, int width, int height) {
    if (width == frame.width && height == frame.height) return frame;
    vga::Frame scaled;
    scaled.width = width;
    scaled.height = height;
    scaled.rgb.resize(static_cast<std::size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        // Each target pixel takes the source pixel at the proportional position, rounded down, so
        // no colours are mixed.
        const int source_y = static_cast<int>(static_cast<int64_t>(y) * frame.height / height);
        for (int x = 0; x < width; ++x) {
            const int source_x = static_cast<int>(static_cast<int64_t>(x) * frame.width / width);
            std::copy_n(&frame.rgb[(static_cast<std::size_t>(source_y) * frame.width + source_x) * 3], 3,
                        &scaled.rgb[(static_cast<std::size_t>(y) * width + x) * 3]);
        }
    }
    return scaled;
}

void MosaicSize(const vga::Frame& frame, const CellArea& area, int& columns, int& rows) {
    // A cell is cell_height / cell_width times as high as wide (about twice in most fonts);
    // the picture takes as many cells as the area gives with its aspect kept.
    const double rows_per_column =
        static_cast<double>(frame.height) * area.cell_width / (static_cast<double>(frame.width) * area.cell_height);
    columns = area.columns;
    rows = static_cast<int>(std::lround(columns * rows_per_column));
    if (rows > area.rows) {
        rows = area.rows;
        columns = std::min(area.columns, static_cast<int>(std::lround(rows / rows_per_column)));
    }
    columns = std::max(1, columns);
    rows = std::max(1, rows);
}

std::string EncodeSixel(const vga::Frame& frame) {
    // A frame of 256 colours or fewer (every indexed mode) goes out with exactly its colours.
    std::map<uint32_t, int> colours;
    // Maps each packed RGB value to an index in the order it is first seen, and records each
    // pixel's index. The scan stops once more than 256 colours have appeared, and then the indexed
    // buffer goes unused.
    std::vector<uint8_t> indexed(static_cast<std::size_t>(frame.width) * frame.height);
    for (std::size_t i = 0; i < indexed.size() && colours.size() <= 256; ++i) {
        const uint32_t rgb = frame.rgb[i * 3] << 16 | frame.rgb[i * 3 + 1] << 8 | frame.rgb[i * 3 + 2];
        const auto [where, added] = colours.emplace(rgb, static_cast<int>(colours.size()));
        indexed[i] = static_cast<uint8_t>(where->second);
    }
    std::string bytes;
    sixel_output_t* output = nullptr;
    // When libsixel cannot create an output the answer is empty, and a failed dither also leaves
    // the bytes empty.
    if (SIXEL_FAILED(sixel_output_new(&output, WriteToString, &bytes, nullptr))) return {};
    // A writable copy, since the libsixel pixel arguments are not const.
    std::vector<uint8_t> rgb = frame.rgb;
    if (colours.size() <= 256) {
        // Builds the palette from the map so that entry i holds the colour whose index is i,
        // matching the indexed pixels.
        std::vector<uint8_t> palette(colours.size() * 3);
        for (const auto& [colour, index] : colours) {
            palette[index * 3] = static_cast<uint8_t>(colour >> 16);
            palette[index * 3 + 1] = static_cast<uint8_t>(colour >> 8);
            palette[index * 3 + 2] = static_cast<uint8_t>(colour);
        }
        sixel_dither_t* dither = nullptr;
        if (SIXEL_SUCCEEDED(sixel_dither_new(&dither, static_cast<int>(colours.size()), nullptr))) {
            sixel_dither_set_palette(dither, palette.data());
            sixel_dither_set_pixelformat(dither, SIXEL_PIXELFORMAT_PAL8);
            sixel_encode(indexed.data(), frame.width, frame.height, 8, dither, output);
            sixel_dither_unref(dither);
        }
    } else {
        sixel_dither_t* dither = nullptr;
        // Above 256 colours, libsixel picks a 256-colour palette from the pixels itself.
        if (SIXEL_SUCCEEDED(sixel_dither_new(&dither, 256, nullptr))) {
            sixel_dither_initialize(dither, rgb.data(), frame.width, frame.height, SIXEL_PIXELFORMAT_RGB888,
                                    SIXEL_LARGE_AUTO, SIXEL_REP_AUTO, SIXEL_QUALITY_AUTO);
            sixel_encode(rgb.data(), frame.width, frame.height, 24, dither, output);
            sixel_dither_unref(dither);
        }
    }
    sixel_output_unref(output);
    return bytes;
}

std::string EncodeKitty(const vga::Frame& frame, const CellArea& area) {
    // The terminal scales the picture into the cells we give it; RGB in 4096-byte chunks.
    int width = 0, height = 0;
    FitFrame(frame, area, width, height);
    // The cells for the fitted size, rounded up: 512x384 in 8x16 cells takes 64 columns and 24
    // rows. The pixels sent are those of the unscaled frame.
    const int columns = std::max(1, (width + area.cell_width - 1) / area.cell_width);
    const int rows = std::max(1, (height + area.cell_height - 1) / area.cell_height);
    const std::string payload = Base64(frame.rgb.data(), frame.rgb.size());
    std::string bytes;
    constexpr std::size_t kChunk = 4096;
    for (std::size_t at = 0; at < payload.size(); at += kChunk) {
        // Only the first chunk carries the image's keys: transmit and show, 24-bit RGB, the pixel
        // size and the cells to fill, with q=2 silencing replies and C=1 leaving the cursor in
        // place. m=1 tells the terminal that more chunks follow, and m=0 ends the image.
        const bool more = at + kChunk < payload.size();
        bytes += "\033_G";
        if (at == 0) {
            bytes += "a=T,f=24,q=2,C=1,s=" + std::to_string(frame.width) + ",v=" + std::to_string(frame.height) +
                     ",c=" + std::to_string(columns) + ",r=" + std::to_string(rows) + ",";
        }
        bytes += more ? "m=1;" : "m=0;";
        bytes += payload.substr(at, kChunk);
        bytes += "\033\\";
    }
    return bytes;
}

std::string EncodeSymbols(const vga::Frame& frame, const CellArea& area) {
    int columns = 0, rows = 0;
    MosaicSize(frame, area, columns, rows);
    ChafaSymbolMap* symbols = chafa_symbol_map_new();
    chafa_symbol_map_add_by_tags(symbols, CHAFA_SYMBOL_TAG_BLOCK);
    ChafaCanvasConfig* config = chafa_canvas_config_new();
    chafa_canvas_config_set_geometry(config, columns, rows);
    chafa_canvas_config_set_canvas_mode(config, CHAFA_CANVAS_MODE_TRUECOLOR);
    chafa_canvas_config_set_symbol_map(config, symbols);
    ChafaCanvas* canvas = chafa_canvas_new(config);
    chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGB8, frame.rgb.data(), frame.width, frame.height,
                                 frame.width * 3);
    // Chafa's fallback terminal info from its default database decides which escape sequences the
    // printed canvas uses.
    ChafaTermInfo* info = chafa_term_db_get_fallback_info(chafa_term_db_get_default());
    GString* printed = chafa_canvas_print(canvas, info);
    // One row at a time, each placed by the cursor: line feeds may not return the carriage.
    std::string bytes;
    int row = 1;
    // Starts at the top-left cell and moves to column 1 of the next row at each line feed in
    // chafa's output. The closing SGR 0 resets the colours.
    bytes += "\033[1;1H";
    for (gsize i = 0; i < printed->len; ++i) {
        if (printed->str[i] == '\n') {
            bytes += "\033[" + std::to_string(++row) + ";1H";
        } else {
            bytes += printed->str[i];
        }
    }
    bytes += "\033[0m";
    // Frees the chafa objects in reverse order of creation.
    g_string_free(printed, TRUE);
    chafa_term_info_unref(info);
    chafa_canvas_unref(canvas);
    chafa_canvas_config_unref(config);
    chafa_symbol_map_unref(symbols);
    return bytes;
}

}  // namespace machine::front
