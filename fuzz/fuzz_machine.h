#pragma once
// The machine a fuzz target runs on: headless and silent, its drive C an empty scratch folder
// of this process. Each input becomes a file in the machine's memory (`Place`), so no host
// file is written per input.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "machine/dos/dos.h"
#include "machine/headless_machine.h"

struct FuzzMachine {
    explicit FuzzMachine(const std::string& name) : folder(MadeFolder(name)), pc(folder) {}

    static std::filesystem::path MadeFolder(const std::string& name) {
        const std::filesystem::path path = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        return path;
    }

    void Place(const char* name, const uint8_t* bytes, std::size_t size) {
        if (!pc.machine().dos->PlaceMemoryFile(name, bytes, size)) std::abort();
    }

    std::filesystem::path folder;
    machine::HeadlessMachine pc;
};
