#include "pcx/pcx_line_reader.h"

#include <algorithm>
#include <cstring>

#include "pcx/codec_buffers.h"
#include "pcx/line_decoder.h"
#include "pcx/pcx_header.h"
#include "platform/failure.h"

void PcxLineReader::Open(const std::string& name) {
    name_ = name;
    OpenOrThrow(file_, name);
    const std::string what = "Reading " + name;
    remaining_ = static_cast<int32_t>(FileSizeOrThrow(file_, what) - PcxHeaderSize);
    ReadAllOrThrow(file_, &PcxHeader, PcxHeaderSize, what);
    which_ = 0;
    pos_ = 0;
    LoadHalf(0);
    LoadHalf(1);
}

// Loads the next block of the file into `half`. A half the file no longer reaches is cleared,
// so that a truncated file decodes as zeros rather than as bytes of an earlier block.
void PcxLineReader::LoadHalf(uint8_t half) {
    uint8_t* bytes = RingBuffer[half].bytes;
    uint32_t loaded = 0;
    if (remaining_ > 0) {
        const uint32_t wanted = std::min<uint32_t>(RingHalfSize, static_cast<uint32_t>(remaining_));
        loaded = ReadOrThrow(file_, bytes, wanted, "Reading " + name_);
    }
    std::memset(bytes + loaded, 0, RingHalfSize - loaded);
    remaining_ -= RingHalfSize;
}

void PcxLineReader::ReadLine() {
    const uint16_t before = pos_;
    const uint16_t bytes_per_line = PcxHeader.BytesPerLine;
    switch (ImageKind) {
        case kMonoKind: DecodeMonoLine(which_, pos_, bytes_per_line, PictureWidth); break;
        case kPlanarKind: DecodePlanarLine(which_, pos_, bytes_per_line, PictureWidth); break;
        case kIndexedKind: DecodeIndexedLine(which_, pos_, bytes_per_line); break;
        case kRgbKind: DecodeRgbLine(which_, pos_, bytes_per_line); break;
        default: throw platform::Failure("no readable picture: ReadPcxHeader refused it or was not called");
    }
    if (pos_ < before || pos_ >= RingHalfSize) {
        LoadHalf(which_);
        which_ ^= 1;
    }
}
