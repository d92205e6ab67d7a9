#pragma once
// The register groups of the adapter, one handler per port, and the dispatch that the bus
// reaches. Each handler names its port so it can be checked against a register reference.

#include <cstdint>

#include "machine/vga/private/state.h"

namespace machine::vga {

// Sets which registers of each group exist and gives them their power-on values.
void ResetRegisters(State& state);

// Dispatch of ports 3B0h-3DFh (and the family's own) to the handlers below and the family.
bool AdapterHandlesPort(const State& state, uint16_t port);
uint8_t ReadAdapterPort(State& state, uint16_t port);
void WriteAdapterPort(State& state, uint16_t port, uint8_t value);

// Sequencer (3C4h index, 3C5h data).
uint8_t ReadSequencerData3C5(State& state);
void WriteSequencerData3C5(State& state, uint8_t value);

// CRT controller (3D4h/3D5h in colour, 3B4h/3B5h in monochrome addressing).
uint8_t ReadCrtcData3D5(State& state);
void WriteCrtcData3D5(State& state, uint8_t value);

// Graphics controller (3CEh index, 3CFh data).
uint8_t ReadGraphicsData3CF(State& state);
void WriteGraphicsData3CF(State& state, uint8_t value);

// Attribute controller (3C0h index and data through a flip-flop, 3C1h read).
uint8_t ReadAttributeIndex3C0(State& state);
void WriteAttribute3C0(State& state, uint8_t value);
uint8_t ReadAttributeData3C1(State& state);
uint8_t ReadInputStatus3DA(State& state);  // also resets the flip-flop

// DAC (3C6h pixel mask and hidden command register, 3C7h read index and state, 3C8h write
// index, 3C9h data).
uint8_t ReadPixelMask3C6(State& state);
void WritePixelMask3C6(State& state, uint8_t value);
uint8_t ReadDacState3C7(State& state);
void WriteDacReadIndex3C7(State& state, uint8_t value);
uint8_t ReadDacWriteIndex3C8(State& state);
void WriteDacWriteIndex3C8(State& state, uint8_t value);
uint8_t ReadDacData3C9(State& state);
void WriteDacData3C9(State& state, uint8_t value);

}  // namespace machine::vga
