#pragma once
// A machine for running program pieces outside the program (benchmarks, fuzz targets):
// headless and silent, its drive C a host folder, bound for as long as it lives.

#include <filesystem>

#include "machine/machine.h"

namespace machine {

inline Settings HeadlessSettings(const std::filesystem::path& drive_c) {
    Settings settings;
    settings.display = Display::kHeadless;
    settings.sound = false;
    settings.drives = {{'C', drive_c.string()}};
    return settings;
}

class HeadlessMachine {
public:
    explicit HeadlessMachine(const std::filesystem::path& drive_c) : pc_(HeadlessSettings(drive_c)), binding_(pc_) {}

    Machine& machine() { return pc_; }

private:
    Machine pc_;
    MachineBinding binding_;
};

}  // namespace machine
