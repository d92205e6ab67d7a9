/*
 * Builds headless, silent machines for tests. Each has a MachineBinding whose lifetime is tied to
 * the machine and which is released before it. ScratchFolder makes a unique temporary folder with
 * mkdtemp, writes and reads files in it, and removes it with everything inside when it goes.
 */
#include "tests/support/test_machine.h"

#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace test_support {

machine::Settings HeadlessSettings() {
    machine::Settings settings;
    settings.display = machine::Display::kHeadless;
    settings.sound = false;
    return settings;
}

TestMachine::TestMachine() : TestMachine(HeadlessSettings()) {}

TestMachine::TestMachine(const Overrides& overrides) {
    machine::Settings settings = HeadlessSettings();
    // An empty std::function leaves the headless settings untouched.
    if (overrides) overrides(settings);
    machine_ = std::make_unique<machine::Machine>(settings);
    // The binding is made only after the machine exists, because it takes the machine by
    // reference.
    binding_ = std::make_unique<machine::MachineBinding>(*machine_);
}

TestMachine::TestMachine(const machine::Settings& settings)
    : machine_(std::make_unique<machine::Machine>(settings)),
      binding_(std::make_unique<machine::MachineBinding>(*machine_)) {}

TestMachine::~TestMachine() {
    // Releasing in this explicit order keeps the binding from outliving the machine it refers to.
    binding_.reset();  // unbind before the machine goes
    machine_.reset();
}

ScratchFolder::ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vizmor-test-XXXXXX").string();
    // mkdtemp fills in the XXXXXX part in place and creates the folder, so a name already taken is
    // never reused.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
    }
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    // Errors are ignored so that the destructor never throws, even while a failing test unwinds.
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path ScratchFolder::Write(const std::string& name, const std::string& bytes) const {
    const std::filesystem::path file = path_ / name;
    // Missing parent folders are made, so a name like "SUB/FILE.TXT" works.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + file.string());
    return file;
}

std::string ScratchFolder::Read(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + (path_ / name).string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace test_support
