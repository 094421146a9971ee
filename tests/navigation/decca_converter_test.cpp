/*
 * Checks how station texts become degrees, how a position becomes Decca lanes for the selected
 * chain, and how lane counts are split into zone, letter and lane. A converter needs a chain
 * first, by number or by place in the table; corrections then apply to that chain's readings.
 */
#include "navigation/tools/decca_converter.h"

#include <gtest/gtest.h>

#include "geo/geodesy.h"

namespace kestrova {
namespace {

TEST(Decca, StationTextsReadAsDegreesMinutesAndSeconds) {
    EXPECT_NEAR(*ParseDmsText("058 31 18.690 N"), 58 + 31 / 60.0 + 18.69 / 3600, 1e-12);
    // West is negative, and the sign covers the minutes and seconds too.
    EXPECT_NEAR(*ParseDmsText("001 14 32.660 W"), -(1 + 14 / 60.0 + 32.66 / 3600), 1e-12);
    EXPECT_NEAR(*ParseDmsText("69 08 45 N"), 69 + 8 / 60.0 + 45 / 3600.0, 1e-12);
    // A text without seconds gives no value, not a guess.
    EXPECT_FALSE(ParseDmsText("58 31 N"));
}

TEST(Decca, AtTheMasterEveryLaneIsItsCorrection) {
    DeccaConverter converter;
    ASSERT_TRUE(converter.SelectChain(25));
    const LatLon master = converter.Selected()->master;
    DeccaPos reading = converter.ToDecca(master);
    EXPECT_EQ(reading.RedText(), "  1A 00.00  ");
    EXPECT_EQ(reading.GreenText(), "  1A 30.00  ");
    EXPECT_EQ(reading.PurpleText(), "  1A 50.00  ");
    converter.SetCorrections(25, 1.0, 0, 0);  // 100 hundredths.
    EXPECT_EQ(converter.ToDecca(master).RedText(), "  1A 01.00  ");
    converter.SetCorrections(99, 5, 5, 5);  // No such chain.
    // Corrections for an unknown chain must leave the selected chain's own in place.
    EXPECT_EQ(converter.ToDecca(master).RedText(), "  1A 01.00  ");
}

TEST(Decca, ZonesCountTenLettersAndLanesStartPerPattern) {
    // Red has 24 lanes to a letter, so ten letters make 240: 250.5 is zone 2, letter A, lane 10.5.
    // Green has 18 and starts at 30: 58.25 is three letters and 4.25, shown as D 34.25. Purple has
    // 30 and starts at 50.
    const DeccaPos reading = DeccaZones({250.5, 18 * 3 + 4.25, 30 * 11 + 2});
    EXPECT_EQ(reading.zone_numbers[0], 2);
    EXPECT_EQ(reading.zone_letters[0], 'A');
    EXPECT_DOUBLE_EQ(reading.lanes[0], 10.5);
    EXPECT_EQ(reading.GreenText(), "  1D 34.25  ");
    EXPECT_EQ(reading.PurpleText(), "  2B 52.00  ");
}

TEST(Decca, ChainsAreChosenByNumberOrByTheirPlaceAndAPositionInCoverHasLanes) {
    DeccaConverter converter;
    EXPECT_FALSE(converter.SelectChain(3));
    EXPECT_EQ(converter.Selected(), nullptr);
    // With no chain selected the reading stays at its start values.
    EXPECT_EQ(converter.ToDecca({60, 5}).RedText(), "  1A 00.00  ");
    // The settings keep the place in the table: 1 is Bergen, whose number is 2.
    ASSERT_TRUE(converter.SelectChainAt(1));
    EXPECT_EQ(converter.Selected()->name, "Bergen 0E");
    EXPECT_FALSE(converter.SelectChainAt(6));

    // Between master and red slave the red lane value grows by one lane per lane length of path difference.
    ASSERT_TRUE(converter.SelectChain(2));
    const DeccaChain& bergen = *converter.Selected();
    const LatLon outside{60.8, 4.4};
    const DeccaPos reading = converter.ToDecca(outside);
    // At the master the two terms cancel: the slave is one baseline away, so the count starts at 0
    // there.
    const double expected =
        (InvPosComputation(outside, bergen.master).distance - InvPosComputation(outside, bergen.slaves[0]).distance) *
            1852 / bergen.lane_lengths[0] +
        bergen.baselines[0] / bergen.lane_lengths[0];
    EXPECT_NEAR(reading.lanes[0] + (reading.zone_numbers[0] - 1) * 240 + (reading.zone_letters[0] - 'A') * 24, expected,
                1e-9);
    EXPECT_NEAR(bergen.lane_lengths[0], 299792458 / (3 * 112260.0), 1e-9);
}

}  // namespace
}  // namespace kestrova
