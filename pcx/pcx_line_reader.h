#pragma once
// The protocol by which every reader of scan lines reads the current picture: the file is
// read in blocks of RingHalfSize bytes into the two halves of the ring in turn, and each line
// is decoded out of the ring into DecodedLine. Call IsPcxFile and ReadPcxHeader first.
//
//   PcxLineReader reader;
//   reader.Open(name);                     // header bytes re-read into PcxHeader
//   for (row...) { reader.ReadLine(); use DecodedLine; }
//
// The file is closed by Close or when the reader goes away. I/O errors throw
// platform::DosFailure. Bytes past the end of a truncated file decode as zeros.

#include <cstdint>
#include <string>

#include "pcx/dos_file.h"

class PcxLineReader {
public:
    PcxLineReader() = default;
    PcxLineReader(const PcxLineReader&) = delete;
    PcxLineReader& operator=(const PcxLineReader&) = delete;

    // Opens the file, reads its 128 header bytes again into PcxHeader and fills both halves.
    void Open(const std::string& name);
    // Decodes the next line of the current ImageKind into DecodedLine and refills the half
    // that decoding has left.
    void ReadLine();
    void Close() { file_.Close(); }

    int32_t remaining() const { return remaining_; }  // file bytes not yet in the ring
    uint8_t which() const { return which_; }         // the half decoding reads
    uint16_t pos() const { return pos_; }            // the next unread byte of that half

private:
    void LoadHalf(uint8_t half);

    DosReadFile file_;
    std::string name_;
    int32_t remaining_ = 0;
    uint8_t which_ = 0;
    uint16_t pos_ = 0;
};
