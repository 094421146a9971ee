/*
 * Checks the marine calculator's sums and the text fields round them. The field tests format a
 * value and read it back, because a field keeps only the digits that it shows. The position test
 * compares with the geodesy library and then sails the result out again, and the datum test shifts
 * a place both ways. Arrival and departure are checked as inverses of each other, and with speeds
 * that give no answer.
 */
#include "navigation/tools/marine_calculator.h"

#include <gtest/gtest.h>

#include "geo/geodesy.h"

namespace kestrova {
namespace {

TEST(MarineCalculator, DistanceFieldsChooseTheirFormFromTheRhumbLine) {
    struct Row {
        double miles;
        bool metres;
        const char* shown;
        double kept;  ///< NM, as read back from the field.
    };
    // Up to 100 NM there are three decimals, beyond it five digits in all. In metres, 50 NM
    // becomes 92593, because the calculator's own factor is near 1851.85 and not 1852. The longer
    // 60 NM turns into whole kilometres marked by a trailing point, so reading it back gives
    // 111000 m.
    const Row rows[] = {
        {50, false, "50.000", 50},
        {100, false, "100.000", 100},
        {100.01, false, "100.01", 100.01},
        {1000.44, false, "1000.4", 1000.4},
        {12345.6, false, "12346", 12346},
        {50, true, "92593", 92593 / kCalculatorMetresPerNm},
        {60, true, "111.", 111000 / kCalculatorMetresPerNm},
    };
    for (const Row& row : rows) {
        const DistanceFields fields = FormatDistanceFields(row.miles, 0, row.miles, 0, row.metres);
        EXPECT_EQ(fields.rhumb_distance, row.shown) << row.miles;
        EXPECT_EQ(fields.great_circle_distance, row.shown) << row.miles;
        EXPECT_NEAR(ReadDistanceField(fields.rhumb_distance, row.metres), row.kept, 1e-9) << row.miles;
    }
    EXPECT_NEAR(ReadDistanceField("111.", true), 59.94, 0.001);
    EXPECT_EQ(ReadDistanceField("", false), 0);
}

TEST(MarineCalculator, BearingsAreShownWithTheRhumbLinesReturnBearing) {
    const DistanceFields east = FormatDistanceFields(1, 90, 1, 89.95, false);
    EXPECT_EQ(east.rhumb_bearing, "090.0");
    EXPECT_EQ(east.great_circle_bearing, "090.0");
    EXPECT_EQ(east.return_bearing, "270.0");
    // 180 + 180 wraps to 000.0 and is not shown as 360.0.
    EXPECT_EQ(FormatDistanceFields(1, 180, 1, 180, false).return_bearing, "000.0");
    EXPECT_EQ(FormatDistanceFields(0, 0, 0, 0, false).return_bearing, "180.0");
}

TEST(MarineCalculator, PositionTextsReadAsTheFieldsShowThem) {
    EXPECT_DOUBLE_EQ(ReadCoordinateText("010° 30.000' W", Axis::kLongitude), -10.5);
    // With zero degrees the sign can come only from the letter.
    EXPECT_DOUBLE_EQ(ReadCoordinateText(" 00° 30.000' S", Axis::kLatitude), -0.5);
    EXPECT_DOUBLE_EQ(ReadCoordinateText("59 15.5 n", Axis::kLatitude), 59 + 15.5 / 60);
    // A text that cannot be read gives 0, which a caller cannot tell from a real zero.
    EXPECT_EQ(ReadCoordinateText("59° 15.500' N", Axis::kLongitude), 0);  // A latitude in a longitude field.
    EXPECT_EQ(ReadCoordinateText("__° __.___' _", Axis::kLatitude), 0);
    EXPECT_EQ(CoordinateText(-10.5, Axis::kLongitude), "010° 30.000' W");
    // Three decimals of a minute round by at most 0.0005', about 8.3e-6 degrees, just inside the
    // tolerance.
    EXPECT_NEAR(ReadCoordinateText(CoordinateText(54.123456, Axis::kLatitude), Axis::kLatitude), 54.123456, 1e-5);
}

TEST(MarineCalculator, TheSumsAreThoseOfTheGeodesyLibrary) {
    const LatLon bergen{60.39, 5.32};
    const LatLon reykjavik{64.15, -21.94};
    const MarineCalculator::Result result = MarineCalculator::DistanceAndBearing(bergen, reykjavik);
    EXPECT_DOUBLE_EQ(result.great_circle_nm, InvPosComputation(bergen, reykjavik).distance);
    EXPECT_DOUBLE_EQ(result.rhumb_nm, RL_InvPosComputation(bergen, reykjavik).distance);
    EXPECT_GT(result.rhumb_nm, result.great_circle_nm);
    // Out along the shown bearing and distance, and back: the To position as the window works it out.
    MarineCalculator calculator;
    const LatLon there =
        calculator.ToPosition(bergen, result.rhumb_nm, result.rhumb_bearing, CalculatorMethod::kRhumbLine, kWgs84Datum);
    // 1e-9 degrees is about a tenth of a millimetre, which only the unrounded distance and bearing
    // can meet.
    EXPECT_NEAR(there.lat, reykjavik.lat, 1e-9);
    EXPECT_NEAR(there.lon, reykjavik.lon, 1e-9);
}

TEST(MarineCalculator, DatumsShiftByTheirOwnTransformation) {
    MarineCalculator calculator;
    const LatLon place{60.0, 5.0};
    EXPECT_EQ(calculator.ShiftDatum(place, kWgs84Datum, true), place);
    // A number past the end of the list shifts nothing, just as WGS 84 does.
    EXPECT_EQ(calculator.ShiftDatum(place, GeodeticDatumCount() + 1, true), place);
    EXPECT_EQ(GetGeodeticDatumTypeName(kWgs72Datum), "WGS 72");
    EXPECT_EQ(GetGeodeticDatumTypeName(kWgs84Datum), "WGS 84");
    EXPECT_TRUE(GetGeodeticDatumTypeName(0).isEmpty());

    // European 1950 lies some 100 m off WGS 84 in Norway; WGS 72 a few metres.
    const int european = 4;
    // The bounds below mean something only if number 4 in the list is this datum.
    ASSERT_EQ(GetGeodeticDatumTypeName(european), "European 1950");
    const double shift = InvPosComputation(place, calculator.ShiftDatum(place, european, true)).distance * 1852;
    EXPECT_GT(shift, 50);
    EXPECT_LT(shift, 250);
    const double wgs72 = InvPosComputation(place, calculator.ShiftDatum(place, kWgs72Datum, true)).distance * 1852;
    EXPECT_GT(wgs72, 0.5);
    EXPECT_LT(wgs72, 30);

    for (int datum = 1; datum <= GeodeticDatumCount(); ++datum) {
        EXPECT_FALSE(GetGeodeticDatumTypeName(datum).isEmpty());
        const LatLon shifted = calculator.ShiftDatum(place, datum, true);
        // The flag gives the direction, so true followed by false must lead back.
        const LatLon back = calculator.ShiftDatum(shifted, datum, false);
        EXPECT_NEAR(back.lat, place.lat, 1e-5) << datum;  // About a metre: not every shift inverts exactly.
        EXPECT_NEAR(back.lon, place.lon, 1e-5) << datum;
    }
}

TEST(MarineCalculator, ArrivalFollowsTheSpeedAndAShipThatMakesNoWayNeverArrives) {
    const QDateTime departure(QDate(2025, 3, 5), QTime(12, 0), Qt::UTC);
    // 25 NM at 10 knots take 2.5 hours, or 9000 s.
    EXPECT_EQ(ArrivalTime(departure, 25, 10), departure.addSecs(9000));
    EXPECT_EQ(DepartureTime(departure.addSecs(9000), 25, 10), departure);
    // NaN fails every ordered comparison, so a test for knots <= 0 alone would let it through.
    for (const double knots : {0.0, -5.0, std::nan("")}) {
        EXPECT_EQ(ArrivalTime(departure, 0.0001, knots), std::nullopt) << knots;
        EXPECT_EQ(DepartureTime(departure, 25, knots), std::nullopt) << knots;
        // Nothing to run: she is there already.
        EXPECT_EQ(ArrivalTime(departure, 0, knots), departure) << knots;
    }
}

}  // namespace
}  // namespace kestrova
