/*
 * Appends printer bytes to a host file. The FileSink gathers them into 4096-byte blocks: Write
 * reports a failed write only at the byte that completes a block, and EndJob writes whatever
 * remains. OpenFileSink opens the file for appending and creates it if needed. The sink owns the
 * descriptor and closes it when destroyed.
 */
#include "machine/printer/file_sink.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "machine/printer/printer_status.h"

namespace machine::printer {

namespace {

// Bytes are gathered and written in blocks; a failing write shows at the byte that filled
// the block.
constexpr std::size_t kBlockBytes = 4096;

class FileSink : public PrinterSink {
public:
    explicit FileSink(int descriptor) : descriptor_(descriptor) { pending_.reserve(kBlockBytes); }
    ~FileSink() override { close(descriptor_); }
    FileSink(const FileSink&) = delete;
    FileSink& operator=(const FileSink&) = delete;

    uint8_t Write(uint8_t byte) override {
        pending_.push_back(byte);
        if (pending_.size() < kBlockBytes) return kReady;
        // The byte that fills the block answers kIoError if the block cannot be written.
        return Flush() ? kReady : kIoError;
    }

    // The result for the last partial block is not reported.
    void EndJob() override { Flush(); }

private:
    bool Flush() {
        std::size_t done = 0;
        while (done < pending_.size()) {
            const ssize_t written = write(descriptor_, pending_.data() + done, pending_.size() - done);
            // An interrupted write is retried from the same offset.
            if (written < 0 && errno == EINTR) continue;
            // An error or a zero-byte write drops the whole block, so that the next block starts
            // empty.
            if (written <= 0) {
                pending_.clear();
                return false;
            }
            done += static_cast<std::size_t>(written);
        }
        pending_.clear();
        return true;
    }

    int descriptor_;
    std::vector<uint8_t> pending_;
};

}  // namespace

std::unique_ptr<PrinterSink> OpenFileSink(const std::string& path) {
    // O_APPEND keeps the bytes of earlier jobs; the 0666 mode is reduced by the umask.
    const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (descriptor < 0) return nullptr;
    return std::make_unique<FileSink>(descriptor);
}

}  // namespace machine::printer
