/*
 * PageSink holds the job's bytes until it sees an ESC with two more bytes after it. It then picks
 * ESC/P or PCL from those bytes, creates that interpreter and replays the held bytes into it;
 * later bytes go straight through. Each page the interpreter ejects comes back through a PageOut
 * that writes it as a PNG under the next free number. After one failed PNG write, every later
 * Write answers kIoError.
 */
#include "machine/printer/page_sink.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "machine/printer/escp_interpreter.h"
#include "machine/printer/page_png.h"
#include "machine/printer/pcl_interpreter.h"
#include "machine/printer/printer_status.h"

namespace machine::printer {

namespace {

constexpr uint8_t kEscape = 0x1B;

enum class Language { kUnknown, kEscp, kPcl };

// What the escape sequence starting `first`, `second` tells: PCL's parameterised sequences
// have a lower-case group letter after ESC * or ESC &, ESC/P's ESC * has a small binary mode.
Language LanguageOf(uint8_t first, uint8_t second) {
    // ESC E is PCL's reset; '&', '(', ')' and '%' open PCL sequences.
    if (first == 'E' || first == '&' || first == '(' || first == ')' || first == '%') return Language::kPcl;
    // A PCL group letter such as 'r' or 't' is 0x60 or above; ESC/P's mode byte 0 to 7 is below.
    if (first == '*') return second >= 0x60 ? Language::kPcl : Language::kEscp;
    return Language::kEscp;
}

class PageSink : public PrinterSink {
public:
    PageSink(std::filesystem::path folder, std::string port_name)
        : folder_(std::move(folder)), port_name_(std::move(port_name)) {}

    uint8_t Write(uint8_t byte) override {
        if (language_ != nullptr) {
            language_->Take(byte);
        } else {
            unread_.push_back(byte);
            Recognise();
        }
        return write_failed_ ? kIoError : kReady;
    }

    void EndJob() override {
        // A job with no escape sequence is run as ESC/P; an empty job creates no interpreter.
        if (language_ == nullptr && !unread_.empty()) Start(Language::kEscp);
        if (language_ != nullptr) language_->EndJob();
    }

private:
    // Waits for the first escape sequence with two bytes after ESC.
    void Recognise() {
        // Needs two bytes after the ESC; the held bytes are scanned again from the start each time
        // a byte arrives.
        for (std::size_t at = 0; at + 2 < unread_.size(); ++at) {
            if (unread_[at] == kEscape) {
                Start(LanguageOf(unread_[at + 1], unread_[at + 2]));
                return;
            }
        }
    }

    void Start(Language language) {
        // The interpreter is owned by this sink, so the captured this outlives every call.
        PageOut out = [this](const PrinterPage& page) { WritePage(page); };
        if (language == Language::kPcl) {
            language_ = std::make_unique<PclInterpreter>(out);
        } else {
            language_ = std::make_unique<EscpInterpreter>(out);
        }
        // Replayed in order, so text before the first escape moves the head as it would have.
        for (const uint8_t byte : unread_) language_->Take(byte);
        unread_.clear();
    }

    void WritePage(const PrinterPage& page) {
        // The next number no page in the folder has yet.
        for (;;) {
            char name[64];
            // Numbers start at 1 and skip files already there: if lpt1-page-0001.png and
            // lpt1-page-0002.png exist, the first page becomes 0003.
            std::snprintf(name, sizeof name, "%s-page-%04u.png", port_name_.c_str(), ++page_number_);
            const std::filesystem::path path = folder_ / name;
            std::error_code error;
            if (std::filesystem::exists(path, error)) continue;
            if (!WritePagePng(path.string(), page)) write_failed_ = true;
            return;
        }
    }

    std::filesystem::path folder_;
    std::string port_name_;
    std::vector<uint8_t> unread_;  // bytes before the language is known
    std::unique_ptr<PrinterLanguage> language_;
    // Kept across the pages of one job, so that the search goes on from the last number used.
    unsigned page_number_ = 0;
    bool write_failed_ = false;
};

}  // namespace

std::unique_ptr<PrinterSink> OpenPageSink(const std::string& folder, const std::string& port_name) {
    std::error_code error;
    // Both a folder and write permission on it are required.
    if (!std::filesystem::is_directory(folder, error) || access(folder.c_str(), W_OK) != 0) return nullptr;
    return std::make_unique<PageSink>(folder, port_name);
}

}  // namespace machine::printer
