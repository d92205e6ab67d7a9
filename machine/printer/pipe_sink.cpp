#include "machine/printer/pipe_sink.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "machine/printer/printer_status.h"

extern char** environ;

namespace machine::printer {

namespace {

constexpr std::size_t kBlockBytes = 4096;
// How long a command that has all its bytes may take to finish before it is stopped.
constexpr int kFinishMs = 10000;

// Waits up to `timeout_ms` for `pid` to end; answers whether it did (and was reaped).
bool WaitForChild(pid_t pid, int timeout_ms) {
    const int process = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    if (process >= 0) {
        pollfd watch{process, POLLIN, 0};
        while (poll(&watch, 1, timeout_ms) < 0 && errno == EINTR) {
        }
        close(process);
    }
    int status = 0;
    return waitpid(pid, &status, process >= 0 ? WNOHANG : 0) == pid;
}

class PipeSink : public PrinterSink {
public:
    PipeSink(pid_t child, int descriptor, uint32_t timeout_ms)
        : child_(child), descriptor_(descriptor), timeout_ms_(static_cast<int>(timeout_ms)) {
        pending_.reserve(kBlockBytes);
    }
    ~PipeSink() override { Finish(); }
    PipeSink(const PipeSink&) = delete;
    PipeSink& operator=(const PipeSink&) = delete;

    uint8_t Write(uint8_t byte) override {
        pending_.push_back(byte);
        if (pending_.size() < kBlockBytes) return kReady;
        const uint8_t status = Flush();
        if (status != kReady) gave_up_ = true;
        return status;
    }

    void EndJob() override {
        if (!gave_up_) Flush();
        Finish();
    }

private:
    uint8_t Flush() {
        std::size_t done = 0;
        while (done < pending_.size()) {
            const ssize_t written = write(descriptor_, pending_.data() + done, pending_.size() - done);
            if (written > 0) {
                done += static_cast<std::size_t>(written);
                continue;
            }
            if (written < 0 && errno == EINTR) continue;
            if (written < 0 && errno == EAGAIN) {
                // The command is not reading: wait for room, but not for ever.
                pollfd room{descriptor_, POLLOUT, 0};
                const int ready = poll(&room, 1, timeout_ms_);
                if (ready == 0) {
                    pending_.clear();
                    return kTimeOut;
                }
                if (ready > 0 && (room.revents & POLLOUT) != 0) continue;
                if (ready < 0 && errno == EINTR) continue;
            }
            pending_.clear();  // EPIPE: the command has ended
            return kIoError;
        }
        pending_.clear();
        return kReady;
    }

    // Closes the pipe, so the command sees the end of its input, and waits for it; a
    // command that stopped reading, or that does not finish, is stopped.
    void Finish() {
        if (descriptor_ < 0) return;
        close(descriptor_);
        descriptor_ = -1;
        if (gave_up_ || !WaitForChild(child_, kFinishMs)) {
            kill(child_, SIGTERM);
            if (!WaitForChild(child_, kFinishMs)) {
                kill(child_, SIGKILL);
                waitpid(child_, nullptr, 0);
            }
        }
    }

    pid_t child_;
    int descriptor_;
    int timeout_ms_;
    bool gave_up_ = false;
    std::vector<uint8_t> pending_;
};

}  // namespace

std::unique_ptr<PrinterSink> OpenPipeSink(const std::string& command, uint32_t timeout_ms) {
    // A command that has ended must show as an error on the write, not end this process.
    signal(SIGPIPE, SIG_IGN);
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return nullptr;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);  // the command gets the usual SIGPIPE back
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    const char* arguments[] = {"sh", "-c", command.c_str(), nullptr};
    pid_t child = 0;
    const int failed = posix_spawn(&child, "/bin/sh", &actions, &attributes, const_cast<char**>(arguments), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    close(ends[0]);
    if (failed != 0) {
        close(ends[1]);
        return nullptr;
    }
    fcntl(ends[1], F_SETFL, fcntl(ends[1], F_GETFL) | O_NONBLOCK);
    return std::make_unique<PipeSink>(child, ends[1], timeout_ms);
}

}  // namespace machine::printer
