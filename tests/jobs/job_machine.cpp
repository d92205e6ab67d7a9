/*
 * Builds a test machine with the given host folder as drive C. The caller's `adjust` runs after
 * that, so it may still change the drives. The constructor then starts the screen, XMS, codec
 * tables and buffers and the window table, and resets GlobalSettings with gamma, contrast and EPS
 * size at 100.
 */
#include "tests/jobs/job_machine.h"

#include <gtest/gtest.h>

#include "pcx/codec_buffers.h"
#include "pcx/codec_tables.h"
#include "textui/global_settings.h"
#include "textui/text_mode.h"
#include "textui/window_table.h"
#include "xms/xms.h"

namespace job_test {

JobMachine::JobMachine(const std::filesystem::path& folder,
                           const std::function<void(machine::Settings&)>& adjust)
    : pc_([&](machine::Settings& settings) {
          settings.drives = {{'C', folder.string()}};
          if (adjust) adjust(settings);
      }) {
    InitScreen();
    XmsInit();
    InitCodecTables();
    EXPECT_TRUE(AllocateCodecBuffers());
    BuildWindowTable();
    GlobalSettings = {};
    GlobalSettings.Gamma = 100;
    GlobalSettings.Contrast = 100;
    GlobalSettings.EpsSize = 100;
}

}  // namespace job_test
