/*
 * Defines the single settings record and works out the drive number for the temporary file.
 */
#include "textui/global_settings.h"

#include "platform/dos.h"

GlobalSettingsRecord GlobalSettings;

uint8_t TempDirDrive() {
    const std::string& temp = GlobalSettings.TempDir;
    if (temp.size() >= 2 && temp[1] == ':') {
        // Clearing bit 20h upper-cases the letter, so "c:" and "C:" both give drive 3.
        const char letter = static_cast<char>(temp[0] & ~0x20);
        return static_cast<uint8_t>(letter - 'A' + 1);
    }
    return static_cast<uint8_t>(platform::CurrentDrive() + 1);
}
