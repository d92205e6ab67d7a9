#pragma once
// Text (or a few literal bytes) appended to a writer's target: the prologue lines of the EPS
// writer, the end record of the WPG writer.

#include <string_view>

#include "jobs/byte_sink.h"

// Appends the characters of `text`, as bytes, after everything `sink` holds.
void AppendText(ByteSink& sink, std::string_view text);
