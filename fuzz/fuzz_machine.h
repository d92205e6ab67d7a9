#pragma once
// The machine a fuzz target runs on: headless and silent, its drive C a scratch folder of
// this process where the target writes each input as a file.

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "machine/machine.h"

struct FuzzMachine {
    explicit FuzzMachine(const std::string& name)
        : folder(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(folder);
        machine::Settings settings;
        settings.display = machine::Display::kHeadless;
        settings.sound = false;
        settings.drives = {{'C', folder.string()}};
        pc = std::make_unique<machine::Machine>(settings);
        binding = std::make_unique<machine::MachineBinding>(*pc);
    }
    std::filesystem::path folder;
    std::unique_ptr<machine::Machine> pc;
    std::unique_ptr<machine::MachineBinding> binding;
};
