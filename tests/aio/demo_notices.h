/// The demo chart with the demo notices over it, as the notice tests and the notices window's tests see them.
#pragma once

#include <gtest/gtest.h>

#include "aio/aio_workspace.h"
#include "chartview/map_manager.h"
#include "demochart/demo_chart.h"
#include "demochart/demo_coast.h"
#include "noticeset/notice_set.h"
#include "support/test_support.h"

namespace kestrova {

/// The demo chart as "ENC" and the demo notices as the overlay, in the folder's Charts.
inline void InstallDemoChartAndNotices(const TempFolder& home) {
    ASSERT_TRUE(WriteDemoChart(home.Path("demo")));
    ASSERT_TRUE(WriteNoticeSet(home.Path("medium")));
    const ChartLibrary library(home.Path("Charts"));
    ASSERT_TRUE(library.Install("ENC", {home.Path("demo")}).Succeeded());
    ASSERT_TRUE(library.Install(kAioDatabase, {home.Path("medium")}).Succeeded());
}

/// A main view of the demo at the approach scale, where every demo notice lies in the window.
inline void ShowApproach(MapManager& manager, MapView& view) {
    manager.AddBase("ENC");
    view.SetSize({1600, 1000});
    manager.AddView(view, {.position = {.scale = 60'000, .centre = ToGeoPoint(Spot{0.5, -3})}});
}

}  // namespace kestrova
