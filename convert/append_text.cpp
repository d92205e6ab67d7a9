/*
 * Passes the text unchanged to the sink's Append.
 */
#include "convert/append_text.h"

void AppendText(ByteSink& sink, std::string_view text) { sink.Append(text); }
