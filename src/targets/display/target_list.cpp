/*
 * Copies the vessels on the chart into rows, sorts them and formats their cells. RebuildList alone
 * chooses and orders rows; RefreshInPlace then looks each one up again through SlotOf and
 * overwrites its figures where it stands. Rows are matched by kind and id, never by slot, because
 * a slot may change hands between two calls.
 */
#include "targets/display/target_list.h"

#include <algorithm>
#include <cmath>

#include "platform/text.h"
#include "targets/display/shown_targets.h"
#include "targets/target_slots.h"

namespace kestrova {
namespace {

constexpr float kLongestInMinutes = 100;

/// A radar target that the radar has linked to a ship's MMSI goes by that, like the ship's AIS target.
QString DisplayName(const Arpa_typ& target) {
    if (!target.name.isEmpty()) return target.name.left(kTargetNameLength);
    // The opening bracket matters: CompareAisListTargets knows a nameless ship by it. A plain
    // radar number has none and sorts among the names.
    const std::int32_t mmsi = target.IsAis() ? target.mmsi : target.static_block.linked_mmsi;
    return target.IsAis() || mmsi != 0 ? Format("(MMSI: %d)", mmsi) : QString::number(target.id);
}

TargetListRow RowOf(const Arpa_typ& target) {
    using enum TargetAlertState;
    const bool in_alert = target.alert_state == kDangerous || target.alert_state == kAcknowledged;
    return {target.kind, target.id, DisplayName(target), target.pos, target.range, target.cpa, target.tcpa, in_alert};
}

/// Those that approach come first, then those that have passed, and last those that keep their distance.
int ApproachRank(const TargetListRow& row) {
    // Zero and NaN both get rank 2, since neither comparison holds for them.
    return row.tcpa > 0 ? 0 : row.tcpa < 0 ? 1 : 2;
}

}  // namespace

QStringList TargetListRow::Cells() const {
    const QString distance = range >= 0 ? Format("%.2f Nm", range) : QString("(lost)");
    if (std::isnan(cpa) || std::isnan(tcpa) || cpa == kNotAvailable || tcpa == kNotAvailable) {
        return {name, distance, {}, {}};
    }
    // The limit applies to the magnitude: 150 minutes reads "2.5 hr" and -150 reads "-2.5 hr".
    return {name, distance, Format("%.2f Nm", cpa),
            std::abs(tcpa) < kLongestInMinutes ? Format("%.1f min", tcpa) : Format("%.1f hr", tcpa / 60)};
}

bool CompareAisListTargets(const TargetListRow& a, const TargetListRow& b, TargetListColumn column) {
    switch (column) {
        case TargetListColumn::kName:
            // Names go before bracketed MMSIs. Here exactly one of the two is bracketed, so a
            // comes first if that one is b.
            if (a.name.startsWith(u'(') != b.name.startsWith(u'(')) return b.name.startsWith(u'(');
            return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
        case TargetListColumn::kDistance: return a.range < b.range;
        case TargetListColumn::kCpa: return std::pair(ApproachRank(a), a.cpa) < std::pair(ApproachRank(b), b.cpa);
        case TargetListColumn::kTcpa:
            // Within a rank the time nearest to now leads: 12, -3, 5 and 0 sort as 5, 12, -3, 0.
            return std::pair(ApproachRank(a), std::abs(a.tcpa)) < std::pair(ApproachRank(b), std::abs(b.tcpa));
    }
    return false;
}

void TargetList::RebuildList(TargetListColumn order) {
    rows_.clear();
    for (int slot = 0; slot < kTargetSlots; ++slot) {
        const Arpa_typ& target = shown_.Table()[slot];
        const bool is_vessel = target.kind == TargetKind::kAisVessel || target.IsAisByRadar();
        if (is_vessel && shown_.IsShown(slot)) rows_.push_back(RowOf(target));
    }
    // Stable, so rows that compare equal stay in slot order.
    std::ranges::stable_sort(rows_,
                             [order](const auto& a, const auto& b) { return CompareAisListTargets(a, b, order); });
}

void TargetList::RefreshInPlace() {
    for (TargetListRow& row : rows_) {
        if (const std::optional<int> slot = SlotOf(row)) {
            row = RowOf(shown_.Table()[*slot]);
        } else {
            // Cells shows a negative range as "(lost)". Kind and id are kept, so the row fills
            // again if a later refresh finds its target.
            row.range = -1;
            row.tcpa = 0;
        }
    }
}

std::optional<int> TargetList::SlotOf(const TargetListRow& row) const {
    // The kind tells what the id is: a radar target's number or an MMSI.
    return row.kind == TargetKind::kRadar ? slots_.FindByNumber(row.id) : slots_.FindByMmsi(row.id);
}

}  // namespace kestrova
