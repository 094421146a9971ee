#include "platform/text.h"
#include "system/voyage/voyage.h"

namespace kestrova {
namespace {

constexpr int kTtm = 9;
constexpr int kSecondNetworkLine = 14;  // of the ports
constexpr double kTargetMiles = 0.5;
constexpr double kTargetBearing = 180;  // astern of her, in open water
/// Half the side of the square around the target in which its symbol is looked for, in pixels.
constexpr int kSymbolReach = 14;
/// A pixel that differs by more than this in one of its colours is part of something drawn over the water.
constexpr int kInked = 60;
/// Of the pixels in that square: a radar target's ring, and no more than a stray pixel where there is none.
constexpr int kRingPixels = 20;
constexpr int kStrayPixels = 4;

int InkedPixels(const QImage& picture, const QImage& water, const QRect& part) {
    int inked = 0;
    for (int y = part.top(); y <= part.bottom(); ++y) {
        for (int x = part.left(); x <= part.right(); ++x) {
            const QColor a = picture.pixelColor(x, y);
            const QColor b = water.pixelColor(x, y);
            const int most =
                std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
            if (most > kInked) ++inked;
        }
    }
    return inked;
}

/// The radar sends its tracked targets to a network line of their own. She lies stopped, so that none of them is
/// dangerous: a new console shows them once the officer puts ARPA 1 down, which it starts with up, and hides them
/// again when it goes up.
TEST_F(Voyage, RadarTargetsFromANetworkLineShowWhileArpa1IsDown) {
    const quint16 radar_port = FreeUdpPort();
    console.AddNetworkLine(2, "0.0.0.0", radar_port);
    console.AddSensor(SensorSlot::kRadarTargets1, kSecondNetworkLine, kTtm);
    QUdpSocket radar_socket;
    Talker targets([&](const QByteArray& bytes) { radar_socket.writeDatagram(bytes, console.Address(), radar_port); });

    Ship ship(navigator_line, ToLatLon(kRoute[0].second));
    QRect chart_area;
    // The echoes would only hide what is looked for.
    ASSERT_NO_FATAL_FAILURE(SetOut(ship, chart_area, false));
    ScreenViewer viewer(console.Address());

    const QImage before = viewer.Take();
    Click("Ebtn2");
    for (int step = 0; step < kStepsOut; ++step) Click("ZoomOutBtn2");
    AwaitChartSettled(chart_area, before);
    const LatLon at = Ahead(ship.Position(), kTargetBearing, kTargetMiles);
    const std::optional<QPoint> pixel =
        layout->ChartPixel(ToGeoPoint(kRoute[0].second), ZoomScales[kPlanningLevel], ToGeoPoint(at));
    ASSERT_TRUE(pixel);
    ASSERT_TRUE(layout->ChartAt(*pixel)) << "the target would lie under a window";
    const QRect around(*pixel - QPoint(kSymbolReach, kSymbolReach), QSize(2 * kSymbolReach, 2 * kSymbolReach));

    targets.Say(
        {"$RATTM,01," + FormatBytes("%.2f,%05.1f", kTargetMiles, kTargetBearing) + ",T,0.0,000.0,T,,,N,PILOT,T,,,A"});
    AwaitSeconds(2);
    EXPECT_EQ(layout->IsChecked("Arpa1Btn2"), false) << "a new console starts with ARPA 1 up";
    const QImage hidden = viewer.Take();
    ASSERT_FALSE(hidden.isNull());

    Click("Arpa1Btn2");
    int inked = 0;
    EXPECT_TRUE(
        WaitUntil([&] { return (inked = InkedPixels(viewer.Take(), hidden, around)) >= kRingPixels; }, kPatience))
        << "the radar target does not show with ARPA 1 down: " << inked << " pixels";

    Click("Arpa1Btn2");
    EXPECT_TRUE(
        WaitUntil([&] { return (inked = InkedPixels(viewer.Take(), hidden, around)) <= kStrayPixels; }, kPatience))
        << "the radar target stays with ARPA 1 up: " << inked << " pixels";
}

}  // namespace
}  // namespace kestrova
