#include "shell/temp_dir.h"

#include <string>

#include "platform/dos.h"
#include "textui/environment_and_files.h"
#include "textui/global_settings.h"
#include "textui/text_strings.h"

namespace {

// Whether a file of our own can be made, closed and erased in `directory`. A file of that
// name that is already there is not ours to open or erase, so the directory is not used.
bool CanMakeTempFile(const std::string& directory) {
    const std::string name = directory + kTempFileName;
    platform::FileHandle handle = 0;
    if (platform::CreateNewFile(name, 0, handle) != platform::DosError::kNone) return false;
    const bool closed = platform::CloseFile(handle) == platform::DosError::kNone;
    const bool erased = platform::EraseFile(name) == platform::DosError::kNone;
    return closed && erased;
}

}  // namespace

void FindTempDir() {
    std::string directory;
    for (const char* variable : {"VIZTMP", "TEMP", "TMP", "TMPDIR"}) {
        directory = GetEnvValue(variable);
        if (!directory.empty()) break;
    }
    if (!directory.empty() && directory.back() != '\\') directory += '\\';
    if (!directory.empty() && !CanMakeTempFile(directory)) directory.clear();
    UpCaseString(directory);
    GlobalSettings.TempDir = directory;
}
