/*
 * Checks when a silent target becomes lost, expires and is freed, and at which minutes its past
 * track gets a point. The tests place targets in the rig's table, by report or straight from the
 * slots, and then move the clock and the ager together. Slots fill in order, so the first ship
 * reported is table[0].
 */
#include "target_rig.h"

namespace kestrova {
namespace {

class TargetAgerTest : public testing::Test, public TargetRig {};

TEST_F(TargetAgerTest, EachKindIsLostAndExpiresAtItsOwnAge) {
    const struct {
        TargetKind kind;
        std::uint8_t nav_status;
        float speed;
        int lost;
        int expired;
    } kCases[] = {
        {TargetKind::kRadar, 0, 5, 61, 91},
        {TargetKind::kAisVessel, 0, 2.5, 121, 181},
        {TargetKind::kAisVessel, ais_status::kAtAnchor, 2.5, 421, 601},
        {TargetKind::kAisVessel, ais_status::kAtAnchor, 3.5, 121, 181},
        {TargetKind::kAisStation, ais_status::kAidToNavigation, 0, 4501, 5401},
    };
    for (const auto& row : kCases) {
        Arpa_typ& target = table[slots.Take(row.kind, 1001).value()];
        target.status = TargetStatus::kTracked;
        target.activated = true;
        target.nav_status = row.nav_status;
        target.speed = row.speed;
        for (const auto& [age, status] : {std::pair{row.lost - 1, TargetStatus::kTracked},
                                          {row.lost, TargetStatus::kLost},
                                          {row.expired - 1, TargetStatus::kLost},
                                          {row.expired, TargetStatus::kExpired}}) {
            // The age is set one second short, because Age(1) adds the last one before the ager
            // compares. For the radar row the checks fall at 60, 61, 90 and 91 seconds. The two
            // rows at anchor show that 3.5 knots brings back the limits of a ship under way.
            target.age = age - 1;
            Age(1);
            EXPECT_EQ(target.status, status) << "at " << age;
        }
        slots.FreeAll();
    }
}

TEST_F(TargetAgerTest, OnlyANearActivatedTargetIsShownAsLost) {
    settings.ais_active = 6;  // 20 NM
    Report(Vessel(kShip, 1));
    Report(Vessel(kShip + 1, 15));
    Report(Vessel(kShip + 2, 1));
    // All three ships were reported within the activation range. Now slot 0 is near and activated,
    // slot 1 lies at 15 NM, beyond the rig's 10 NM for lost targets, and slot 2 is near but not
    // activated. At 121 seconds only slot 0 is kept as lost.
    table[2].activated = false;
    table[0].alert_state = TargetAlertState::kDangerous;
    Age(121);
    EXPECT_EQ(table[0].status, TargetStatus::kLost);
    EXPECT_EQ(table[0].alert_state, TargetAlertState::kLostDangerous);
    EXPECT_FALSE(table.HasTarget(1));
    EXPECT_FALSE(table.HasTarget(2));

    Report(Vessel(kShip, 1));
    EXPECT_EQ(table[0].status, TargetStatus::kTracked);
    EXPECT_EQ(table[0].alert_state, TargetAlertState::kDangerous);

    Age(300);
    EXPECT_TRUE(table.HasTarget(0)) << "expired, but still in sight";
    // The rig's view is the whole world, which has kept the expired target so far. Once the view
    // no longer holds it, the next second frees the slot.
    view.ViewGeoRect = GeoRect::At({});
    Age(1);
    EXPECT_FALSE(table.HasTarget(0));
}

TEST_F(TargetAgerTest, NothingAgesInAPausedReplay) {
    Report(Vessel(kShip));
    Age(120);
    // The paused call does more than leave the age alone: it puts the 120 seconds back to zero.
    ager.AgeTargets(true);
    EXPECT_EQ(table[0].age, 0);
}

TEST_F(TargetAgerTest, ASimulatedTargetHasANumberAndSailsForTwoDays) {
    Arpa_typ& target = table[slots.TakeSimulated().value()];
    EXPECT_EQ(target.id, 1);
    EXPECT_EQ(table[slots.TakeSimulated().value()].id, 2);
    target.sim_start_pos = ship.OwnShipGeo;
    target.sim_start_time = clock.UtcSeconds();
    target.course = 90;
    target.speed = 12;
    // 12 knots for 300 seconds is 1 NM.
    Age(300);
    EXPECT_NEAR(InvPosComputation(ship.OwnShipGeo, target.pos).distance, 1, 1e-4);
    EXPECT_FALSE(target.IsLost());

    target.age = 48 * 3600;
    Age(1);
    EXPECT_TRUE(target.IsFree());
}

TEST_F(TargetAgerTest, TrackPointsComeAtTheChosenStepAndEachFullHour) {
    Report(Vessel(kShip));
    const auto run = [this](int minutes) {
        // Each sample is taken before the clock moves on, so after a run the clock stands one
        // minute past the last sample.
        for (int i = 0; i < minutes; ++i, clock.Advance(std::chrono::minutes(1))) ager.SamplePastTracks();
    };
    settings.ais_track_del = 24;
    const std::int64_t start = clock.UtcSeconds();
    run(61);
    std::vector<std::int64_t> minutes;
    for (const TargetTrackPoint& point : table[0].track) minutes.push_back((point.track_time - start) / 60);
    // The step gives 0, 25 and 50; the point at 60 comes only ten minutes later because it is the
    // full hour's.
    EXPECT_THAT(minutes, testing::ElementsAre(0, 25, 50, 60));
    EXPECT_EQ(table[0].track.back().track_course, 1800);

    settings.ais_track_del = 0;
    run(200);
    // With 200 samples, one a minute, the track stays at 119 points and its last one is the
    // newest.
    EXPECT_EQ(table[0].track_count(), 119);
    EXPECT_EQ(table[0].track.back().track_time, clock.UtcSeconds() - 60);
}

}  // namespace
}  // namespace kestrova
