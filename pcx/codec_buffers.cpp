/*
 * Defines the codec's shared buffers: three heap blocks, each kept with both its real-mode address
 * and a host pointer, and four fixed line arrays.
 */
#include "pcx/codec_buffers.h"

#include <algorithm>


CodecBlock RingBuffer[2];
CodecBlock OutputBuffer;
CodecBlock EncodedLine;

std::array<uint8_t, LineCapacity + MaxRunOvershoot> DecodedLine{};
std::array<uint8_t, LineCapacity> WorkLine{};
std::array<uint8_t, LineCapacity> AuxLine{};
std::array<uint8_t, LineCapacity> GrayLine{};

namespace {

// Fails when the heap has no room or the address has no host pointer; `block` is written only on
// success.
bool AllocateBlock(uint32_t bytes, CodecBlock& block) {
    platform::FarAddress address;
    if (!platform::HeapAllocate(bytes, address)) return false;
    uint8_t* host = platform::ConventionalPointer(address, bytes);
    if (host == nullptr) return false;
    block = {address, host};
    return true;
}

}  // namespace

bool AllocateCodecBuffers() {
    return AllocateBlock(RingHalfSize, RingBuffer[0]) && AllocateBlock(RingHalfSize, RingBuffer[1]) &&
           AllocateBlock(OutputBufferSize, OutputBuffer) && AllocateBlock(EncodedLineSize, EncodedLine);
}
