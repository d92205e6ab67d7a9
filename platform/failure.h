#pragma once
// The program's one way to fail. Quick tests answer false and DOS calls answer a DosError;
// whatever ends a job early (a read or write that fails, a picture that cannot be handled)
// throws Failure, whose text names the file and the cause in plain words. The job's owners
// (files, stores, windows, partial output) release what they hold as it unwinds, and the job
// that started the work shows the text in the failure box (RunJob) and the browser goes on.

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

class Failure : public std::runtime_error {
public:
    explicit Failure(const std::string& text) : std::runtime_error(text) {}
};

// A failed DOS call: "Reading CAT.PCX: read fault".
class DosFailure : public Failure {
public:
    DosFailure(DosError error, const std::string& what_failed)
        : Failure(what_failed + ": " + DosErrorText(error)), error_(error) {}
    DosError error() const { return error_; }

private:
    DosError error_;
};

// Throws DosFailure naming `what_failed` ("Reading CAT.PCX") unless `error` is kNone.
inline void CheckDos(DosError error, const std::string& what_failed) {
    if (error != DosError::kNone) throw DosFailure(error, what_failed);
}

}  // namespace platform
