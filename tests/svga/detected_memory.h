#pragma once
// The video memory the driver finds on an adapter built with a given amount of it, for the
// chip families whose memory size registers follow the adapter's memory.

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "svga/svga_driver.h"
#include "tests/support/test_machine.h"

namespace svga_test {

struct MemoryCase {
    uint32_t vram_kb;      // VIZMOR_VRAM_KB
    uint16_t detected_kb;  // what the driver finds
};

inline void ExpectDetectedMemory(const std::string& adapter, std::initializer_list<MemoryCase> cases,
                                 const std::vector<std::string>& arguments = {}) {
    for (const MemoryCase& memory : cases) {
        test_support::TestMachine pc([&](machine::Settings& settings) {
            settings.adapter = adapter;
            settings.vram_kb = memory.vram_kb;
        });
        pc->arguments = arguments;
        DriverInit();
        EXPECT_EQ(GetVideoMemoryKb(), memory.detected_kb) << adapter << " with " << memory.vram_kb << " KB";
    }
}

}  // namespace svga_test
