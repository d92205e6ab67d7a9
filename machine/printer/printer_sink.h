#pragma once
// What a printer port sends its bytes into, for the length of one job. A sink is made when a
// job's first byte arrives and ended when the job ends.

#include <cstdint>
#include <memory>

#include "machine/printer/printer_target.h"

namespace machine::printer {

class PrinterSink {
public:
    virtual ~PrinterSink() = default;
    // Takes one byte; answers kReady, or the fault bits (kIoError, kTimeOut) of a byte the
    // printer could not take.
    virtual uint8_t Write(uint8_t byte) = 0;
    // The job is over: everything taken is delivered (flushed, piped, its last page written).
    virtual void EndJob() = 0;
};

// The sink for a job on `target`, named `port_name` (LPT1); nullptr when it cannot be
// opened, which the port reports as out of paper. `timeout_ms`: how long a pipe may refuse
// bytes.
std::unique_ptr<PrinterSink> OpenPrinterSink(const PrinterTarget& target, const char* port_name,
                                             uint32_t timeout_ms);

}  // namespace machine::printer
