/*
 * Serves interrupt 17h for three printer ports: function 0 prints AL on port DX, function 1 ends
 * the port's job and reports status, and function 2 reports status only. A port opens its sink at
 * the first byte of a job, from the target named in the machine's settings, and keeps it until the
 * job ends at function 1, when the program waits, or on destruction. A fault from opening or
 * writing sticks until the job ends, and no further bytes reach the sink while it lasts.
 */
#include "machine/printer/printer_ports.h"

#include <filesystem>

#include "machine/machine.h"
#include "machine/printer/printer_sink.h"
#include "machine/printer/printer_status.h"

namespace machine::printer {

namespace {

constexpr const char* kPortNames[PrinterPorts::kPortCount] = {"lpt1", "lpt2", "lpt3"};

}  // namespace

PrinterPorts::PrinterPorts(Machine& machine) : machine_(machine) {
    // Files and folders are where they were named from: the folder the machine starts in.
    for (int index = 0; index < kPortCount; ++index) {
        // A copy, so that making paths absolute leaves the settings as they were.
        targets_[static_cast<std::size_t>(index)] = machine_.settings.lpt[index];
        // Pipe commands are kept exactly as written.
        if (targets_[static_cast<std::size_t>(index)].kind != PrinterTarget::Kind::kPipe) {
            std::error_code error;
            const std::filesystem::path absolute = std::filesystem::absolute(targets_[static_cast<std::size_t>(index)].where, error);
            // If the path cannot be made absolute, the name stays as given.
            if (!error) targets_[static_cast<std::size_t>(index)].where = absolute.string();
        }
    }
    machine_.bus.SetService(0x17, [this](platform::Registers& registers) { Service(registers); });
    // Ending the jobs whenever the program waits flushes buffered bytes and ejects started pages.
    machine_.bus.OnProgramWaits([this] { EndJobs(); });
}

PrinterPorts::~PrinterPorts() { EndJobs(); }

void PrinterPorts::Service(platform::Registers& registers) {
    // DX of 3 or more names no port and always answers time-out.
    if (registers.dx >= kPortCount) {
        registers.set_ah(kTimeOut);  // no port there: nothing ever answers
        return;
    }
    Port& port = ports_[registers.dx];
    switch (registers.ah()) {
        case 0x00: registers.set_ah(PrintByte(registers.dx, registers.al())); break;
        case 0x01:
            EndJob(port);
            registers.set_ah(StatusOf(port));
            break;
        case 0x02: registers.set_ah(StatusOf(port)); break;
        // Other functions leave the registers as they were.
        default: break;
    }
}

uint8_t PrinterPorts::PrintByte(int index, uint8_t byte) {
    Port& port = ports_[static_cast<std::size_t>(index)];
    if (port.fault == 0 && port.sink == nullptr) {
        port.sink = OpenPrinterSink(targets_[static_cast<std::size_t>(index)], kPortNames[index],
                                    machine_.settings.printer_timeout_ms);
        // A target that cannot be opened shows as out of paper for the rest of the job.
        if (port.sink == nullptr) port.fault = kOutOfPaper;
    }
    if (port.fault == 0) {
        const uint8_t status = port.sink->Write(byte);
        // Only the error bits of the sink's answer are kept.
        port.fault = status & (kTimeOut | kIoError | kOutOfPaper);
    }
    return StatusOf(port);
}

void PrinterPorts::EndJobs() {
    for (Port& port : ports_) EndJob(port);
}

void PrinterPorts::EndJob(Port& port) {
    if (port.sink != nullptr) port.sink->EndJob();
    port.sink.reset();
    // Clearing the fault lets the next byte open a fresh sink.
    port.fault = 0;
}

// An out-of-paper port answers kOutOfPaper | kSelected.
uint8_t PrinterPorts::StatusOf(const Port& port) const {
    // A faulty printer is busy: bit 7 clear.
    return port.fault != 0 ? static_cast<uint8_t>(port.fault | kSelected) : kReady;
}

}  // namespace machine::printer
