/*
 * Plays a recorded voyage minute by minute, feeding its records into the own-ship state and the
 * target table in place of live sensors. CountSecond drives it: when the interval of the chosen
 * pace has run out, StepReplay applies the records of one minute. In the seconds between, SailOn
 * can move own ship and targets on at the replay's speed. ReplayPace is shared with the caller,
 * while own_ keeps the replayed position from one call to the next.
 */
#include "navigation/replay/replay_player.h"

#include <algorithm>

#include "core/state/own_ship_state.h"
#include "core/state/target_table.h"
#include "geo/geodesy.h"
#include "geo/units.h"
#include "targets/target_updater.h"

namespace kestrova {
namespace {

constexpr std::uint16_t kLeastCourseForHeading = 5;  ///< 0.5 degree.
constexpr std::uint16_t kLastAisHeading = 359;

}  // namespace

void ReplayPace::SetSpeed(std::size_t position) {
    // A position past the end of the table gives the last speed.
    const ReplaySpeed speed = kReplaySpeeds[std::min(position, kReplaySpeeds.size() - 1)];
    // Keeps the share of the interval already run, so it needs the old interval: 5 of 10 becomes
    // 10 of 20. The lower bound of 1 prevents a division by zero.
    elapsed = elapsed * speed.interval / std::max(interval, 1);
    factor = speed.factor;
    interval = speed.interval;
}

ReplayPlayer::ReplayPlayer(OwnShipState& ship, TargetTable& table, TargetUpdater& updater, ReplayPace& pace)
    : ship_(ship), table_(table), updater_(updater), pace_(pace) {}

bool ReplayPlayer::OpenReplayFile(const QString& path, QDate date, int start_minute) {
    StopReplay();
    date_ = date;
    return reader_.Open(path, start_minute);
}

bool ReplayPlayer::StepReplay() {
    if (!reader_.IsOpen()) return false;
    const std::uint16_t minute = reader_.Current().minute;
    Q_EMIT MinuteShown(date_, minute);
    stepped_this_second_ = true;
    bool ended = false;
    bool targets_moved = false;
    // `ended` is tested first, so that no record is read after Next has failed. The minute was
    // copied because Current changes with each Next.
    while (!ended && reader_.Current().minute == minute) {
        const ReplayRecord& record = reader_.Current();
        targets_moved = targets_moved ||
                        (record.id != kOwnShipRecord && record.id != kChartViewRecord && record.id != kOffsetRecord);
        Apply(record);
        ended = !reader_.Next();
    }
    if (targets_moved) Q_EMIT TargetsChanged();
    if (own_ship_pass_) own_ship_pass_();
    // False comes with the last minute, which has by then been applied; CountSecond then stops the
    // replay.
    return !ended;
}

void ReplayPlayer::StopReplay() {
    reader_.Close();
    pace_.running = false;
    pace_.elapsed = 0;
    Q_EMIT Stopped();
}

void ReplayPlayer::CountSecond() {
    stepped_this_second_ = false;
    // With an interval of 10, nine calls only advance the clock and the tenth steps to the next
    // minute.
    if (++pace_.elapsed < pace_.interval) {
        if (pace_.running && pace_.use_dr) Q_EMIT ClockAdvanced(pace_.factor);
        return;
    }
    pace_.elapsed = 0;
    if (pace_.running && !StepReplay()) StopReplay();
}

double ReplayPlayer::MotionFactor() const {
    // Motion halts in the last second of the interval and in the second of a step: with an
    // interval of 10 she sails while elapsed is 1 to 8, so that she does not run past the next
    // record.
    const bool reckoning = pace_.running && pace_.use_dr && pace_.elapsed < pace_.interval - 1;
    return reckoning && !stepped_this_second_ ? pace_.factor : 0;
}

void ReplayPlayer::SailOn(double seconds) {
    // The factor stretches real time: 1 s at a factor of 6 and 12 knots is a run of 12 * 6 / 3600
    // = 0.02 miles.
    const double hours = MotionFactor() * seconds / kSecondsPerHour;
    if (hours > 0) {
        own_ = RL_DirPosComputation(own_, ship_.Sog * hours, ship_.Cog);
        for (Arpa_typ& target : table_.targets) {
            if (target.IsFree() || !target.HasMotion()) continue;
            target.pos = RL_DirPosComputation(target.pos, target.speed * hours, target.course);
        }
    }
    // Written back even without motion, because OwnShipPlacer adds the operator's offset to
    // ship_.position, while own_ stays without it.
    ship_.position = own_;
}

void ReplayPlayer::Apply(const ReplayRecord& record) {
    switch (record.id) {
        case kOwnShipRecord: ApplyOwnShip(record); return;
        // Named here so that they do not fall through to ApplyTarget and become targets.
        case kChartViewRecord:
        case kOffsetRecord: return;
        default: ApplyTarget(record);
    }
}

void ReplayPlayer::ApplyOwnShip(const ReplayRecord& record) {
    own_ = ToLatLon(record.position);
    ship_.position = own_;
    // Speed, course and heading are recorded in tenths: 123 is 12.3.
    ship_.Sog = static_cast<float>(record.a * 0.1);
    ship_.Cog = static_cast<float>(record.b * 0.1);
    ship_.Heading = static_cast<float>(record.c * 0.1);
    ship_.HeadingValid = 0;
    // A ship that recorded no heading is drawn along her course.
    ship_.drawing_heading = record.c == 0 && record.b > kLeastCourseForHeading ? ship_.Cog : ship_.Heading;
    // The targets are placed from her.
    if (own_ship_pass_) own_ship_pass_();
}

void ReplayPlayer::ApplyTarget(const ReplayRecord& record) {
    // From kFirstAisRecord upwards the id is the ship's MMSI; below that it is a radar target's
    // number.
    if (record.id >= kFirstAisRecord) {
        AisPositionReport report;
        report.mmsi = static_cast<std::int32_t>(record.id);
        report.position = ToMinutePoint(record.position);
        report.sog10 = record.a;
        report.cog10 = record.b;
        // Recorded in whole degrees here, unlike own ship's heading: 271 becomes 2710, and 360 or
        // more means that none was sent.
        report.heading10 = record.c <= kLastAisHeading ? static_cast<std::uint16_t>(record.c * 10) : kAisHeadingMissing;
        updater_.UpdateAisTarget(report, updater_.Locate(record.position));
        if (search_mmsi_ == report.mmsi) {
            // Reset before the signal, so that a new search begun by a receiver is not wiped.
            search_mmsi_.reset();
            Q_EMIT SearchedShipMet(record.position);
        }
        return;
    }
    TargetReport report;
    report.id = static_cast<std::int32_t>(record.id);
    report.status = TargetStatus::kTracked;
    report.speed = static_cast<float>(record.a * 0.1);
    report.course = static_cast<float>(record.b * 0.1);
    // Measured from OwnShipGeo, which the pass run by ApplyOwnShip refreshes; own ship's record
    // therefore has to precede the radar targets of its minute.
    const RangeBearing from_own_ship = RL_InvPosComputation(ship_.OwnShipGeo, record.position);
    report.distance = static_cast<float>(from_own_ship.distance);
    report.bearing = static_cast<float>(from_own_ship.bearing);
    updater_.UpdateRadarTarget(report);
}

}  // namespace kestrova
