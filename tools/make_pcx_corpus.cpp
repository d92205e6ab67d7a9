// Writes the PCX test pictures into a folder: NAME.PCX and, beside it, NAME.PPM with the
// pixels a correct reader shows.
//
//   make_pcx_corpus FOLDER

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "tools/pcx_corpus.h"

namespace {

// Creates or empties the file, writes all the bytes and returns the stream state, so a failed open
// and a short write both give false.
bool WriteFile(const std::filesystem::path& path, const pcx_corpus::Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

// Exit code 2 for a wrong argument count, 1 at the first file that cannot be written (files
// already written stay), and 0 once every picture is written.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_pcx_corpus FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    // The error_code form keeps an existing folder or a failure from throwing; a folder that could
    // not be made shows up as the first write error.
    std::filesystem::create_directories(folder, error);
    for (const pcx_corpus::Picture& picture : pcx_corpus::TestPictures()) {
        if (!WriteFile(folder / (picture.name + ".PCX"), picture.file) ||
            !WriteFile(folder / (picture.name + ".PPM"), pcx_corpus::PpmOf(picture))) {
            std::cerr << "make_pcx_corpus: cannot write " << picture.name << " in " << folder << "\n";
            return 1;
        }
        std::cout << picture.name << ".PCX  " << picture.about << "\n";
    }
    return 0;
}
