/*
 * Assigns radar sentences to one of two radars by the input they arrive on. Target sentences go
 * through SourceOf and then as raw text to the TrackedTargetParser, which has to be set first;
 * until then they can restart the data age but bring no targets. RSD takes a separate path: it is
 * matched against the cursor ports, and ShowCursor and FollowDisplay write its values into
 * OwnShipState, each for the radar that the settings select.
 */
#include "nmea/input/radar_sentences.h"

#include "core/state/requests.h"
#include "geo/units.h"
#include "nmea/input/sentence.h"
#include "targets/tracked_target_parser.h"

namespace kestrova {
namespace {

enum RsdField { kVrm = 3, kEbl, kCursorRange = 9, kCursorBearing, kRangeScale, kRotation = 13 };

constexpr int kCursorValidSeconds = 20;
constexpr int kFollowRadar2Mode = 4;  // Of `disp_mode`.

SensorSlot TargetSlotOf(int radar) {
    return radar == 0 ? SensorSlot::kRadarTargets1 : SensorSlot::kRadarTargets2;
}

SensorInput TargetInputOf(RadarSource source) {
    return InputOfPair(SensorInput::kRadarTargets1, source.radar);
}

/// A relative cursor bearing made true, as the radars' own readouts do it: a hair added, and one turn taken off
/// above 360 (a sum of two bearings is never more than two turns).
double TrueCursorBearing(double relative, double heading) {
    constexpr double kDeadAheadHair = 0.0001;
    // Relative 350 with heading 20 gives 370.0001 and so 10.0001. A sum of exactly 360 comes out
    // as 0.0001, not 360.
    const double bearing = relative + heading + kDeadAheadHair;
    return bearing > 360 ? bearing - 360 : bearing;
}

}  // namespace

std::optional<RadarSource> RadarSentences::SourceOf(const Sentence& sentence,
                                                    std::optional<SentenceId> required) const {
    const int input = sentence.Input();
    const std::pair<bool, RadarSource> sources[] = {
        {context_.IsPortOf(SensorSlot::kRadarTargets1, input), {0, 1000}},
        {context_.IsPortOf(SensorSlot::kRadarTargets2, input), {1, 3000}},
        {input == kFirstRadarFeedInput, {0, 2000}},
        {input == kFirstRadarFeedInput + 1, {1, 4000}},
    };
    // The first match wins, so radar 1 comes before radar 2 when both share a port. With
    // `required`, a radar whose slot is set to another sentence is passed over and the search goes
    // on. This applies to the network feeds too.
    for (const auto& [matches, source] : sources) {
        if (matches && (!required || context_.Takes(TargetSlotOf(source.radar), *required))) return source;
    }
    return std::nullopt;
}

void RadarSentences::HandleTtm(const Sentence& sentence) {
    const std::optional<RadarSource> source = SourceOf(sentence);
    if (!source) return;
    // TTM is parsed whatever sentence the slot is set to, but it keeps the input alive only when
    // TTM is the chosen one.
    if (context_.Takes(TargetSlotOf(source->radar), SentenceId::kTargetsTtm)) {
        context_.SensorDataReceived(TargetInputOf(*source));
    }
    if (tracked_) flags_.TargetsChanged |= tracked_->ParseTTM(*source, sentence.RawText());
}

void RadarSentences::HandleTtd(const Sentence& sentence) {
    const std::optional<RadarSource> source = SourceOf(sentence, SentenceId::kTargetsTtd);
    if (!source) return;
    context_.SensorDataReceived(TargetInputOf(*source));
    // Targets wait until an own position has been received, yet the data age has already been
    // restarted above.
    if (tracked_ && context_.ship.PositionReceived)
        flags_.TargetsChanged |= tracked_->ParseTTD(*source, sentence.RawText());
}

void RadarSentences::HandleTlb(const Sentence& sentence) {
    // TLB has no setting of its own and is accepted where TTD is chosen.
    const std::optional<RadarSource> source = SourceOf(sentence, SentenceId::kTargetsTtd);
    if (source && tracked_) tracked_->ParseTLB(*source, sentence.RawText());
}

void RadarSentences::HandleOsd(const Sentence& sentence) {
    const std::optional<RadarSource> source = SourceOf(sentence);
    if (!source) return;
    context_.SensorDataReceived(TargetInputOf(*source));
    if (tracked_) tracked_->ParseOSD(source->radar, sentence.RawText());
}

void RadarSentences::HandleRsd(const Sentence& sentence) {
    const Settings& settings = context_.settings;
    // Both radars are tried, since one port may serve both cursor slots.
    for (const int radar : {0, 1}) {
        const SensorSlot slot = radar == 0 ? SensorSlot::kRadarCursor1 : SensorSlot::kRadarCursor2;
        if (!context_.IsPortOf(slot, sentence.Input()) && sentence.Input() != kFirstRadarFeedInput + radar) continue;
        context_.SensorDataReceived(InputOfPair(SensorInput::kRadarCursor1, radar));
        // Each comparison picks exactly one radar: radar 2 if the setting says so, otherwise radar
        // 1. Cursor and display are chosen independently, so they may follow different radars.
        if (settings.radar_cursor2 == (radar == 1)) ShowCursor(sentence, radar);
        if ((settings.disp_mode == kFollowRadar2Mode) == (radar == 1)) FollowDisplay(sentence);
    }
}

void RadarSentences::ShowCursor(const Sentence& sentence, int radar) {
    const Settings& settings = context_.settings;
    OwnShipState& ship = context_.ship;
    const std::optional<double> cursor_range = sentence.RealOrZero(kCursorRange);
    const std::optional<double> cursor_bearing = sentence.RealOrZero(kCursorBearing);
    const std::optional<double> vrm = sentence.RealOrZero(kVrm);
    const std::optional<double> ebl = sentence.RealOrZero(kEbl);
    if (!cursor_range || !cursor_bearing || !vrm || !ebl) return;
    // With cursor range and bearing both 0 or empty, the VRM and EBL stand in. One value other
    // than 0 is enough for a cursor: range 0 at bearing 45 counts.
    const bool has_cursor = *cursor_range != 0 || *cursor_bearing != 0;
    const double range = has_cursor ? *cursor_range : *vrm;
    const double bearing = has_cursor ? *cursor_bearing : *ebl;
    const bool shown = radar == 0 ? settings.arpa1_btn_down : settings.arpa2_btn_down;
    const bool relative =
        settings.force_rsd_relative_cursor || (!settings.true_radar && sentence.Letter(kRotation) == 'H');

    constexpr double kRoundingSlack = 1e-6;  // 1.15 is a hair less in binary.
    // Stored in hundredths: 1.15 * 100 falls just below 115 and would be cut to 114 without the
    // slack. With the radar's button up the range is 0, but bearing and validity are still set.
    ship.CursorRange = shown ? Truncate(range * 100 + kRoundingSlack) : 0;
    ship.CursorBearing = static_cast<float>(relative ? TrueCursorBearing(bearing, ship.HeadingCopy) : bearing);
    ship.CursorValid = kCursorValidSeconds;
}

void RadarSentences::FollowDisplay(const Sentence& sentence) {
    OwnShipState& ship = context_.ship;
    // An empty scale or rotation falls back to the current value and so counts as unchanged.
    const auto scale = static_cast<float>(sentence.Real(kRangeScale).value_or(ship.RadarRangeScale));
    const char rotation = sentence.Field(kRotation).empty() ? ship.RadarOrientation : sentence.Letter(kRotation);
    // Without this return every RSD would request the zoom again.
    if (scale == ship.RadarRangeScale && rotation == ship.RadarOrientation) return;
    // The heading is captured only on the change into 'C', so the old orientation must be read
    // before it is overwritten below.
    if (rotation == 'C' && ship.RadarOrientation != 'C') ship.course_up_reference = ship.HeadingCopy;
    ship.RadarRangeScale = scale;
    ship.RadarOrientation = rotation;
    context_.requests.ZoomToRadarRange.Set();
}

}  // namespace kestrova
