/*
 * GetEnvValue matches name + "=" against an upper-cased copy of each environment entry. The match
 * ignores the entry's case, while the value keeps its own. FileExists opens the file for reading
 * and closes it again.
 */
#include "textui/environment_and_files.h"

#include <algorithm>

#include "platform/dos.h"
#include "textui/text_strings.h"

std::string GetEnvValue(const std::string& name) {
    const std::string prefix = name + "=";
    for (const std::string& entry : platform::EnvironmentStrings()) {
        std::string upper = entry;
        UpCaseString(upper);
        if (upper.compare(0, prefix.size(), prefix) != 0) continue;
        // The value starts right after the "=" and is cut to 80 characters before the blanks are
        // removed, so it may come out shorter than 80.
        std::string value = entry.substr(prefix.size(), 80);
        value.erase(std::remove(value.begin(), value.end(), ' '), value.end());
        return value;
    }
    return "";
}

bool FileExists(const std::string& name) {
    if (name.empty()) return false;
    platform::FileHandle handle = 0;
    if (platform::OpenFile(name, platform::OpenMode::kRead, handle) != platform::DosError::kNone) return false;
    // A file that opens but does not close counts as absent.
    return platform::CloseFile(handle) == platform::DosError::kNone;
}
