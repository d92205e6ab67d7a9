#pragma once
// Whether the DAC is a HiColor DAC: one with a hidden command register behind its pixel-mask
// port 3C6h, reached after a read of 3C8h and four reads of 3C6h. Several chipset probes use
// it to tell whether the adapter shows 15- or 16-bit colour.

bool DetectHiColorDac();
