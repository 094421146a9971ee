#include "voyagesim/circuit.h"

#include "../userdata/user_data_fixture.h"
#include "geo/units.h"

namespace kestrova {
namespace {

GeoPoint Off(double north, double east) {
    return RL_DirPosComputation(RL_DirPosComputation(At(56, -20), north, 0), east, 90);
}

TEST(Circuit, ASquareIsSailedRoundItsCornersOnTheRadius) {
    const Circuit square({Off(0, 0), Off(1, 0), Off(1, 1), Off(0, 1)}, 0.1);
    EXPECT_NEAR(square.Length(), 4 - 8 * 0.1 + 2 * kPi * 0.1, 0.001);
    // She sets out on the turn into the first corner. Halfway round the next one she is that far inside it.
    const double into_turn = kPi * 0.1 / 2 + 0.8 + kPi * 0.1 / 4;
    EXPECT_NEAR(MilesBetween(square.At(into_turn).position, Off(1, 0)), 0.1 * (std::sqrt(2) - 1), 0.001);
    EXPECT_NEAR(square.At(into_turn).course, 45, 0.1);
    EXPECT_NEAR(MilesBetween(square.At(square.Length() + into_turn).position, square.At(into_turn).position), 0, 1e-6)
        << "round and round";
}

/// The turns at its ends would be wider than the line is long.
TEST(Circuit, ThereAndBackKeepsToTheLineBetweenItsEnds) {
    const Circuit shuttle({Off(0, 0), Off(2, 0)}, 0.2);
    EXPECT_NEAR(shuttle.Length(), 4, 0.001);
    for (int quarter = 0; quarter < 16; ++quarter) {
        const double miles = quarter / 4.0;
        const GeoPoint position = shuttle.At(miles).position;
        EXPECT_NEAR(MilesBetween(position, Off(0, 0)) + MilesBetween(position, Off(2, 0)), 2, 0.001) << miles;
    }
    EXPECT_NEAR(MilesBetween(shuttle.At(2).position, Off(2, 0)), 0, 0.001);
    EXPECT_NEAR(shuttle.At(1).course, 0, 0.1);
    EXPECT_NEAR(shuttle.At(3).course, 180, 0.1);
}

}  // namespace
}  // namespace kestrova
