#include <QTableWidget>

#include "demochart/demo_coast.h"
#include "helmdeck_fixture.h"

namespace kestrova {
namespace {

/// The whole program on a new console with the demo chart and its notices, the main view over the harbour where
/// the wreck and the moved buoy overlap.
class NoticesOnTheChart : public HelmdeckTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(MakeDemoConsole());
        ASSERT_TRUE(Start());
        MapView& view = Built().chart.system.main_view;
        view.SetSize({1200, 800});
        {
            const MapView::Batch batch(view);
            view.SetCentre(ToGeoPoint(Spot{0.2, 3.2}));
            view.SetScale(15'000);
        }
        ASSERT_TRUE(WaitUntil([&view] { return !view.IsDrawing() && view.ShownViewport().scale == 15'000; }));
        Shared().interaction.query_mode = true;
    }

    ClickResult Click(Spot spot) {
        const MapView& view = Built().chart.system.main_view;
        const GeoPoint position = ToGeoPoint(spot);
        const Projection projection(view.ShownViewport());
        return Built().chart.tools.Click({{projection.ToWholePixel(position), position, projection}});
    }
    QStringList ListedNames() {
        const auto* grid = Built().notices.window.findChild<QTableWidget*>();
        QStringList names;
        for (int row = 0; grid && row < grid->rowCount(); ++row) {
            if (const QTableWidgetItem* item = grid->item(row, 0)) names << item->text();
        }
        return names;
    }
};

TEST_F(NoticesOnTheChart, AQueryClickListsTheNoticesUnderThePointerAndAnyOtherGoesToTheChartObjects) {
    const TKetrellAIOInspector& window = Built().notices.window;
    // Both notices lie here, and both are listed.
    EXPECT_EQ(Click({0.8, 3.3}), ClickResult::kTaken);
    EXPECT_FALSE(window.isHidden());
    const QStringList both = ListedNames();
    ASSERT_EQ(both.size(), 2) << both.join(" | ").toStdString();
    EXPECT_TRUE(both.filter("102(P)/26").size() == 1 && both.filter("103(EP)/26").size() == 1);
    ASSERT_TRUE(Built().chart.system.notices.SelectedFeature());

    // In the buoy alone, the buoy alone, though the wreck is on the screen too.
    EXPECT_EQ(Click({1.5, 4.0}), ClickResult::kTaken);
    ASSERT_EQ(ListedNames().size(), 1);
    EXPECT_TRUE(ListedNames()[0].contains("103(EP)/26"));

    // A click that meets no notice goes on to the chart objects, which hide the notices.
    EXPECT_EQ(Click({-1, 4}), ClickResult::kTaken);
    EXPECT_TRUE(window.isHidden());
}

}  // namespace
}  // namespace kestrova
