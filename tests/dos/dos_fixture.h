#pragma once
// A machine whose drive C is a fresh scratch folder, current directory its root.

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "machine/machine.h"
#include "tests/support/test_machine.h"

namespace dos_test {

struct ScratchDrive {
    test_support::ScratchFolder folder;
    test_support::TestMachine pc{[this](machine::Settings& settings) {
        settings.drives = {{'C', folder.path().string()}};
    }};

    std::filesystem::path Host(const std::string& name) const { return folder.path() / name; }
    bool Exists(const std::string& name) const {
        return std::filesystem::exists(std::filesystem::symlink_status(Host(name)));
    }
    mode_t Mode(const std::string& name) const {
        struct stat info {};
        stat(Host(name).c_str(), &info);
        return info.st_mode & 07777;
    }
};

}  // namespace dos_test
