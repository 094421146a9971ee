/*
 * Emits the window's signals directly and checks their effect on the started program: a laid line
 * reaches the user database and brings the symbols up, a chosen colour reaches the line tool.
 */
#include "geo/units.h"
#include "helmdeck_fixture.h"

namespace kestrova {
namespace {

using SarAreaTest = HelmdeckTest;

TEST_F(SarAreaTest, ASearchPatternLaidAsALineIsStoredAndShown) {
    ASSERT_TRUE(Start());
    // Off first, so the last check on this command shows that laying the line switched it on.
    Shared().commands.Execute(Command::kSymbol, false);
    const std::vector<GeoPoint> points{ToGeoPoint(LatLon{54.5, 10.0}), ToGeoPoint(LatLon{54.6, 10.0}),
                                       ToGeoPoint(LatLon{54.6, 10.2})};
    Q_EMIT Built().sar.window.LineLaid(points, 3);
    const auto lines = Built().data.user_data.database.Objects(ObjectKind::kLine);
    ASSERT_TRUE(lines.has_value());
    ASSERT_EQ(lines->size(), 1U);
    EXPECT_EQ(lines->front().time, static_cast<std::uint32_t>(clock.UtcSeconds())) << "made now";
    EXPECT_EQ(lines->front().Colour(), 3);
    EXPECT_EQ(lines->front().name, "S.A.R.");
    EXPECT_TRUE(Shared().commands.IsDown(Command::kSymbol)) << "lines are shown with the symbols";

    // Not the 3 of the line above, so a colour carried over from it would fail here.
    Q_EMIT Built().sar.window.LineColourChosen(2);
    EXPECT_EQ(Shared().interaction.LineColour, 2) << "a colour panel chooses the line tool's colour";
}

}  // namespace
}  // namespace kestrova
