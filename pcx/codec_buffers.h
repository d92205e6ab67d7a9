#pragma once
// The memory the PCX codec shares with every reader and writer of pictures. The ring of file
// data, the output gathering block and the encoded line live on the program heap (allocated
// once at start-up, so the heap figures are real and XMS moves can reach them); the four line
// buffers are the module's own.

#include <array>
#include <cstdint>

#include "platform/memory.h"

// The widest picture accepted.
inline constexpr uint16_t MaxPcxWidth = 3801;
// One half of the ring of file data; the file is read in blocks of this size.
inline constexpr uint16_t RingHalfSize = 45001;
inline constexpr uint16_t OutputBufferSize = 45001;
inline constexpr uint16_t EncodedLineSize = 15204;
// A line buffer holds three planes of the widest line, or a gray line of that width
// enlarged three times.
inline constexpr uint16_t LineCapacity = 3 * MaxPcxWidth + 1;
// A run that crosses the end of a line is completed into the bytes after it: at most 62.
inline constexpr uint16_t MaxRunOvershoot = 62;

// A block of conventional memory: its real-mode address (for XMS moves) and the bytes.
struct CodecBlock {
    platform::FarAddress address;
    uint8_t* bytes = nullptr;
};

extern CodecBlock RingBuffer[2];
extern CodecBlock OutputBuffer;
extern CodecBlock EncodedLine;

// DecodedLine has room for the overshoot of a run past the end of the widest line.
extern std::array<uint8_t, LineCapacity + MaxRunOvershoot> DecodedLine;
extern std::array<uint8_t, LineCapacity> WorkLine;
extern std::array<uint8_t, LineCapacity> AuxLine;
extern std::array<uint8_t, LineCapacity> GrayLine;

// Allocates the two ring halves, OutputBuffer and EncodedLine from the program heap, in this
// order. Answers false (and allocates nothing further) when the heap is too small.
[[nodiscard]] bool AllocateCodecBuffers();
