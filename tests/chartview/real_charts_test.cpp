#include "chart_fixture.h"
#include "chartview/object_search.h"

namespace kestrova {
namespace {

TEST_F(ChartViewTest, ARealHarbourIsShownSearchedAndDescribed) {
    SKIP_WITHOUT_TEST_DATA();
    ASSERT_EQ(manager_.CheckChartInstallation(), ChartInstallation::kReady);
    ASSERT_TRUE(manager_.AddBase("ENC"));
    ASSERT_TRUE(manager_.Library().Install("ENC", {TestDataPath("enc/boston")}).Succeeded());
    ASSERT_TRUE(manager_.ReloadDatabase("ENC"));
    view_.SetViewState({.scale = 12'000, .centre = ToGeoPoint(LatLon{42.337, -70.99}), .rotation = 30});
    Picture();

    const auto legend = view_.UpdateChartLegend();
    const auto current = std::ranges::find(legend, true, &TMapLegendData::current);
    ASSERT_NE(current, legend.end());
    EXPECT_EQ(current->data_set, "US5BOSCD.000");
    EXPECT_EQ(std::tuple(current->edition, current->update, current->scale), std::tuple(4, 5, 12'000u));
    EXPECT_THAT(current->quality.toStdString(), testing::StartsWith("Map centered in zone of confidence"));

    const ChartLights lights = view_.GetLights(2);
    const auto green = std::ranges::find(lights.lights, LightColour::kGreen, &LightRecord::colour);
    ASSERT_NE(green, lights.lights.end());
    view_.SetCentre(green->position);
    Picture();
    QStringList facts;
    for (const ChartObject& object : view_.GetObjectsAtPoint(green->position, 10)) {
        const ObjectDescription description = Describe(object);
        for (const AttributeDescription& attribute : description.attributes)
            facts << description.class_name + "; " + attribute.name + ": " + attribute.value;
    }
    EXPECT_TRUE(facts.contains("Buoy, lateral; Colour: green"));
}

}  // namespace
}  // namespace kestrova
