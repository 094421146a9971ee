/*
 * Runs the new-console script on a freshly written demo chart and inspects the folder it leaves.
 * The notices must be installed there beside the chart, while the chart stays the default and is
 * the only one of the two selected in the settings file.
 */
#include <gmock/gmock.h>

#include "aio/aio_workspace.h"
#include "demochart/demo_chart.h"
#include "noticeset/notice_set.h"
#include "support/spawned_program.h"
#include "support/test_support.h"

namespace kestrova {
namespace {

TEST(DemoNoticesTest, ANewConsoleOnTheDemoChartHasItsNoticesButOnlyTheChartSelected) {
    const TempFolder home;
    ASSERT_TRUE(WriteDemoChart(home.Path("demo")));
    // The script is told through KESTROVA_BIN where the built programs are, and must exit with 0.
    ASSERT_EQ(RunProgram(SourcePath("scripts/new-console"), {home.Path("console"), home.Path("demo")},
                         {"KESTROVA_BIN=" + ProgramPath("")}),
              0);

    const ChartLibrary library(home.Path("console/Charts"));
    EXPECT_EQ(library.DefaultName(), "ENC");
    ASSERT_TRUE(library.Has(kAioDatabase));
    const ChartDatabasePtr notices = library.Open(kAioDatabase);
    ASSERT_EQ(notices->Cells().size(), 1U);
    EXPECT_EQ(notices->Cells()[0].name, kNoticeCell);
    EXPECT_EQ(notices->OpenCell(0)->FileNames().size(), 8);
    // The section is matched with its CR LF line ends.
    EXPECT_THAT(home.Read("console/Kestrova.ini").toStdString(),
                testing::AllOf(testing::HasSubstr("[SelectedChartDBs]\r\nENC=1\r\n"),
                               testing::Not(testing::HasSubstr("AIO="))));
}

}  // namespace
}  // namespace kestrova
