#pragma once
// What the monitor shows, read back from video memory and the registers alone.

#include "machine/vga/adapter.h"
#include "machine/vga/private/state.h"

namespace machine::vga {

TextSnapshot SnapshotTextOf(const State& state);
Frame RenderFrameOf(const State& state);

}  // namespace machine::vga
