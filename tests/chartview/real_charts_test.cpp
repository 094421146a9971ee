#include "chart_fixture.h"
#include "chartview/object_search.h"

namespace kestrova {
namespace {

class RealHarbourTest : public ChartViewTest {
protected:
    void SetUp() override {
        SKIP_WITHOUT_TEST_DATA();
        ASSERT_EQ(manager_.CheckChartInstallation(), ChartInstallation::kReady);
        ASSERT_TRUE(manager_.RemoveBase("Coast") && manager_.AddBase("ENC"));
        // In a process of its own: the thread sanitizer cannot follow an installer's threads that start programs.
        const QString install = QString("KESTROVA_HOME='%1' '%2' install ENC '%3' >/dev/null")
                                    .arg(folder_.Path(), ProgramPath("charttool"), TestDataPath("enc/boston"));
        std::ignore = std::system(qPrintable(install));
        ASSERT_TRUE(manager_.ReloadDatabase("ENC"));
        ASSERT_EQ(manager_.FindDatabase("ENC")->Cells().size(), 4U);
        view_.SetViewState({.scale = 12'000, .centre = ToGeoPoint(LatLon{42.337, -70.99}), .rotation = 30});
    }
};

TEST_F(RealHarbourTest, EverythingMayChangeWhileThreeViewsDraw) {
    ChangeEverythingWhileThreeViewsDraw([this] { return manager_.Library().Open("ENC"); });
}

TEST_F(RealHarbourTest, ItIsShownSearchedAndDescribed) {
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
