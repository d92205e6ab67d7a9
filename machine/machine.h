#pragma once
// The emulated PC behind platform/: one Machine owns every device. The platform calls the
// program makes reach the machine bound with MachineBinding, so a test can build machines
// with other settings side by side and bind one at a time.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "machine/settings.h"

namespace machine {

class Memory;
class Keyboard;
class Timer;
class Speaker;
class Cpu;
namespace dos { class Dos; }
namespace vga { class Adapter; }
namespace xms { class XmsDriver; }
namespace front { class FrontEnd; }

class Machine {
public:
    explicit Machine(const Settings& settings);
    ~Machine();
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    const Settings settings;

    // The program's view of DOS start-up: arguments (without the program name) and the
    // environment block ("NAME=value").
    std::vector<std::string> arguments;
    std::vector<std::string> environment;

    // What the program wrote to standard output; shown after the screen is restored.
    std::string standard_output;

    std::unique_ptr<Memory> memory;
    std::unique_ptr<Keyboard> keyboard;
    std::unique_ptr<Timer> timer;
    std::unique_ptr<Speaker> speaker;
    std::unique_ptr<Cpu> cpu;
    std::unique_ptr<dos::Dos> dos;
    std::unique_ptr<vga::Adapter> vga;
    std::unique_ptr<xms::XmsDriver> xms;
    std::unique_ptr<front::FrontEnd> front;  // how a person (or a test) sees the machine
};

// The machine platform calls reach; fails an assertion when none is bound.
Machine& CurrentMachine();

class MachineBinding {
public:
    explicit MachineBinding(Machine& machine);
    ~MachineBinding();
    MachineBinding(const MachineBinding&) = delete;
    MachineBinding& operator=(const MachineBinding&) = delete;

private:
    Machine* previous_;
};

}  // namespace machine
