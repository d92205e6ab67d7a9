#pragma once
// DOS attributes, dates and times of host files, and host errors as DOS error codes.

#include <sys/stat.h>

#include <cstdint>
#include <ctime>
#include <string>

#include "platform/dos.h"

namespace machine::dos {

// Read-only: the owner's write permission is off, or someone else's file the user cannot
// write. Hidden: a name that begins with a dot. Archive: every file. Directory: folders.
uint8_t AttributesOf(const struct stat& info, const std::string& host_path,
                     const std::string& host_name);
bool IsReadOnly(const struct stat& info, const std::string& host_path);

// The DOS packed date ((year - 1980) << 9 | month << 5 | day) and time (hours << 11 |
// minutes << 5 | seconds / 2) of a host time in local time, clamped to 1980..2107.
void PackedDateTime(std::time_t when, uint16_t& date, uint16_t& time);

platform::DosError DosErrorOf(int host_errno, platform::DosError not_found);

}  // namespace machine::dos
