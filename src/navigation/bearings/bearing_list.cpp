/*
 * Makes, moves and crosses bearing lines, and keeps the list that holds them. The free functions
 * compute from their arguments alone, while BearingListState owns the records, the id counter and
 * two indexes into the list. Removing records shifts those indexes, so the methods that remove
 * also reset them. Ids stay with their records through such a shift and are turned back into
 * indexes by IndexOfId.
 */
#include "navigation/bearings/bearing_list.h"

#include <algorithm>

#include "geo/geodesy.h"
#include "geo/intersections.h"
#include "geo/leg.h"
#include "geo/units.h"
#include "platform/text.h"

namespace kestrova {
namespace {

constexpr double kNewLopGrowth = 1.25;
constexpr int kMaxEpLines = 3;

}  // namespace

QString RangeNote(double length) {
    return Format("Range %.02f NM", length);
}

TBearings MakeBearing(GeoPoint from, GeoPoint to, const QDateTime& time, BearingKind kind, bool is_lop,
                      const QString& note) {
    TBearings bearing;
    bearing.From = from;
    bearing.To = to;
    bearing.Time = time;
    bearing.Kind = kind;
    bearing.IsLop = is_lop;
    const RangeBearing way = RhumbLineInverse(from, to);
    bearing.Bearing = way.bearing;
    bearing.Length = way.distance;
    // A range's note is written from its measured length, and the note passed in is then ignored.
    bearing.Note = kind == BearingKind::kRange ? RangeNote(bearing.Length) : note;
    return bearing;
}

GeoPoint ObservationOrigin(GeoPoint own_ship, double course, double speed, double elapsed_hours) {
    // Runs her track backwards: two hours at 10 knots on course 090° put the observer 20 NM away
    // on 270°.
    return DirPosComputation(own_ship, elapsed_hours * speed, NormaliseCourse(course + 180));
}

double HoursSinceObservation(double now_day_fraction, double observed_day_fraction) {
    // Now 0.75 and observed 0.5 give 6 hours; an observed time later than now gives 0, not a
    // negative run.
    return std::max(0.0, now_day_fraction - observed_day_fraction) * 24;
}

TBearings ReAnchored(const TBearings& bearing, GeoPoint point) {
    TBearings moved = bearing;
    double length = bearing.Length;
    if (bearing.Kind != BearingKind::kRange) {
        // The line must still reach back as far as the old observer's end. With length 4 and that
        // end 5 NM from the point, a first move gives 5 × 1.25 = 6.25; a line that is already an
        // LOP would get 5.
        length = std::max(RhumbLineInverse(point, bearing.From).distance, bearing.Length);
        if (!bearing.IsLop) length *= kNewLopGrowth;
    }
    moved.To = point;
    // Along the rhumb line, so that the bearing stays exactly what it was.
    moved.From = RL_DirPosComputation(point, length, NormaliseCourse(bearing.Bearing + 180));
    moved.Length = length;
    moved.IsLop = true;
    return moved;
}

std::optional<QPoint> EstimatedPositionPixel(const std::vector<QLine>& lines) {
    if (lines.empty() || lines.size() > kMaxEpLines) return std::nullopt;
    if (lines.size() == 1) return lines.front().p1();
    const auto crossing = [](QLine a, QLine b) -> std::optional<QPoint> {
        const Intersection<QPoint> found = IntersectScreenSegments(a, b);
        // A crossing on the extension of either line does not count.
        if (found.code != Crossing::kWithinBoth) return std::nullopt;
        return found.point;
    };
    if (lines.size() == 2) return crossing(lines[0], lines[1]);
    int x = 0;
    int y = 0;
    int found = 0;
    // The modulo closes the ring, so the pairs are 0-1, 1-2 and 2-0. Pairs without a crossing are
    // left out of the mean: crossings at (10, 20) and (20, 40) alone give (15, 30).
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (const auto point = crossing(lines[i], lines[(i + 1) % lines.size()])) {
            x += point->x();
            y += point->y();
            ++found;
        }
    }
    if (found == 0) return std::nullopt;
    return QPoint(x / found, y / found);
}

void BearingListState::Clear() {
    BearingList.clear();
    // Numbering starts again, so an id kept from before the clearing may match a new record.
    NextId = 0;
    SelectedIndex = -1;
    MovingIndex = -1;
}

void BearingListState::Append(TBearings bearing) {
    // Replaces whatever id the record came with. Deleting does not turn the counter back, so ids
    // stay distinct until Clear.
    bearing.Id = NextId++;
    BearingList.push_back(std::move(bearing));
}

int BearingListState::TickedCount() const {
    return static_cast<int>(std::ranges::count_if(BearingList, &TBearings::Ticked));
}

// The pointers lead into BearingList itself and hold only until records are added or removed.
std::vector<const TBearings*> BearingListState::Ticked() const {
    std::vector<const TBearings*> ticked;
    for (const TBearings& bearing : BearingList) {
        if (bearing.Ticked) ticked.push_back(&bearing);
    }
    return ticked;
}

int BearingListState::IndexOfId(std::uint32_t id) const {
    const auto found = std::ranges::find(BearingList, id, &TBearings::Id);
    return found == BearingList.end() ? -1 : static_cast<int>(found - BearingList.begin());
}

void BearingListState::TickAll(bool ticked) {
    for (TBearings& bearing : BearingList) bearing.Ticked = ticked;
}

void BearingListState::DeleteTicked() {
    std::erase_if(BearingList, [](const TBearings& bearing) { return bearing.Ticked; });
    // Selects the last record left; an empty list gives -1, which means none.
    SelectedIndex = static_cast<int>(BearingList.size()) - 1;
    MovingIndex = -1;
}

BearingButtons BearingListState::Buttons() const {
    const int count = static_cast<int>(BearingList.size());
    const int ticked = TickedCount();
    // Three unticked records allow no exchange, while an empty list does. The limits for save_ep
    // are the counts that EstimatedPositionPixel accepts.
    return {.all = count > 1,
            .none = count > 1,
            .remove = ticked > 0,
            .exchange = ticked > 0 || count == 0,
            .save_ep = ticked >= 1 && ticked <= kMaxEpLines,
            .re_anchor = count > 0,
            .print = ticked > 0};
}

bool BearingListState::EditNote(int index, const QString& text, bool space_typed) {
    if (index < 0 || index >= static_cast<int>(BearingList.size())) return false;
    TBearings& bearing = BearingList[static_cast<std::size_t>(index)];
    if (bearing.Kind == BearingKind::kRange) {
        if (!text.isEmpty()) {
            bearing.Note = text;
            return false;
        }
        bearing.Note.clear();
        // The kind it had before it became a range is not kept, so it becomes this one in every
        // case.
        bearing.Kind = BearingKind::kOwnShipToCursor;
        return true;
    }
    // Only the whole text "range " in any letter case converts, and only when a space was just
    // typed; the measured length then replaces the text.
    if (space_typed && text.toLower() == QStringLiteral("range ")) {
        bearing.Kind = BearingKind::kRange;
        bearing.Note = RangeNote(bearing.Length);
        return true;
    }
    bearing.Note = text;
    return false;
}

}  // namespace kestrova
