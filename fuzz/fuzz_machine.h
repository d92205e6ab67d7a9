#pragma once
// The machine a fuzz target runs on: headless and silent, its drive C a scratch folder of
// this process where the target writes each input as a file.

#include <unistd.h>

#include <filesystem>
#include <string>

#include "machine/headless_machine.h"

struct FuzzMachine {
    explicit FuzzMachine(const std::string& name) : folder(MadeFolder(name)), pc(folder) {}

    static std::filesystem::path MadeFolder(const std::string& name) {
        const std::filesystem::path path = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        return path;
    }

    std::filesystem::path folder;
    machine::HeadlessMachine pc;
};
