#pragma once
// A headless machine for tests: built from the default settings with the test's overrides,
// and bound for the fixture's lifetime so that platform calls reach it.
//
//   TestMachine pc;                                          // defaults, headless
//   TestMachine pc([](machine::Settings& s) { s.keys = "F1 Esc"; s.heap_bytes = 256000; });
//   pc->bus.MapPorts(...);                                  // the machine itself
//   pc->keyboard->Press(...); pc->timer->Advance(...);      // its devices

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "machine/keyboard/keyboard.h"
#include "machine/machine.h"
#include "machine/settings.h"
#include "machine/timer/interval_timer.h"

namespace test_support {

// The settings a test machine starts from: headless, silent, everything else as shipped.
machine::Settings HeadlessSettings();

class TestMachine {
public:
    using Overrides = std::function<void(machine::Settings&)>;

    TestMachine();
    explicit TestMachine(const Overrides& overrides);
    explicit TestMachine(const machine::Settings& settings);
    ~TestMachine();
    TestMachine(const TestMachine&) = delete;
    TestMachine& operator=(const TestMachine&) = delete;

    machine::Machine& machine() { return *machine_; }
    const machine::Machine& machine() const { return *machine_; }
    machine::Machine* operator->() { return machine_.get(); }
    const machine::Machine* operator->() const { return machine_.get(); }

private:
    std::unique_ptr<machine::Machine> machine_;
    std::unique_ptr<machine::MachineBinding> binding_;
};

// A fresh, empty host folder for one test, removed with everything in it afterwards.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Writes `bytes` to the file `name` inside the folder (sub-folders are made) and answers
    // its full path.
    std::filesystem::path Write(const std::string& name, const std::string& bytes) const;
    std::string Read(const std::string& name) const;

private:
    std::filesystem::path path_;
};

}  // namespace test_support
