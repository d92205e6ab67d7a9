/*
 * Wraps the extended-memory driver found through interrupt 2Fh. XmsInit detects the driver, stores
 * its far entry point and reserves a 16-byte move record. After that, each other call loads a
 * function number into AH and calls that entry through CallDriver, which records BL in
 * XmsLastError. A move is described by filling the move record and passing its address in DS:SI.
 * XmsInit must run, and XmsPresent must be true, before any other function is used.
 */
#include "xms/xms.h"

#include <array>
#include <utility>

#include "platform/dos.h"
#include "platform/interrupts.h"
#include "platform/registers.h"
#include "textui/text_mode.h"

bool XmsPresent = false;
uint8_t XmsLastError = 0;

namespace {

// Filled from ES:BX by XmsInit; until then it holds its default value.
platform::FarAddress DriverEntry;
// The move record lives in the data segment so that the driver can read it at DS:SI.
platform::FarAddress MoveRecord;

// One call of the driver: function in AH; answers AX = 1 on success, BL the error byte.
bool CallDriver(platform::Registers& registers) {
    platform::CallFar(DriverEntry, registers);
    // XmsLastError is overwritten on every call, successful ones included, so read it right after
    // the call that failed.
    XmsLastError = registers.bl();
    return registers.ax == 1;
}

void WriteMoveRecord(uint32_t length, uint16_t source_handle, uint32_t source_offset,
                     uint16_t destination_handle, uint32_t destination_offset) {
    std::array<uint8_t, 16> bytes{};
    // Stores little-endian, so put16(4, 0x1234) writes 0x34 at byte 4 and 0x12 at byte 5.
    auto put16 = [&](int at, uint16_t v) {
        bytes[at] = static_cast<uint8_t>(v);
        bytes[at + 1] = static_cast<uint8_t>(v >> 8);
    };
    auto put32 = [&](int at, uint32_t v) {
        put16(at, static_cast<uint16_t>(v));
        put16(at + 2, static_cast<uint16_t>(v >> 16));
    };
    // The fields sit at offsets 0, 4, 6, 10 and 12 and fill exactly the 16 bytes reserved in
    // XmsInit.
    put32(0, length);                // length in bytes, even
    put16(4, source_handle);         // source handle, 0 = conventional memory
    put32(6, source_offset);         // source offset
    put16(10, destination_handle);   // destination handle
    put32(12, destination_offset);   // destination offset
    platform::CopyToMemory(MoveRecord, bytes.data(), bytes.size());
}

constexpr std::pair<uint8_t, const char*> kErrorTexts[] = {
    {0x80, "Function not implemented"},
    {0x81, "VDISK device detected"},
    {0x82, "A20 Error occured"},
    {0x8E, "General driver error"},
    {0x8F, "Fatal driver error"},
    {0x90, "HMA does not exist"},
    {0x91, "HMA is already in use"},
    {0x92, "Size is smaller then /HMAMIN= parameter"},
    {0x93, "HMA not allocated"},
    {0x94, "A20 line still enabled"},
    {0xA0, "No more free extended memory"},
    {0xA1, "No more XMS handles"},
    {0xA2, "Invalid handle"},
    {0xA3, "Invalid source handle"},
    {0xA4, "Invalid source offset"},
    {0xA5, "Invalid destination handle"},
    {0xA6, "Invalid destination offset"},
    {0xA7, "Invalid length"},
    {0xA8, "Move resulted in overlap"},
    {0xA9, "Parity error"},
    {0xAA, "Block not locked"},
    {0xAB, "Block locked"},
    {0xAC, "Block lock count overflow"},
    {0xAD, "Lock failure"},
    {0xB0, "Smaller UMB available"},
    {0xB1, "No UMBs available"},
    {0xB2, "Invalid UMB segment number"},
};

}  // namespace

void XmsInit() {
    XmsPresent = false;
    platform::Registers registers;
    registers.ax = 0x4300;
    platform::Interrupt(0x2F, registers);
    // Only AL = 0x80 means a driver answered; otherwise XmsPresent stays false.
    if (registers.al() != 0x80) return;
    registers.ax = 0x4310;
    platform::Interrupt(0x2F, registers);
    DriverEntry = {registers.es, registers.bx};
    // If the record cannot be reserved, XmsPresent stays false even though a driver exists.
    if (!platform::StaticAllocate(16, MoveRecord)) return;
    XmsPresent = true;
    // Function 0 is called directly rather than through CallDriver, so XmsLastError keeps its
    // value and the answer is not kept.
    platform::Registers version;
    version.set_ah(0x00);
    platform::CallFar(DriverEntry, version);
}

uint16_t XmsLargestFreeKb() {
    platform::Registers registers;
    registers.set_ah(0x08);
    // The success flag is not checked, so the result is AX as the driver left it.
    CallDriver(registers);
    return registers.ax;
}

bool XmsAllocate(uint16_t size_kb, uint16_t& handle) {
    platform::Registers registers;
    registers.set_ah(0x09);
    registers.dx = size_kb;
    if (!CallDriver(registers)) return false;
    // The driver returns the new handle in DX.
    handle = registers.dx;
    return true;
}

bool XmsFree(uint16_t handle) {
    platform::Registers registers;
    registers.set_ah(0x0A);
    registers.dx = handle;
    return CallDriver(registers);
}

bool XmsMove(uint32_t length, uint16_t source_handle, uint32_t source_offset,
             uint16_t destination_handle, uint32_t destination_offset) {
    WriteMoveRecord(length, source_handle, source_offset, destination_handle, destination_offset);
    platform::Registers registers;
    registers.set_ah(0x0B);
    // All moves share this one record, which is filled just above, so the record and the call must
    // stay in this order.
    registers.ds = MoveRecord.segment;
    registers.si = MoveRecord.offset;
    return CallDriver(registers);
}

bool ToXms(uint16_t length, platform::FarAddress source, uint16_t handle, uint32_t offset) {
    // Handle 0 marks conventional memory, and the packed segment:offset address serves as the
    // offset.
    return XmsMove(length, 0, source.Packed(), handle, offset);
}

bool FromXms(uint16_t length, platform::FarAddress destination, uint16_t handle, uint32_t offset) {
    return XmsMove(length, handle, offset, 0, destination.Packed());
}

std::string XmsErrorText() {
    // Linear search; codes not in the table fall through to the generic text.
    for (const auto& [code, text] : kErrorTexts) {
        if (code == XmsLastError) return text;
    }
    return "Unknown XMS error";
}

void XmsFatal() {
    // Text mode is restored before writing so the message shows on the normal text screen.
    RestoreTextMode();
    platform::WriteStandardOutput(XmsErrorText() + "\n");
    platform::Terminate(1);
}
