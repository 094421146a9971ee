/*
 * Averages soundings cell by cell and merges the means into the depth tile in memory.
 * SentenceSounding takes them at own ship's position, RecordSounding at a given one, as for the
 * beams of a swath. AddSoundingAtLevel collects at four levels, and StoreCompletedCell keeps a
 * mean only at the level whose depth range holds it. A new tile sets switch_pending_:
 * RecordSounding then switches at once, while SentenceSounding returns kTileSwitchPending and adds
 * nothing until SwitchTile has run. CountDown must be called regularly, or a hold on tile changes
 * does not end.
 */
#include "userdata/depths/depth_recorder.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

#include "core/settings/settings.h"
#include "core/state/own_ship_state.h"
#include "geo/geodesy.h"

namespace kestrova {
namespace {

constexpr double kShallowestSounding = 1.0;     // Metres.
constexpr double kSlowestRecording = 1.0;       // Knots.
constexpr double kLargestHeadingToCourse = 50;  // Degrees.
constexpr double kDeepestSounding = 6500;       // Metres.
constexpr int kSentenceSwitchHold = 5;          // Seconds in which no further tile change is acted on.
constexpr int kSwathSwitchHold = 10;
constexpr int kMostSoundings = 255;
constexpr std::array<int, kDepthLevels> kThinningReach{2, 3, 5, 10};  // Grid positions.
constexpr double kNauticalMilesPerMetre = 0.00054;

// The "83P" swath record.
constexpr qsizetype kLatitudeText = 33;
constexpr qsizetype kLongitudeText = 47;
constexpr qsizetype kPositionTextLength = 14;
constexpr qsizetype kHeading = 68;
constexpr qsizetype kBeamCount = 70;
constexpr qsizetype kFirstAngle = 76;
constexpr qsizetype kAngleStep = 78;
constexpr qsizetype kSoundVelocity = 83;
constexpr qsizetype kSampleInterval = 85;
constexpr qsizetype kRanges = 256;
constexpr int kValidBit = 0x8000;
constexpr int kDefaultSoundVelocity = 15000;  // 0.1 m/s

// A field that would run past the end of the record reads as 0.
int BigEndian16(const QByteArray& record, qsizetype at) {
    if (at + 2 > record.size()) return 0;
    return static_cast<std::uint8_t>(record[at]) << 8 | static_cast<std::uint8_t>(record[at + 1]);
}

/// Degrees, minutes and a hemisphere letter, as "%d%f%s" reads them.
double PositionText(const QByteArray& record, qsizetype at, char negative) {
    const QByteArray text = record.mid(at, kPositionTextLength);
    const char* next = text.constData();
    const char* end = next + text.size();
    const auto skip_blanks = [&] {
        while (next < end && (*next == ' ' || *next == '\t')) ++next;
    };
    skip_blanks();
    int degrees = 0;
    // The blanks are skipped by hand because from_chars does not do it. Where it finds no number,
    // the value stays 0.
    next = std::from_chars(next, end, degrees).ptr;
    skip_blanks();
    double minutes = 0;
    next = std::from_chars(next, end, minutes).ptr;
    skip_blanks();
    const double value = std::abs(degrees) + minutes / 60;
    const bool south_or_west = next < end && *next == negative;
    // The sign covers the minutes too: "48 30.0S" gives -48.5 when the negative letter is S.
    return (degrees < 0 || south_or_west) ? -value : value;
}

// The shorter way round the circle, from 0 to 180: 350 and 10 differ by 20.
double FoldedDifference(double a, double b) {
    return std::abs(std::remainder(a - b, 360.0));
}

}  // namespace

DepthRecorder::DepthRecorder(SeabedTiles& tiles, const Settings& settings, const OwnShipState& ship)
    : tiles_(tiles), settings_(settings), ship_(ship) {}

const DepthGridGeometry& DepthRecorder::Geometry() const {
    return GeometryOf(settings_.DepthGridInUse());
}

// Gives kTileSwitchPending when a tile change is waiting, else 0, whether or not the sounding was
// used. The early returns leave the spike window as it was.
int DepthRecorder::SentenceSounding(double depth) {
    depth -= settings_.depth_draught_offset;
    if (!settings_.SeabedDatabaseOn || depth < kShallowestSounding) return 0;
    if (settings_.depth_heading_check && FoldedDifference(ship_.Cog, ship_.Heading) > kLargestHeadingToCourse) return 0;

    int result = 0;
    // A sounding must be deeper than half of each depth in the window. After 20 m, 9 m is held to
    // be a spike, but it still enters the window below, so a real rise of the seabed is accepted
    // once the old depths have moved out.
    const bool no_spike = std::ranges::all_of(half_depths_, [depth](float half) { return depth > half; });
    if (no_spike) {
        if (settings_.depth_paused) return 0;
        // The limits apply to the depth after the draught offset. A maximum of 0 means no upper
        // limit.
        const bool outside_limits =
            depth < settings_.depth_min || (settings_.depth_max > 0 && depth > settings_.depth_max);
        if (!settings_.DepthRecordingOn || outside_limits) {
            levels_[0].sum = 0;
            levels_[0].count = 0;
        } else if (ship_.Sog >= kSlowestRecording) {
            if (switch_pending_) {
                result = kTileSwitchPending;
            } else {
                const int size = Geometry().cell_size;
                AddSoundingAtLevel(0, size, depth);
                if (switch_pending_) {
                    result = kTileSwitchPending;
                } else {
                    // The higher levels come after level 0, which alone may ask for another tile.
                    for (int level = 1; level < kDepthLevels; ++level) AddSoundingAtLevel(level, size << level, depth);
                }
            }
        }
    }
    std::shift_left(half_depths_.begin(), half_depths_.end(), 1);
    half_depths_.back() = static_cast<float>(depth / 2);
    return result;
}

// Collects a sounding for the cell it lies in. A cell is finished only when a sounding falls into
// another one, so the latest cell of each level is still unstored.
void DepthRecorder::AddSoundingAtLevel(int level, int cell_size, double depth) {
    if (level < 0 || level >= kDepthLevels) return;
    const DepthGridGeometry& geometry = Geometry();
    const GeoPoint at = sounder_.value_or(ship_.OwnShipGeo);
    const TileIndex tile = TileOf(at, geometry.tile_size);
    if (!loaded_ || tile != *loaded_) {
        // The sounding that asks for a new tile is not added, and the caller must offer it again
        // after the switch. During a hold, soundings outside the tile are dropped. A negative
        // countdown stays negative, so it starts no hold.
        if (level == 0 && switch_countdown_ <= 0) {
            switch_pending_ = true;
            // This is the tile wanted from now on; tiles_ may still have the old one until
            // SwitchTile.
            loaded_ = tile;
            if (switch_countdown_ == 0) switch_countdown_ = kSentenceSwitchHold;
        }
        return;
    }
    const GridPosition cell = GridPositionOf(at, tile, level, cell_size, geometry);
    LevelState& state = levels_[level];
    if (state.previous && *state.previous == cell && state.tile == tile) {
        state.sum += static_cast<float>(depth);
        ++state.count;
        return;
    }
    if (state.previous && state.tile) {
        // The mean of the cell's own soundings, also of a single one: the new sounding belongs to the next cell.
        StoreCompletedCell(level, state, static_cast<int>(std::lround(state.sum * 10.0 / state.count)));
    }
    state.tile = tile;
    state.previous = cell;
    state.sum = static_cast<float>(depth);
    state.count = 1;
}

// Tells whether a position is too close to the last stored one to open a new cell there.
bool DepthRecorder::Thinned(int level, GridPosition position, int depth) const {
    if (settings_.depth_thinning == 0 || !last_stored_) return false;
    int reach = kThinningReach[level];
    // Setting 1 thins more strongly. At level 0 the reach grows from 2 to 4, and on the finer
    // grids to 8 when the depth has hardly changed, as from 100 to 105.
    if (settings_.depth_thinning == 1) {
        reach *= 2;
        const bool fine = settings_.DepthGridInUse() != DepthGrid::kCoarse;
        if (fine && depth > 0 && std::abs(last_stored_depth_ - depth) / double(depth) < 0.1) reach *= 2;
    }
    return std::abs(position.column - last_stored_->column) <= reach &&
           std::abs(position.row - last_stored_->row) <= reach;
}

void DepthRecorder::StoreCompletedCell(int level, const LevelState& state, int depth) {
    const DepthGridGeometry& geometry = Geometry();
    // Each sounding is collected at all levels, but these ranges do not overlap, so one mean is
    // stored at one level at most. On the fine grid, 70.0 m is 700 and belongs to level 1.
    if (depth < geometry.level_depths[level] || depth >= geometry.level_depths[level + 1]) return;
    // A cell completed in the tile before a switch belongs to that tile, not to the one now in memory.
    if (!tiles_.LoadedTile() || *state.tile != *tiles_.LoadedTile()) return;
    const GridPosition position = *state.previous;
    DepthCell& cell = tiles_.Cell(position);
    // Thinning only keeps empty cells empty; a cell that has a depth goes on being refined.
    if (cell.count == 0 && Thinned(level, position, depth)) return;
    cell.column = static_cast<std::uint8_t>(position.column);
    cell.row = static_cast<std::uint8_t>(position.row);
    // A running mean, rounded down: 120 from 3 soundings and a new 124 give 484 / 4 = 121. In an
    // empty cell the old depth has no weight. Once the count stands at 255, each new mean weighs
    // 1/256.
    cell.depth = static_cast<std::uint16_t>((int{cell.depth} * cell.count + depth) / (cell.count + 1));
    cell.count = static_cast<std::uint8_t>(std::min(cell.count + 1, kMostSoundings));
    tiles_.SetDirty(true);
    ++stored_cells_;
    last_stored_ = position;
    last_stored_depth_ = depth;
}

// False means that the position or depth is out of range. True does not promise a stored depth, as
// a hold, the level ranges or thinning may still drop it.
bool DepthRecorder::RecordSounding(GeoPoint position, double depth) {
    if (std::abs(std::int64_t{position.Fi}) > (std::int64_t{1} << 30)) return false;
    // Written as a negated range so that NaN is refused too.
    if (!(depth >= 0 && depth <= kDeepestSounding)) return false;
    const std::optional<GeoPoint> saved = sounder_;
    // Stands in for own ship's position in AddSoundingAtLevel until it is put back below.
    sounder_ = position;
    half_depths_.back() = 0;
    const int size = Geometry().cell_size;
    AddSoundingAtLevel(0, size, depth);
    if (switch_pending_) {
        SwitchTile();
        AddSoundingAtLevel(0, size, depth);
    }
    for (int level = 1; level < kDepthLevels; ++level) AddSoundingAtLevel(level, size << level, depth);
    sounder_ = saved;
    return true;
}

void DepthRecorder::SwitchTile() {
    // The tick does not wait for the disk.
    if (loaded_) tiles_.SwitchDepthTile(tiles_.Dirty(), loaded_->row, loaded_->column);
    // The dirty flag is cleared only after it has been handed over with the switch, since it
    // speaks of the old tile.
    switch_pending_ = false;
    tiles_.SetDirty(false);
}

void DepthRecorder::CountDown() {
    // Stops at 0, where a tile change is allowed again and starts the next hold.
    if (switch_countdown_ > 0) --switch_countdown_;
}

void DepthRecorder::ProcessSounderDepth(const QByteArray& swath) {
    if (swath.size() < kRanges || !swath.startsWith("83P")) return;
    // The first swath turns a negative countdown into a hold, and from then on tile changes are
    // spaced out.
    if (switch_countdown_ < 0) switch_countdown_ = kSwathSwitchHold;

    const GeoPoint ship =
        ToGeoPoint(LatLon{PositionText(swath, kLatitudeText, 'S'), PositionText(swath, kLongitudeText, 'W')});
    const int heading_field = BigEndian16(swath, kHeading);
    // The top bit marks a valid field and the rest is in tenths of a degree: 0x8000 + 1234 is
    // 123.4. Without the bit, north is assumed.
    const double heading = (heading_field & kValidBit) ? (heading_field & ~kValidBit) / 10.0 : 0;
    // The count is the sender's word; the record holds no more ranges than its length allows.
    const int beams = std::min<int>(BigEndian16(swath, kBeamCount), static_cast<int>((swath.size() - kRanges) / 2));
    const double first_angle = BigEndian16(swath, kFirstAngle) * 0.01 - 180;
    const double angle_step = static_cast<std::uint8_t>(swath[kAngleStep]) * 0.01;
    const int velocity_field = BigEndian16(swath, kSoundVelocity);
    const int velocity = (velocity_field & kValidBit) ? velocity_field & ~kValidBit : kDefaultSoundVelocity;
    // With the default velocity of 15000, an interval of 20 gives 0.02 m per sample.
    const double metres_per_sample = BigEndian16(swath, kSampleInterval) * double(velocity) / 15000000.0;

    for (int i = 0; i < beams; ++i) {
        const int range = BigEndian16(swath, kRanges + qsizetype{2} * i);
        if (range <= 0) continue;
        const double slant = range * metres_per_sample;
        const double angle = first_angle + i * angle_step;
        const double radians = angle * std::numbers::pi / 180;
        const double depth = slant * std::cos(radians);
        // Port beams have a negative angle; the side comes from the bearing, the distance is the size.
        const double across = std::abs(slant * std::sin(radians));
        // Adding 360 keeps the result from going negative: heading 0 to port gives 270. A slant of
        // 20 m at -60 degrees is 10 m deep and 17.3 m out on this bearing.
        const double bearing = std::fmod(heading + (angle > 0 ? 90 : -90) + 360, 360);
        const GeoPoint beam = DirPosComputation(ship, across * kNauticalMilesPerMetre, bearing);
        if (settings_.DepthRecordingOn) RecordSounding(beam, depth);
    }
}

}  // namespace kestrova
