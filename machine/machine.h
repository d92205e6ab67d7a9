#pragma once
// The emulated PC behind platform/: one Machine owns every device. The platform calls the
// program makes reach the machine bound with MachineBinding, so a test can build machines
// with other settings side by side and bind one at a time.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "machine/bus.h"
#include "machine/settings.h"

namespace machine {

class Memory;
namespace xms { class XmsDriver; }
namespace dos { class Dos; }
namespace front { class FrontEnd; }
namespace keyboard { class Keyboard; }
namespace timer { class IntervalTimer; }
namespace cpu { class Processor; }
namespace vga { class Adapter; }
namespace printer { class PrinterPorts; }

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

    Bus bus;  // built first: devices map their services, ports and memory onto it
    std::unique_ptr<Memory> memory;
    // The devices, one member each, in the order they are built (machine.cpp):
    std::unique_ptr<front::FrontEnd> front;  // first: the devices talk to it; gone last
    std::unique_ptr<keyboard::Keyboard> keyboard;
    std::unique_ptr<timer::IntervalTimer> timer;
    std::unique_ptr<cpu::Processor> cpu;
    std::unique_ptr<xms::XmsDriver> xms;  // none when settings.xms_kb is 0
    std::unique_ptr<dos::Dos> dos;        // files and folders over the host's, through settings.drives
    std::unique_ptr<vga::Adapter> vga;
    std::unique_ptr<printer::PrinterPorts> printer;  // LPT1 to LPT3, through settings.lpt
};

// The machine platform calls reach; fails an assertion when none is bound.
Machine& CurrentMachine();
// The same, for a platform call that is work for the program (counted on the bus).
Machine& WorkingMachine();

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
