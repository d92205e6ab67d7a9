#include "ansi/ansi_viewer.h"

#include <algorithm>
#include <vector>

#include "ansi/ansi_delay.h"
#include "ansi/escape_sequence.h"
#include "ansi/sauce.h"
#include "pcx/dos_file.h"
#include "platform/failure.h"
#include "textui/failure_box.h"
#include "textui/key_codes.h"
#include "textui/raw_keyboard.h"
#include "textui/screen.h"

namespace {

constexpr uint32_t kBlockBytes = 1024;
constexpr std::size_t kLongestSequence = 255;
constexpr uint8_t kEscape = 27;

// The file read in blocks of 1024 bytes, up to where its art ends; every step from one byte
// to the next costs one delay loop.
class ArtReader {
public:
    ArtReader(const std::string& name, uint16_t delay) : name_(name), delay_(delay) {
        OpenOrThrow(file_, name);
        const uint32_t size = FileSizeOrThrow(file_, "Reading " + name);
        remaining_ = ArtLength(ReadTail(size), size);
        Fill();
    }

    bool HasByte() const { return position_ < count_; }
    uint8_t Byte() const { return block_[position_]; }

    void Advance() {
        ++position_;
        delay_.Run();
        if (position_ >= count_) Fill();
    }

private:
    std::vector<uint8_t> ReadTail(uint32_t size) {
        const uint32_t length = std::min(size, kLongestSauceTail);
        std::vector<uint8_t> tail(length);
        Seek(static_cast<int32_t>(size - length));
        ReadAllOrThrow(file_, tail.data(), length, "Reading " + name_);
        Seek(0);
        return tail;
    }

    void Seek(int32_t offset) {
        uint32_t position = 0;
        platform::CheckDos(platform::SeekFile(file_.Handle(), offset, platform::SeekOrigin::kStart, position),
                           "Reading " + name_);
    }

    void Fill() {
        if (remaining_ == 0) return;
        const uint32_t wanted = std::min(remaining_, kBlockBytes);
        ReadAllOrThrow(file_, block_, wanted, "Reading " + name_);
        remaining_ -= wanted;
        count_ = wanted;
        position_ = 0;
    }

    std::string name_;
    DosReadFile file_;
    AnsiDelayLoop delay_;
    uint8_t block_[kBlockBytes] = {};
    uint32_t count_ = 0;
    uint32_t position_ = 0;
    uint32_t remaining_ = 0;  // bytes of the art not yet read
};

// One character at the cursor: 13 and 10 move it, every other byte is shown.
void WriteCharacter(uint8_t character) {
    WriteAt(CursorColumn(), CursorRow(), std::string(1, static_cast<char>(character)));
}

uint8_t ShowArt(const std::string& name, uint16_t delay) {
    ArtReader art(name, delay);
    uint8_t key = 0;
    while (key != kKeyEsc && art.HasByte()) {
        // The keyboard is looked at after each step that shows something. A step that only
        // changes the colours leaves it to the next, so that nothing but waiting never lies
        // between two looks while the display works (a key script presses keys then).
        bool shown = true;
        if (art.Byte() != kEscape) {
            WriteCharacter(art.Byte());
            art.Advance();
        } else {
            art.Advance();
            if (!art.HasByte()) break;
            if (art.Byte() != '[') {
                WriteCharacter(art.Byte());  // the escape itself is dropped
                art.Advance();
            } else {
                art.Advance();
                std::string sequence;
                bool ended = false;
                while (!ended && art.HasByte()) {
                    const char character = static_cast<char>(art.Byte());
                    if (sequence.size() < kLongestSequence) sequence += character;
                    ended = EndsEscapeSequence(character);
                    art.Advance();
                }
                if (!ended) break;  // the file ends inside the sequence: it is not applied
                ApplyEscapeSequence(sequence);
                shown = !ChangesOnlyState(sequence);
            }
        }
        if (shown && KeyWaiting()) key = ReadRawKey();
    }
    return key;
}

}  // namespace

void ShowAnsiFile(const std::string& name, uint8_t& key, uint16_t delay) {
    key = 0;
    ClearWindow();
    if (!RunJob([&] { key = ShowArt(name, delay); })) key = kKeyEsc;
}
