// The demo folder make_demo writes, as the scan lists it: every kind, with the sizes and
// depths the other programs' files say.

#include <gtest/gtest.h>

#include "catalogue/directory_scan.h"
#include "tests/catalogue/catalogue_fixture.h"

namespace {

using DemoFolderTest = catalogue_test::CatalogueTest;

// Runs the demo generator into the scratch folder and expects one entry per file it writes. The
// MORE directory comes first, then the files sorted by padded name.
TEST_F(DemoFolderTest, ListsEveryKindTheDemoHolds) {
    // The script gets "." as its target, so its files are written into the root of drive C.
    Run(std::string("'") + VIZMOR_SOURCE_DIR + "/tools/demo/make_demo.sh' .");
    ScanDirectory();
    // Kinds: 0 is a directory, 1 PCX, 2 ANSI, 3 GIF, 4 TIF, 5 BMP, 6 WPG, 7 LBM, 8 TGA and 9 EPS.
    // ANSI and EPS entries carry no size or depth.
    EXPECT_EQ(Listing(), (std::vector<std::string>{
                             "MORE           |0|0|0|0",
                             "BANNER  .ANS|2|0|0|0",
                             "BIG     .PCX|1|1024|768|24",
                             "BOXES   .ANS|2|0|0|0",
                             "SUNSET  .BMP|5|320|200|24",
                             "SUNSET  .EPS|9|0|0|0",
                             "SUNSET  .GIF|3|320|200|6",
                             "SUNSET  .LBM|7|320|200|24",
                             "SUNSET  .PCX|1|320|200|24",
                             "SUNSET  .TGA|8|320|200|24",
                             "SUNSET  .TIF|4|320|200|24",
                             "SUNSET  .WPG|6|320|200|8",
                             "SUNSET16.PCX|1|320|200|4",
                             "SUNSET8 .PCX|1|320|200|8",
                             "SUNSETBW.PCX|1|320|200|1",
                             "SUNSET~1.PCX|1|320|200|24",
                             "TILES   .PCX|1|200|120|8",
                             "VALLEY  .ANS|2|0|0|0",
                         }));
}

}  // namespace
