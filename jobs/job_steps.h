#pragma once
// Steps every per-file job shares: the writers' frames (one-pass and BMP's two passes) and the
// colour jobs.

#include <cstdint>
#include <string>

// The file a catalogue name stands for: the name without the blanks the list put before
// the dot ("FOO     .PCX" is FOO.PCX).
std::string FileNameOf(const std::string& held_name);

// The skip test and the header: false when `file` is no PCX file (it is skipped without a
// word); otherwise the picture is the codec's current one, its palette in 6-bit units
// (`dac_range`) or 8-bit, and its gray levels shaped by Gamma and Contrast (`tone_settings`)
// or unchanged. A picture the codec cannot decode throws platform::Failure.
bool ReadSourceHeader(const std::string& file, bool dac_range, bool tone_settings);

// Reads a key if one is waiting, into `last_key`; true when the last key read is Esc.
bool EscPressed(uint8_t& last_key);
