#pragma once
// A headless machine ready for the per-file jobs (conversions, colour jobs): drive C (current,
// at its root) is a host folder, the text screen, window table, codec buffers and tables and
// the XMS driver are started, and the tone settings are unchanged (100 %).

#include <filesystem>
#include <functional>

#include "tests/support/test_machine.h"

namespace job_test {

class JobMachine {
public:
    // `adjust` changes the machine's settings before it starts (keys, XMS, disk space).
    explicit JobMachine(const std::filesystem::path& folder,
                          const std::function<void(machine::Settings&)>& adjust = nullptr);

    test_support::TestMachine& pc() { return pc_; }

private:
    test_support::TestMachine pc_;
};

}  // namespace job_test
