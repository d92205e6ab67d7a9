#pragma once
// The three colour jobs of the transformation menu, each converting one PCX file `name` (a
// catalogue name) into a new PCX file in the current directory; Esc sets `cancelled`.

#include <cstdint>
#include <string>

// 64 gray levels, into "#NAME": reads Gamma, Contrast and InvertOutput.
void ConvertToGray(const std::string& name, bool& cancelled);
// Black and white by error diffusion, into "$NAME": reads DitherType and ExpandFactor too.
void DitherToMono(const std::string& name, bool& cancelled);
// 16 (bits 4) or 256 (bits 8) colours, into "!NAME"; method 1 remaps, 2 spreads the error by
// Floyd-Steinberg, 3 by Burkes.
void ReduceColors(const std::string& name, bool& cancelled, uint8_t bits, uint8_t method);
