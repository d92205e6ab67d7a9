/*
 * Runs one TGA conversion: Targa format code through the shared writer frame.
 */
#include "convert/tga_format.h"
#include "convert/writer_frame.h"
#include "convert/writers.h"

void WriteTga(const std::string& name, bool& cancelled) {
    TgaFormat format;
    RunWriter(name, cancelled, WriterTraits{.extension = "TGA", .label_end = ": "}, format);
}
