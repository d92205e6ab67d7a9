#pragma once
// The frame the three colour jobs (gray, black and white, fewer or more colours) run in: the
// skip test, the header read with the job's palette units, the mark test, the job's own
// refusals, the progress line, the target PCX file with its header, the row loop with Esc,
// the trailer and the clean-up. The jobs say only what differs.

#include <cstdint>
#include <span>
#include <string>

#include "jobs/byte_sink.h"
#include "pcx/pcx_header.h"

// The source rows a job decodes and the target rows it writes, one at a time.
class ColourJobRows {
public:
    virtual ~ColourJobRows() = default;
    // Decodes the next source row into DecodedLine.
    virtual void DecodeNext() = 0;
    // Encodes the first n bytes of WorkLine by the PCX rules and gathers them into the target.
    virtual void WriteWorkLine(uint16_t n) = 0;
};

// What one colour job does; RunColourJob does everything else.
class ColourJob {
public:
    virtual ~ColourJob() = default;
    // The first character of the target's name: '#' gray, '$' black and white, '!' colours.
    virtual char Mark() const = 0;
    // True when the source is read in 6-bit palette units (gray levels 0 to 63).
    virtual bool DacRange() const = 0;
    // Once the current picture is read (after the mark test): the second line of the notice
    // that refuses it, or "" when the job converts it.
    virtual std::string Refusal() const = 0;
    // The verb of the progress line: "  Reducing ", " Dithering " or " Remapping ".
    virtual std::string Verb() const = 0;
    // Turns the copy of the source's header into the target's.
    virtual void ChangeHeader(PcxFileHeader& header) = 0;
    // The number of steps of the row loop; the bar shows steps done against it.
    virtual uint32_t Steps() const = 0;
    // Step `step` (0 to Steps() - 1): decodes and writes the rows that step takes.
    virtual void Step(uint32_t step, ColourJobRows& rows) = 0;
    // After the last step (not after Esc): writes the rows still held back.
    virtual void Finish(ColourJobRows& rows) { (void)rows; }
    // The bytes after the rows: the palette of 256-colour targets.
    virtual void AppendTrailer(ByteSink& target) { (void)target; }
};

// Runs `job` on the catalogue name `name`: a file that is no PCX file is skipped without a
// word; a refused one gets ShowNotice; Esc erases the target and sets `cancelled`. Failures
// throw platform::Failure after the target is erased (RunJob shows them).
void RunColourJob(const std::string& name, bool& cancelled, ColourJob& job);

// The 256-colour trailer: the byte 12, then the 768 palette bytes.
void AppendPaletteTrailer(ByteSink& target, std::span<const uint8_t, 768> palette);
