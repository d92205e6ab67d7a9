#pragma once
// The processor generation for the system information: 1 for an 8086 or 8088, 2 for an
// 80286, 3 for an 80386, 4 for an 80486, and from there the family the processor reports
// (5 Pentium, 6, ...), an index into CpuNames.

#include <cstdint>

uint16_t DetectCpu();
