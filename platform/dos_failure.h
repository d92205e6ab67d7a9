#pragma once
// The program's one error convention for I/O: operations that are allowed to fail
// quietly answer false or a DosError; reading and writing routines that would have ended
// the program with a run-time error throw DosFailure instead. The job that started the
// work catches it, releases what it holds (RAII), erases its partial target and shows the
// cause in a box; the browser goes on.

#include <stdexcept>
#include <string>

#include "platform/dos.h"

namespace platform {

inline const char* DosErrorText(DosError error) {
    switch (error) {
        case DosError::kNone: return "no error";
        case DosError::kInvalidFunction: return "invalid function";
        case DosError::kFileNotFound: return "file not found";
        case DosError::kPathNotFound: return "path not found";
        case DosError::kTooManyOpenFiles: return "too many open files";
        case DosError::kAccessDenied: return "access denied";
        case DosError::kInvalidHandle: return "invalid file handle";
        case DosError::kInsufficientMemory: return "not enough memory";
        case DosError::kInvalidDrive: return "invalid drive";
        case DosError::kCurrentDirectory: return "cannot remove the current directory";
        case DosError::kNotSameDevice: return "not the same drive";
        case DosError::kNoMoreFiles: return "no more files";
        case DosError::kWriteProtected: return "disk is write-protected";
        case DosError::kDriveNotReady: return "drive not ready";
        case DosError::kWriteFault: return "write fault";
        case DosError::kReadFault: return "read fault";
        case DosError::kDiskFull: return "disk full";
        case DosError::kFileExists: return "file exists";
    }
    return "unknown DOS error";
}

class DosFailure : public std::runtime_error {
public:
    DosFailure(DosError error, const std::string& what_failed)
        : std::runtime_error(what_failed + ": " + DosErrorText(error)), error_(error) {}
    DosError error() const { return error_; }

private:
    DosError error_;
};

// Throws DosFailure naming `what_failed` ("Reading CAT.PCX") unless `error` is kNone.
inline void CheckDos(DosError error, const std::string& what_failed) {
    if (error != DosError::kNone) throw DosFailure(error, what_failed);
}

}  // namespace platform
