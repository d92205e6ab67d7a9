#pragma once
// A printer whose bytes are piped into a command of the user's (pipe:COMMAND), run through
// /bin/sh exactly as the user wrote it, one command per job. The command's standard output
// and errors go to /dev/null (a command can redirect them itself).

#include <cstdint>
#include <memory>
#include <string>

#include "machine/printer/printer_sink.h"

namespace machine::printer {

// nullptr when the command cannot be started. A command that stops taking bytes for
// `timeout_ms` makes a time-out; one that has ended makes an I/O error.
std::unique_ptr<PrinterSink> OpenPipeSink(const std::string& command, uint32_t timeout_ms);

}  // namespace machine::printer
