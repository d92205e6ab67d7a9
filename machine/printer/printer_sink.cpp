/*
 * Picks the sink for a job by the target's kind, handing the pipe its time-out and the page
 * printer its port name.
 */
#include "machine/printer/printer_sink.h"

#include "machine/printer/file_sink.h"
#include "machine/printer/page_sink.h"
#include "machine/printer/pipe_sink.h"

namespace machine::printer {

std::unique_ptr<PrinterSink> OpenPrinterSink(const PrinterTarget& target, const char* port_name,
                                             uint32_t timeout_ms) {
    switch (target.kind) {
        case PrinterTarget::Kind::kFile: return OpenFileSink(target.where);
        case PrinterTarget::Kind::kPipe: return OpenPipeSink(target.where, timeout_ms);
        case PrinterTarget::Kind::kPage: return OpenPageSink(target.where, port_name);
    }
    // Reached only by a Kind value outside the three cases.
    return nullptr;
}

}  // namespace machine::printer
