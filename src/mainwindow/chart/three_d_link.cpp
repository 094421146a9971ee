/*
 * Shares the visible chart's depths, own ship and the pointer with outside 3D viewers through a
 * record, three status words and a point file. Word C guards the data while either side writes,
 * word A announces what is new, and word B carries the viewers' own signal. Export3DClip sets the
 * scale factor, writes the file, then the record, and only then announces them. The later position
 * and cursor exchanges use the same clip and factor, so coordinates in both directions are offsets
 * from the clip's southwest corner.
 */
#include "mainwindow/chart/three_d_link.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "chartview/map_manager.h"
#include "chartview/map_view.h"
#include "core/settings/settings.h"
#include "core/state/own_ship_state.h"
#include "geo/units.h"
#include "platform/files.h"
#include "platform/text.h"
#include "userdata/depths/seabed_tiles.h"
#include "userdata/store/user_database.h"

namespace kestrova {
namespace {

using namespace three_d_status;

/// Slots of the record beyond those of the exchange itself.
enum Slot {
    // Each position takes two slots, x then y, so own ship and the pointer fill slots 4 to 7
    // without a gap.
    kOwnShip = 4,
    kFurtherPosition = 6,
    kFromDepth = 9,
    kToDepth = 10,
    kDepthScale = 11,
    kContourInterval = 12,
    kPalette = 13,
    kContourColour = 14,
    kRelief = 15,
    kFlags = 16,
    kFirstPointSlot = 24,
    kPointSlots = 5,
};
constexpr int kAlwaysFlags = 0x40 | 0x80;
constexpr int kFollowShipFlag = 0x100;
constexpr int kPalettesPerScheme = 4;
/// By the index of `ThreeDContourColour`: black, grey, white, blue, green, brown.
constexpr int kContourColourCodes[] = {0, 16, 8, 6, 4, 3};
constexpr char kSlashDepthSign = '/';

int Round(double value) {
    return static_cast<int>(std::lround(value));
}

// A unit of longitude shrinks with latitude; multiplying by this makes east-west offsets
// comparable with north-south ones. At 60 degrees it is 0.5, so 2000 units of longitude become
// 1000.
double CosineOf(std::int32_t latitude) {
    return std::cos(nrm2deg(latitude) * std::numbers::pi / 180);
}

// Pixels outside the grid fall into its border cells. The caller gives the last cell allowed,
// because marking needs room for a neighbour to the right and below, while a lookup does not.
QPoint CellOf(QPoint pixel, int last_column, int last_row) {
    const int column = ClampValue(pixel.x() / PointCellGrid::kCellPixels, 0, last_column);
    const int row = ClampValue(pixel.y() / PointCellGrid::kCellPixels, 0, last_row);
    return {column, row};
}

/// The depth of a symbol that marks a sounding; 0 when it has none.
double SymbolDepth(const UserObjectRecord& symbol, double unit_factor) {
    // A depth mark carries its depth in metres and is converted to the unit in use. For other
    // signs the number after the first character of the name is the depth, with negatives raised
    // to 0.
    if (symbol.name.startsWith(QChar(kDepthMarkSign))) return symbol.DepthMetres().value_or(0) * unit_factor;
    return std::max(LeadingReal(QStringView(symbol.name).mid(1)), 0.0);
}

}  // namespace

// A sounding at pixel (57, 33) falls into cell (5, 3) and marks columns 4 to 6 and rows 2 to 4,
// except (4, 2). A later sounding close by may turn a 2 into a 1, which IsMarked treats alike.
void PointCellGrid::MarkSounding(QPoint pixel) {
    const QPoint cell = CellOf(pixel, kColumns - 2, kRows - 2);
    const int x = cell.x(), y = cell.y();
    cells_[Index(x, y)] = 2;
    for (const auto& [dx, dy] : {std::pair(0, 1), {1, 0}, {1, 1}}) cells_[Index(x + dx, y + dy)] = 1;
    if (y > 0) cells_[Index(x, y - 1)] = cells_[Index(x + 1, y - 1)] = 1;
    if (x > 0) cells_[Index(x - 1, y)] = cells_[Index(x - 1, y + 1)] = 1;
}

bool PointCellGrid::IsMarked(QPoint pixel) const {
    const QPoint cell = CellOf(pixel, kColumns - 1, kRows - 1);
    return cells_[Index(cell.x(), cell.y())] != 0;
}

QByteArray PointFileHeader(int count) {
    return FormatBytes(
        "# vtk DataFile Version 2.0\r\nKestrova Output\r\nASCII\r\nDATASET POLYDATA\r\nPOINTS %10d double\r\n", count);
}

ThreeDLink::ThreeDLink(ThreeDExchange& exchange, ProgramFolder folder, const Settings& settings,
                       const OwnShipState& ship, MapManager& manager, const MapView& view, UserDatabase& database,
                       SeabedTiles& seabed)
    : exchange_(exchange),
      folder_(std::move(folder)),
      settings_(settings),
      ship_(ship),
      manager_(manager),
      view_(view),
      database_(database),
      seabed_(seabed) {}

// The button state is kept even when the exchange is off. Going down clears kViewerReleased in
// word A together with the bits above the low twelve; going up sets it.
void ThreeDLink::SetUserDown(bool down) {
    user_down_ = down;
    if (!IsAvailable()) return;
    if (down) {
        exchange_.PutStatA(exchange_.GetStatA() & kViewerKept);
        return;
    }
    ThreeDExchange::Record record{};
    exchange_.GetRec(record.data(), sizeof record);
    exchange_.PutStatA(exchange_.GetStatA() | kViewerReleased);
}

// While the other side holds the record nothing is written, and the returned status still has
// kRecordHeld set. Otherwise kWritingRecord stands in word C for the whole time between reading
// and writing back.
int ThreeDLink::Export3DClipPoints(bool set_size, bool clear_points) {
    if (!IsAvailable()) return 0;
    int status = exchange_.GetStatC();
    if (status & kRecordHeld) return status;
    exchange_.PutStatC(status | kWritingRecord);
    ThreeDExchange::Record& record = exchange_.ExchangeRecord;
    // The present record is read first, so that slots this side does not set go back with the
    // values they had.
    exchange_.GetRec(record.data(), sizeof record);
    record[ThreeDExchange::kWhollyWritten] = 1;
    if (set_size) {
        record[ThreeDExchange::kChartWidth] = facts_.chart_window.width();
        record[ThreeDExchange::kChartHeight] = facts_.chart_window.height();
        // The width is scaled with the factor of the last export, as the points are; the height
        // needs no scaling.
        record[ThreeDExchange::kAreaWidth] = Round(clip_rect_.Width() * cosine_);
        record[ThreeDExchange::kAreaHeight] = clip_rect_.north - clip_rect_.south;
    }
    if (clear_points) std::fill_n(&record[kFirstPointSlot], kPointSlots, 0);
    WriteSettings(record);
    exchange_.PutRec(record.data(), sizeof record);
    // Word C is read again rather than restored from the earlier value, which would undo bits set
    // in it meanwhile.
    status = exchange_.GetStatC() & ~kWritingRecord;
    exchange_.PutStatC(status);
    return status;
}

std::optional<GeoPoint> ThreeDLink::ViewerCursor() const {
    if (!IsAvailable() || !user_down_ || facts_.follow_ship || (exchange_.GetStatC() & kRecordHeld))
        return std::nullopt;
    ThreeDExchange::Record record{};
    exchange_.GetRec(record.data(), sizeof record);
    const std::int32_t x = record[ThreeDExchange::kViewerCursor];
    const std::int32_t y = record[ThreeDExchange::kViewerCursor + 1];
    // Off the clip, the viewer points at nothing on the chart.
    if (x < 0 || y < 0 || x > record[ThreeDExchange::kAreaWidth] || y > record[ThreeDExchange::kAreaHeight])
        return std::nullopt;
    // Undoes the scaling of WritePositions: with a factor of 0.5, an x of 1000 lies 2000 units
    // east of the clip's west edge. The sum is unsigned so that it wraps past the end of the
    // 32-bit range, where signed addition would be undefined.
    const auto east = static_cast<std::uint32_t>(Round(x / cosine_));
    return GeoPoint{.La = static_cast<std::int32_t>(static_cast<std::uint32_t>(clip_rect_.west) + east),
                    .Fi = clip_rect_.south + y};
}

void ThreeDLink::NoteColourScheme() {
    if (!IsAvailable()) return;
    // The record goes first, so that the new palette is normally in place when word A announces
    // the change.
    Export3DClipPoints(false, false);
    exchange_.PutStatA(exchange_.GetStatA() | kSchemeChanged);
}

bool ThreeDLink::NoteSwitchOff() {
    if (!IsAvailable()) return false;
    exchange_.PutStatA(exchange_.GetStatA() | kConsoleClosing);
    return true;
}

void ThreeDLink::SendPositions() {
    // The positions are the first words of the record, written alone.
    constexpr std::size_t kPositionBytes = (kFurtherPosition + 2) * sizeof(std::int32_t);
    if (!IsAvailable() || !user_down_ || !View3DReady) return;
    const int status = exchange_.GetStatC();
    if (status & kRecordHeld) return;
    exchange_.PutStatC(status | kWritingRecord);
    ThreeDExchange::Record& record = exchange_.ExchangeRecord;
    exchange_.GetRec(record.data(), sizeof record);
    WritePositions(record);
    exchange_.PutRec(record.data(), kPositionBytes);
    exchange_.PutStatA(exchange_.GetStatA() | kPositionsMoved);
    exchange_.PutStatC(exchange_.GetStatC() & ~kWritingRecord);
}

// Own ship and the pointer, in the units of the clip; -1 where the viewer's picture does not show them.
void ThreeDLink::WritePositions(ThreeDExchange::Record& record) const {
    // All four words are reset first, so a position that is not put below does not keep its old
    // value.
    std::fill_n(&record[kOwnShip], 4, -1);
    if (user_down_ && ship_.OwnShipPlaced) {
        const auto put = [&](int slot, GeoPoint position) {
            record[slot] = Round(LongitudeDifference(clip_rect_.west, position.La) * cosine_);
            record[slot + 1] = position.Fi - clip_rect_.south;
        };
        put(kOwnShip, ship_.OwnShipGeo);
        // A pointer off the clip is nowhere in the viewer's picture.
        if (facts_.pointer && clip_rect_.Contains(*facts_.pointer)) put(kFurtherPosition, *facts_.pointer);
    }
}

// Turns settings into the record's integers. Depths are negative hundredths, so 10 becomes -1000;
// a hidden contour is an interval of 0; and any scheme but the first shifts the palette by 4, so
// palette 2 becomes 6.
void ThreeDLink::WriteSettings(ThreeDExchange::Record& record) const {
    WritePositions(record);
    const Settings& s = settings_;
    record[kFromDepth] = Round(s.ThreeDFromDepth * -100.0);
    record[kToDepth] = Round(s.ThreeDToDepth * -100.0);
    record[kDepthScale] = Round(s.ThreeDDepthScale * 150.0);
    record[kContourInterval] = s.ThreeDContourShow ? s.ThreeDContourInterval * 100 : 0;
    record[kPalette] = s.ThreeDPalette + (s.daylight == 0 ? 0 : kPalettesPerScheme);
    // A colour index out of range takes the nearest valid code instead of reading past the table.
    const int colour = std::clamp(s.ThreeDContourColour, 0, static_cast<int>(std::size(kContourColourCodes)) - 1);
    record[kContourColour] = kContourColourCodes[colour];
    record[kRelief] = s.ThreeDRelief ? 1 : 0;
    record[kFlags] = kAlwaysFlags | (facts_.follow_ship ? kFollowShipFlag : 0);
}

std::optional<int> ThreeDLink::Export3DClip() {
    if (!IsAvailable()) return std::nullopt;
    const int status = exchange_.GetStatC();
    exchange_.PutStatC(status | kWritingPoints);
    // Must come before the point file and the record, which both scale by it. It stays in force
    // for SendPositions and ViewerCursor until the next export.
    cosine_ = CosineOf(clip_rect_.south);
    int count = 0;
    const QByteArray content = PointFile(count);
    // Readers find either the last file whole or this one whole.
    if (!SaveFile(PointFilePath(), content)) {
        // Puts word C back as it was before the attempt; word A stays unchanged, so no new points
        // are announced.
        exchange_.PutStatC(status);
        return std::nullopt;
    }
    exchange_.PutStatC(exchange_.GetStatC() & ~kWritingPoints & kPointsKept);
    Export3DClipPoints(true, false);
    exchange_.PutStatA(exchange_.GetStatA() | kPointsReady);
    // A picture signalled before this export is withdrawn, so TakePictureSignal does not report it
    // afterwards.
    exchange_.PutStatB(exchange_.GetStatB() & ~kPictureReady);
    return count;
}

// The data source decides what goes in: 1 takes only the soundings and recorded depths, above 1
// adds the chart's, and 0 takes the chart's alone. The header needs the final count, so it is made
// last and put in front.
QByteArray ThreeDLink::PointFile(int& count) {
    QByteArray lines;
    const auto relative = [this](GeoPoint position) {
        return std::pair(Round(LongitudeDifference(clip_rect_.west, position.La) * cosine_),
                         position.Fi - clip_rect_.south);
    };
    const auto add_sounding = [&](GeoPoint position, double depth) {
        // Depths of 0 or less are not written or counted. The minus sign is part of the format, so
        // 12.3 is written as -12.3, below the surface.
        if (depth <= 0) return;
        const auto [x, y] = relative(position);
        lines += FormatBytes("%d %d -%.1f\r\n", x, y, depth);
        ++count;
    };

    // The marks belong to window pixels, so those of an earlier export would hide the wrong chart
    // depths. With source 0 the cleared grid lets every chart point through.
    grid_.Clear();
    const int source = settings_.ThreeDDataSource;
    if (source > 0) {
        // The recorded depths lie among the chart's; only the operator's soundings push chart depths out.
        seabed_.DrawDepthData(clip_rect_, DepthDataMode::kTextExport, [&](const DepthPoint& point) {
            // Recorded depths are stored in tenths: 123 becomes 12.3 before the unit factor.
            add_sounding(point.centre, point.depth * 0.1 * settings_.DepthUnitFactor);
        });
        // If the objects cannot be read, the loop gets an empty list and the export goes on
        // without them.
        for (const UserObjectRecord& symbol :
             database_.Objects(ObjectKind::kSymbol).value_or(std::vector<UserObjectRecord>{})) {
            if (!symbol.name.startsWith(QChar(kDepthMarkSign)) && !symbol.name.startsWith(QChar(kSlashDepthSign)))
                continue;
            const GeoPoint position = ToGeoPoint(symbol.start);
            if (!clip_rect_.Contains(position)) continue;
            // A sounding without a depth still keeps the chart's depths away from where it was taken.
            grid_.MarkSounding(view_.GeoToPoint(position));
            add_sounding(position, SymbolDepth(symbol, settings_.DepthUnitFactor));
        }
    }
    std::vector<TMap3DPoint> chart_points;
    manager_.Export3DClip(view_, static_cast<float>(settings_.ThreeDDotSpacing),
                          static_cast<float>(settings_.DepthUnitFactor), chart_points);
    if (source != 1) {
        for (const TMap3DPoint& point : chart_points) {
            if (grid_.IsMarked(point.window)) continue;
            lines += FormatBytes("%d %d %.1f\r\n", point.x, point.y, point.z);
            ++count;
        }
    }
    return PointFileHeader(count) + lines;
}

// Taking the signal clears it, so each one is reported once. A word B of 0x10103 returns true and
// becomes 0x0003.
bool ThreeDLink::TakePictureSignal() {
    if (!IsAvailable() || !(exchange_.GetStatB() & kPictureReady)) return false;
    // The status is a 16-bit word: whatever stands above it is not the viewer's, and is cleared with the sign.
    constexpr int kStatusWord = 0xFFFF;
    exchange_.PutStatB(exchange_.GetStatB() & kStatusWord & ~kPictureReady);
    return true;
}

void ThreeDLink::CountDown() {
    // The order of the tests matters: the count falls on each beat even with no button down, and
    // stays at 0 until it is armed again. Armed with 3, it acts on the third beat, once; if no
    // button is down then, that rewrite is dropped.
    if (countdown_ <= 0 || --countdown_ > 0 || !AnyDown() || !IsAvailable()) return;
    Export3DClipPoints(false, false);
    exchange_.PutStatA(exchange_.GetStatA() | kRecordRewritten);
}

}  // namespace kestrova
