/*
 * Checks how a forecast store interpolates in space and time, groups its fields into items, and
 * survives being written out and read back. The tests share one small set of fields, built afresh
 * on each call, whose corner values are simple enough to work out the expected results by hand. A
 * lookup that has no answer gives an empty optional, so tests dereference the result only where a
 * value must exist. The last test edits the serialised bytes directly and so depends on the layout
 * that Serialise writes.
 */
#include "weather/forecast_store.h"

#include <cmath>
#include <cstring>

#include <gtest/gtest.h>

#include "support/test_support.h"
#include "weather/alarm_condition.h"

namespace kestrova {
namespace {

// Marks a node without data. NaN never compares equal, even to itself, so tests look for an empty
// result or compare serialised bytes.
constexpr float kNone = std::numeric_limits<float>::quiet_NaN();
constexpr double kHour = 3600;

/// Two rows (50N, 49N) and two columns (10W, 9W), at hours 0 and 6.
ForecastField Field(int parameter, int quantity, FieldKind kind, std::vector<float> values) {
    // Values run by time, then row from north to south, then column from west to east. With two of
    // each, a scalar field needs 8 values and a flow field 16, since each time holds the whole
    // eastward plane and then the whole northward one.
    ForecastField field{.parameter = parameter, .quantity = quantity, .kind = kind};
    field.grid = {.rows = 2,
                  .columns = 2,
                  .first_latitude = 50,
                  .latitude_step = -1,
                  .first_longitude = -10,
                  .longitude_step = 1};
    field.times = {0, 6 * kHour};
    field.values = std::move(values);
    return field;
}

ForecastStore Fixture() {
    std::vector<ForecastField> fields;
    fields.push_back(Field(3, quantity::kTemperature, FieldKind::kScalar, {280, 282, 284, 286, 290, 292, 294, 296}));
    // Wind from the north at 10 m/s everywhere at hour 0, from the east at hour 6.
    fields.push_back(Field(4, 0, FieldKind::kFlowFrom,
                           {0, 0, 0, 0, -10, -10, -10, -10,  //
                            -10, -10, -10, -10, 0, 0, 0, 0}));
    // Eastward 0 and northward 1 at both hours: a current setting north, so its direction is 0
    // where the same components as a wind would give 180.
    fields.push_back(Field(5, 0, FieldKind::kFlowTowards,
                           {0, 0, 0, 0, 1, 1, 1, 1,  //
                            0, 0, 0, 0, 1, 1, 1, 1}));
    fields.push_back(Field(10, quantity::kWaveDirection, FieldKind::kDirection,
                           {350, 10, 350, 10,  //
                            350, 10, 350, 10}));
    // The node at 49N 10W is missing at both times. This field shares parameter 10 with the
    // directions but ends at hour 3, so the item's end must be the later of the two.
    fields.push_back(Field(10, quantity::kWaveHeight, FieldKind::kScalar, {1, 2, kNone, 4, 1, 2, kNone, 4}));
    fields.back().times = {0, 3 * kHour};
    return ForecastStore(std::move(fields));
}

TEST(ForecastStore, BilinearInSpaceAndLinearInTime) {
    const ForecastStore store = Fixture();
    const auto at = [&](int parameter, int quantity, double hours, double latitude, double longitude) {
        return store.Value(parameter, quantity, hours * kHour, latitude, longitude);
    };
    EXPECT_EQ(at(3, quantity::kTemperature, 0, 50, -10), 280);
    EXPECT_EQ(at(3, quantity::kTemperature, 0, 49, -9), 286);
    // The centre weighs all four nodes equally: (280 + 282 + 284 + 286) / 4 = 283. At hour 6 the
    // same point gives 293, hence 288 at hour 3 below.
    EXPECT_DOUBLE_EQ(*at(3, quantity::kTemperature, 0, 49.5, -9.5), 283);
    EXPECT_DOUBLE_EQ(*at(3, quantity::kTemperature, 0, 50, -9.75), 280.5);
    EXPECT_DOUBLE_EQ(*at(3, quantity::kTemperature, 3, 49.5, -9.5), 288);
    EXPECT_DOUBLE_EQ(*at(3, quantity::kTemperature, 6, 49, -10), 294);
    EXPECT_DOUBLE_EQ(*at(3, quantity::kTemperature, 0, 50, 350), 280) << "longitudes wrap";

    // Each case steps just outside one edge of the grid or of the time range; the store must not
    // extrapolate or clamp.
    for (const auto& [hours, latitude, longitude] : {std::tuple{0.0, 50.01, -10.0},
                                                     {0.0, 48.9, -9.5},
                                                     {0.0, 49.5, -8.9},
                                                     {0.0, 49.5, -10.1},
                                                     {-1.0, 50.0, -10.0},
                                                     {6.1, 50.0, -10.0}}) {
        EXPECT_FALSE(at(3, quantity::kTemperature, hours, latitude, longitude)) << hours << ' ' << latitude;
    }
    EXPECT_FALSE(at(3, quantity::kPressure, 0, 50, -10)) << "a quantity the parameter lacks";
    EXPECT_FALSE(at(1, quantity::kPressure, 0, 50, -10)) << "a parameter the forecast lacks";
}

TEST(ForecastStore, WindComesFromAndCurrentGoesTowards) {
    const ForecastStore store = Fixture();
    EXPECT_NEAR(*store.Value(4, quantity::kDirection, 0, 49.5, -9.5), 0, 1e-9);
    EXPECT_NEAR(*store.Value(4, quantity::kSpeed, 0, 49.5, -9.5), 10, 1e-9);
    EXPECT_NEAR(*store.Value(4, quantity::kDirection, 6 * kHour, 49.5, -9.5), 90, 1e-9);
    // Half way the components blend: from the north-east at 7.07 m/s.
    EXPECT_NEAR(*store.Value(4, quantity::kDirection, 3 * kHour, 49.5, -9.5), 45, 1e-9);
    // The components blend to (-5, -5), whose length is the root of 50. Averaging the two speeds
    // would wrongly give 10.
    EXPECT_NEAR(*store.Value(4, quantity::kSpeed, 3 * kHour, 49.5, -9.5), std::sqrt(50.0), 1e-6);
    EXPECT_NEAR(*store.Value(5, quantity::kDirection, 0, 50, -10), 0, 1e-9);
    EXPECT_NEAR(*store.Value(5, quantity::kSpeed, 0, 50, -10), 1, 1e-9);
}

TEST(ForecastStore, DirectionsBlendRoundTheCircleAndMissingValuesStayMissing) {
    const ForecastStore store = Fixture();
    const double north = *store.Value(10, quantity::kWaveDirection, 0, 50, -9.5);
    // Rounding may leave the direction a hair above 0 or a hair below 360; both count as north.
    EXPECT_NEAR(std::min(north, 360 - north), 0, 1e-9);
    // Weights of 1/4 on 350 and 3/4 on 10 give 5 along the arc, or about 5.04 if unit vectors are
    // blended; the tolerance admits either. Plain averaging would give 95.
    EXPECT_NEAR(*store.Value(10, quantity::kWaveDirection, 0, 50, -9.25), 5, 0.1);

    EXPECT_EQ(store.Value(10, quantity::kWaveHeight, 0, 50, -9), 2) << "a missing node of no weight does not count";
    EXPECT_FALSE(store.Value(10, quantity::kWaveHeight, 0, 49.5, -9.5));
    EXPECT_FALSE(store.Value(10, quantity::kWaveHeight, 0, 49, -10));
}

TEST(ForecastStore, ItemsAndTimeRange) {
    const ForecastStore store = Fixture();
    // Five fields make four items, because the wave height and direction share parameter 10.
    ASSERT_EQ(store.Items().size(), 4u);
    EXPECT_EQ(store.Items()[0].parameter, 3);
    EXPECT_EQ(store.Items()[3].parameter, 10);
    EXPECT_EQ(store.Items()[3].end, 6 * kHour) << "the latest time of its quantities";
    EXPECT_EQ(store.StartTime(), 0);
    EXPECT_EQ(store.EndTime(), 6 * kHour);
}

TEST(ForecastStore, ReadsBackWhatItWritesAndNothingElse) {
    const QByteArray bytes = Fixture().Serialise();
    const auto read = ForecastStore::Parse(bytes);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Serialise(), bytes);
    EXPECT_DOUBLE_EQ(*read->Value(3, quantity::kTemperature, 0, 49.5, -9.5), 283);

    EXPECT_FALSE(ForecastStore::Parse(bytes.left(bytes.size() - 1)));
    EXPECT_FALSE(ForecastStore::Parse(bytes + "x"));
    EXPECT_FALSE(ForecastStore::Parse(QByteArray()));
    // A store cut inside its header is no empty store.
    for (const qsizetype length : {4, 8, 10, 11}) EXPECT_FALSE(ForecastStore::Parse(bytes.left(length))) << length;
    QByteArray huge = bytes;
    // In little-endian order this turns 2 rows into 0x7f000002, far more than the bytes that
    // follow could fill.
    huge[27] = '\x7f';  // the top byte of the first field's rows
    EXPECT_FALSE(ForecastStore::Parse(huge));
    // The most rows and columns, and four times: the count of values is beyond 64 bits.
    QByteArray widest = bytes;
    // Offsets 24, 28 and 64 hold the first field's rows, columns and count of times; a change to
    // the layout must move them, and the byte 27 above, too.
    const auto put = [&widest](qsizetype at, std::int32_t value) { std::memcpy(widest.data() + at, &value, 4); };
    put(24, INT32_MAX);
    put(28, INT32_MAX);
    put(64, 4);
    EXPECT_FALSE(ForecastStore::Parse(widest));

    std::vector<ForecastField> unsorted{Field(3, 11, FieldKind::kScalar, std::vector<float>(8, 1))};
    // The times run backwards while the count of values still fits the grid, so only the order can
    // make Parse refuse the store.
    unsorted[0].times = {6 * kHour, 0};
    EXPECT_FALSE(ForecastStore::Parse(ForecastStore(unsorted).Serialise()));
}

}  // namespace
}  // namespace kestrova
