/// The demo chart, written and installed as an operator would, for the tests of route generation.
#pragma once

#include "chartengine/store/chart_library.h"
#include "demochart/demo_chart.h"
#include "demochart/demo_port.h"
#include "support/test_support.h"

namespace kestrova {

/// Installs it as "Demo" below the folder's Charts/; null when that fails.
inline ChartDatabasePtr InstallDemoDatabase(const TempFolder& home) {
    if (!WriteDemoChart(home.Path("enc"))) return nullptr;
    const ChartLibrary library(home.Path("Charts"));
    return library.Install("Demo", {home.Path("enc")}).Succeeded() ? library.Open("Demo") : nullptr;
}

/// Installs the demo chart once for all the tests of a suite.
class DemoChartTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        charts = std::make_unique<TempFolder>();
        demo = InstallDemoDatabase(*charts);
        ASSERT_TRUE(demo);
    }
    static void TearDownTestSuite() {
        demo.reset();
        charts.reset();
    }

    static inline std::unique_ptr<TempFolder> charts;
    static inline ChartDatabasePtr demo;
};

}  // namespace kestrova
