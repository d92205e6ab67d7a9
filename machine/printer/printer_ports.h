#pragma once
// The BIOS printer service (interrupt 17h) for LPT1 to LPT3, DX = port number:
//   AH=00h print the byte in AL    AH=01h initialise the port    AH=02h read the status
// Each answers the port's status byte in AH (printer_status.h).
//
// A job starts with the first byte sent to a port and ends when the port is initialised,
// when the program next waits for a key with nothing in the keyboard buffer, or when the
// machine is switched off. A fault stays reported until the job ends, as a printer keeps its
// fault lines up until someone sees to it.

#include <array>
#include <cstdint>
#include <memory>

#include "machine/printer/printer_target.h"
#include "platform/registers.h"

namespace machine {
class Machine;
}

namespace machine::printer {

class PrinterSink;

class PrinterPorts {
public:
    static constexpr int kPortCount = 3;

    explicit PrinterPorts(Machine& machine);
    ~PrinterPorts();
    PrinterPorts(const PrinterPorts&) = delete;
    PrinterPorts& operator=(const PrinterPorts&) = delete;

    void Service(platform::Registers& registers);
    // Ends the job of every port that has one.
    void EndJobs();

private:
    struct Port {
        std::unique_ptr<PrinterSink> sink;  // while a job runs
        uint8_t fault = 0;                  // the fault bits met in this job
    };

    uint8_t PrintByte(int index, uint8_t byte);
    void EndJob(Port& port);
    uint8_t StatusOf(const Port& port) const;

    Machine& machine_;
    std::array<PrinterTarget, kPortCount> targets_;  // paths made absolute at power on
    std::array<Port, kPortCount> ports_;
};

}  // namespace machine::printer
