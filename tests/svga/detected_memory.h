#pragma once
// The video memory the driver finds on an adapter built with a given amount of it, for the
// chip families whose memory size registers follow the adapter's memory.

#include <cstdint>
#include <string>

#include "svga/svga_driver.h"
#include "tests/support/test_machine.h"

namespace svga_test {

inline uint16_t DetectedMemoryKb(const std::string& adapter, uint32_t vram_kb) {
    test_support::TestMachine pc([&](machine::Settings& settings) {
        settings.adapter = adapter;
        settings.vram_kb = vram_kb;
    });
    DriverInit();
    return GetVideoMemoryKb();
}

}  // namespace svga_test
