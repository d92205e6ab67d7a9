/*
 * Helpers that the conversion frames call before and during the row loop: turning a catalogue name
 * into a file name, testing and reading the PCX header, and polling for Esc.
 */
#include "jobs/job_steps.h"

#include <algorithm>

#include "pcx/pcx_header.h"
#include "platform/failure.h"
#include "textui/global_settings.h"
#include "textui/key_codes.h"
#include "textui/keyboard.h"
#include "textui/raw_keyboard.h"

std::string FileNameOf(const std::string& held_name) {
    std::string name = held_name;
    std::erase(name, ' ');
    return name;
}

bool ReadSourceHeader(const std::string& file, bool dac_range, bool tone_settings) {
    if (!IsPcxFile(file)) return false;
    constexpr uint16_t kUnchanged = 100;
    // Without tone settings, Gamma and Contrast pass as 100, which leaves the gray levels
    // unchanged.
    const PcxRefusal refusal = ReadPcxHeader(file, dac_range, tone_settings ? GlobalSettings.Gamma : kUnchanged,
                                             tone_settings ? GlobalSettings.Contrast : kUnchanged);
    // A non-PCX file is skipped silently, but a PCX file the codec refuses ends the job with its
    // cause.
    if (refusal != PcxRefusal::kNone) throw platform::Failure(file + ": " + PcxRefusalText(refusal));
    return true;
}

bool EscPressed(uint8_t& last_key) {
    // A whole key: an extended key's scan code left behind would reach the next reader.
    if (KeyWaiting()) last_key = ReadKeyCode();
    return last_key == kKeyEsc;
}
