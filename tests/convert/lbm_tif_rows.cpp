/*
 * Feeds test PCX pictures through a FormatWriter and checks the written files with outside
 * programs. ExpectRoundTrips writes each RoundTripPictures picture through a fresh format via
 * WriteThroughFormat. It then runs one command line per Reader over all the files and compares
 * every resulting PPM with the source's size and pixels. A Reader turns picture-and-PPM path pairs
 * into a shell command, and OutputOf runs a command and answers what it prints.
 */
#include "tests/convert/lbm_tif_rows.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>

#include "tests/convert/format_rows.h"

namespace convert_test {

namespace {

void SaveFile(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

// Single quotes keep a path with spaces as one shell word.
std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

std::string Expand(std::string command, const std::filesystem::path& in, const std::filesystem::path& out) {
    for (const auto& [key, value] : {std::pair<std::string, std::string>{"{in}", Quoted(in)}, {"{out}", Quoted(out)}}) {
        // Replaces every occurrence of the key, e.g. "x {in} > {out}" becomes "x 'a.LBM' >
        // 'a.LBM.x.ppm'".
        for (std::size_t at; (at = command.find(key)) != std::string::npos;) command.replace(at, key.size(), value);
    }
    return command;
}

}  // namespace

Bytes WriteThroughFormat(const std::filesystem::path& folder, const pcx_corpus::Picture& picture,
                         FormatWriter& format) {
    const std::string name = picture.name + ".PCX";
    SaveFile(folder / name, picture.file);
    return RowsThroughFormat(name, format);
}

Reader PillowReader() {
    return {"pillow", [](const Reader::Files& files) {
                // One Python run takes its arguments in pairs, picture then PPM, converting each
                // to RGB first.
                std::string command =
                    "/usr/bin/python3 -c 'import sys; from PIL import Image\n"
                    "for i in range(1, len(sys.argv), 2): "
                    "Image.open(sys.argv[i]).convert(\"RGB\").save(sys.argv[i + 1], \"PPM\")'";
                for (const auto& [in, out] : files) command += " " + Quoted(in) + " " + Quoted(out);
                return command;
            }};
}

Reader FfmpegReader() {
    return {"ffmpeg", [](const Reader::Files& files) {
                std::string command = "ffmpeg -v error -y";
                for (const auto& file : files) command += " -i " + Quoted(file.first);
                for (std::size_t i = 0; i < files.size(); ++i) {
                    // Inputs are numbered in the order given, so map i:v writes the first frame of
                    // input i to output i as a 24-bit PPM.
                    command += " -map " + std::to_string(i) + ":v -frames:v 1 -pix_fmt rgb24 -c:v ppm -f image2 " +
                               Quoted(files[i].second);
                }
                return command;
            }};
}

Reader ReaderPerFile(const char* name, const std::string& command) {
    return {name, [command](const Reader::Files& files) {
                // Every file is read, whether or not one before it failed.
                std::string all = "failed=0;";
                for (const auto& [in, out] : files) all += " { " + Expand(command, in, out) + "; } || failed=1;";
                // The shell exits with 1 when any file's command failed.
                return all + " exit $failed";
            }};
}

std::string OutputOf(const std::string& command) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        ADD_FAILURE() << "cannot run " << command;
        return output;
    }
    std::array<char, 4096> chunk{};
    // fread answers 0 at the end of the output, which ends the loop.
    for (std::size_t n; (n = fread(chunk.data(), 1, chunk.size(), pipe)) > 0;) output.append(chunk.data(), n);
    // pclose answers the command's wait status, so a nonzero exit fails the test and shows the
    // output.
    EXPECT_EQ(pclose(pipe), 0) << command << " failed: " << output;
    return output;
}

std::vector<pcx_corpus::Picture> RoundTripPictures(int bits) {
    struct Size {
        uint16_t width;
        uint16_t height;
    };
    const Size sizes[] = {{1, 7}, {2, 5}, {9, 1}, {101, 6}, {640, 3}};
    std::vector<pcx_corpus::Picture> pictures;
    for (const Size& size : sizes) {
        const uint16_t tight = pcx_corpus::TightBytesPerLine(bits, size.width);
        // Each size comes with the tightest BytesPerLine and with five padding bytes more, named T
        // and P, as K4W9T and K4W9P for 4 bits and width 9.
        for (const uint16_t bytes_per_line : {tight, static_cast<uint16_t>(tight + 5)}) {
            const std::string name = "K" + std::to_string(bits) + "W" + std::to_string(size.width) +
                                     (bytes_per_line == tight ? "T" : "P");
            pictures.push_back(
                pcx_corpus::PatternPicture(name, bits, size.width, size.height, bytes_per_line, 0xA5));
        }
    }
    return pictures;
}

std::vector<std::filesystem::path> ExpectRoundTrips(const std::filesystem::path& folder, int bits,
                                                    const FormatFactory& make_format, const std::string& extension,
                                                    const std::vector<Reader>& readers) {
    const std::vector<pcx_corpus::Picture> pictures = RoundTripPictures(bits);
    std::vector<std::filesystem::path> files;
    for (const pcx_corpus::Picture& picture : pictures) {
        // A fresh format per picture keeps the state of one file out of the next.
        const std::unique_ptr<FormatWriter> format = make_format();
        files.push_back(folder / (picture.name + "." + extension));
        SaveFile(files.back(), WriteThroughFormat(folder, picture, *format));
    }
    for (const Reader& reader : readers) {
        SCOPED_TRACE(reader.name);
        Reader::Files pairs;
        // The PPM name holds the reader's name, so readers of different names do not write the
        // same file.
        for (const std::filesystem::path& file : files) pairs.emplace_back(file, file.string() + "." + reader.name + ".ppm");
        test_support::RunCommand(reader.command(pairs));
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            const pcx_corpus::Picture& picture = pictures[i];
            SCOPED_TRACE(picture.name + " (" + std::to_string(picture.width) + " pixels, BytesPerLine " +
                         std::to_string(picture.file[66] | picture.file[67] << 8) + ")");
            // A missing PPM fails only this picture; the rest are still compared.
            if (!std::filesystem::exists(pairs[i].second)) {
                ADD_FAILURE() << "no picture read";
                continue;
            }
            const RgbPicture read = test_support::ReadPpm(pairs[i].second);
            EXPECT_EQ(read.width, picture.width);
            EXPECT_EQ(read.height, picture.height);
            EXPECT_TRUE(read == (RgbPicture{picture.width, picture.height, picture.rgb})) << "the pixels differ";
        }
    }
    return files;
}

}  // namespace convert_test
