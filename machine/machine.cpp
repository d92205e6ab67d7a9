/*
 * Builds the devices in a fixed order, each taking the Machine they join, and keeps a file-scope
 * pointer to the machine that platform calls reach. MachineBinding sets that pointer and restores
 * the previous one when it ends, so bindings nest and must end in reverse order. WorkingMachine is
 * CurrentMachine plus a Work count on the bus.
 */
#include "machine/machine.h"

#include <cassert>

#include "machine/cpu/processor.h"
#include "machine/dos/dos.h"
#include "machine/front/front_end.h"
#include "machine/front/screen_width.h"
#include "machine/keyboard/keyboard.h"
#include "machine/memory.h"
#include "machine/printer/printer_ports.h"
#include "machine/timer/interval_timer.h"
#include "machine/vga/adapter.h"
#include "machine/xms/xms_driver.h"

namespace machine {

namespace {
Machine* current_machine = nullptr;
}  // namespace

Machine::Machine(const Settings& machine_settings)
    : settings(machine_settings), memory(std::make_unique<Memory>(machine_settings.heap_bytes)) {
    // Each device maps itself onto the bus as it is built.
    front = front::MakeFrontEnd(*this);
    keyboard = std::make_unique<keyboard::Keyboard>(*this);
    timer = std::make_unique<timer::IntervalTimer>(*this, settings.sound);
    cpu = std::make_unique<cpu::Processor>(settings.cpu_family);
    // The XMS driver exists only when a nonzero size is set; xms stays null otherwise.
    if (settings.xms_kb != 0) xms = std::make_unique<xms::XmsDriver>(*this, settings.xms_kb);
    dos = std::make_unique<dos::Dos>(*this, settings.drives, std::string(), settings.disk_free_kb);
    vga = std::make_unique<vga::Adapter>(*this, settings.adapter, settings.vram_kb.value_or(0));
    printer = std::make_unique<printer::PrinterPorts>(*this);
    // A width below 80 columns is applied only after the adapter exists.
    if (settings.columns < 80) front::LimitScreenColumns(*this, settings.columns);
}

Machine::~Machine() = default;

Machine& CurrentMachine() {
    // With NDEBUG the assertion is gone, and an unbound call dereferences null.
    assert(current_machine != nullptr && "no machine is bound");
    return *current_machine;
}

Machine& WorkingMachine() {
    Machine& machine = CurrentMachine();
    // Work is counted on the bus before the machine is handed back.
    machine.bus.Work();
    return machine;
}

MachineBinding::MachineBinding(Machine& machine) : previous_(current_machine) {
    current_machine = &machine;
}

MachineBinding::~MachineBinding() { current_machine = previous_; }

}  // namespace machine
