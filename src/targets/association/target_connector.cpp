/*
 * Collects the slots that are one ship into entries and writes into the assoc_mark of the members
 * which places their group has filled; IsTargetShown then needs only the mark and the settings.
 * UpdateTarget rechecks the slot's old entry, files the slot by MMSI, correlation number or target
 * id, files its neighbours again and has CheckEntry drop what no longer belongs and renew the
 * marks. The indexes hold positions in entries_, so an emptied entry keeps its position until
 * Purge erases it and rebuilds them.
 */
#include "targets/association/target_connector.h"

#include <algorithm>
#include <bit>

#include "core/settings/settings.h"
#include "targets/target_filter.h"

namespace kestrova {
namespace {

constexpr int kIdsPerInput = 1000;

template <typename Map>
std::optional<typename Map::mapped_type> LookUp(const Map& map, typename Map::key_type key) {
    const auto found = map.find(key);
    return found != map.end() ? std::optional(found->second) : std::nullopt;
}

/// The target that the correlation number names, where the radar uses target numbers for it.
std::int32_t PartnerId(const Arpa_typ& target) {
    // The last three digits of the id give way to the correlation number: id 1042 with correlation
    // 17 names target 1017, on the same input.
    return target.id - target.id % kIdsPerInput + target.correlation;
}

std::int32_t LinkedMmsi(const Arpa_typ& target) {
    return target.static_block.linked_mmsi;
}

/// The members that are drawn in preference to this one.
std::uint8_t PreferredMembers(const Arpa_typ& target, bool show_as_ais) {
    using namespace assoc_bit;
    // The second radar's target gives way to the first radar's target of the same sort. The
    // setting decides whether echoes give way to AIS and heading targets or the other way round.
    const bool second = target.Radar() == 1;
    if (target.kind != TargetKind::kRadar) {
        return show_as_ais ? kHeading1 | kHeading2 : kHeading1 | kPlain1 | kHeading2 | kPlain2;
    }
    if (target.IsAisByRadar()) return (second ? kHeading1 : 0) | (show_as_ais ? 0 : kPlain1 | kPlain2);
    return (second ? kPlain1 : 0) | (show_as_ais ? kHeading1 | kHeading2 | kAis : 0);
}

}  // namespace

// A hit tells which entry the target's key leads to, not that the slot is a member of it:
// FileAisVessel uses it to find the entry that a vessel has yet to join.
std::optional<std::size_t> target_connector::EntryOf(int slot) const {
    if (!table_.HasTarget(slot)) return std::nullopt;
    const Arpa_typ& target = table_[slot];
    return LookUp(target.IsAis() ? by_mmsi_ : by_radar_id_, target.id);
}

void target_connector::UpdateTarget(int slot) {
    if (!table_.HasTarget(slot)) return;
    // The old entry is checked before the slot is filed anew, as its key may lead elsewhere
    // afterwards and the old group would keep a member that has left.
    LeaveEntry(slot);
    const std::optional<std::size_t> filed = File(slot);
    if (!filed) return;
    // A new label or number may also bring in targets that matched nothing before, so the whole
    // table is gone through. Filing one of them can append to entries_ and move its storage; the
    // entry is therefore looked up by position each time and not held by reference.
    for (int other = 0; other < kTargetSlots; ++other) {
        if (other != slot && table_.HasTarget(other) && IsNeighbour(table_[other], entries_[*filed])) File(other);
    }
    CheckEntry(entries_[*filed]);
}

void target_connector::LeaveEntry(int slot) {
    const std::optional<std::size_t> index = EntryOf(slot);
    if (!index) return;
    CheckEntry(entries_[*index]);
    if (!entries_[*index].IsEmpty()) return;
    // An emptied entry loses all its keys, so that the next target with that MMSI starts a fresh
    // one. The entry itself stays, since erasing it would shift the positions that the other keys
    // hold.
    for (Index* keys : {&by_mmsi_, &by_radar_id_, &by_correlation_[0], &by_correlation_[1]}) {
        std::erase_if(*keys, [&](const auto& key) { return key.second == *index; });
    }
}

// The entries are searched for the slot, because EntryOf finds nothing for a slot without a
// target. CheckEntry then drops it and renews the marks of the rest.
void target_connector::ForgetSlot(int slot) {
    for (Entry& entry : entries_) {
        if (std::ranges::count(entry.members, std::optional(slot)) > 0) CheckEntry(entry);
    }
}

std::optional<std::size_t> target_connector::File(int slot) {
    const Arpa_typ& target = table_[slot];
    if (target.kind == TargetKind::kAisVessel) return FileAisVessel(slot);
    if (target.kind != TargetKind::kRadar) return std::nullopt;

    const std::optional<std::size_t> index = EntryForRadarTarget(target);
    if (!index) return std::nullopt;
    PlaceRadarTarget(entries_[*index], slot);
    // The id is filed too, so that the target still finds its group when a later report brings
    // neither label nor known correlation. A correlation of 0 means none and is never a key.
    by_radar_id_[target.id] = *index;
    if (target.correlation != 0) by_correlation_[target.Radar()][target.correlation] = *index;
    return index;
}

std::optional<std::size_t> target_connector::FileAisVessel(int slot) {
    const std::optional<std::size_t> index = EntryOf(slot);
    // A vessel never starts an entry: without a radar target that gave its MMSI there is none to
    // join.
    if (!index || entries_[*index].ais_slot() == slot) return index;
    Entry& entry = entries_[*index];
    // The mark of the vessel displaced is cleared, else it could stay hidden behind a group it has
    // left.
    Drop(entry.ais_slot());
    entry.ais_slot() = slot;
    for (const int radar : {0, 1}) {
        if (entry.hdg_slot(radar)) table_[*entry.hdg_slot(radar)].name = table_[slot].name;
    }
    return index;
}

std::optional<std::size_t> target_connector::EntryForRadarTarget(const Arpa_typ& target) {
    if (const std::int32_t mmsi = LinkedMmsi(target); mmsi != 0) {
        // The label outranks the correlation number. try_emplace keeps the position of a known
        // MMSI; for a new one it stores the present size, which is the position of the entry
        // appended next.
        const auto [place, is_new] = by_mmsi_.try_emplace(mmsi, entries_.size());
        if (is_new) entries_.emplace_back().mmsi = mmsi;
        entries_[place->second].corr[target.Radar()] = target.correlation;
        return place->second;
    }
    const std::optional<std::size_t> correlated = settings_.ttd_corr_is_target_num
                                                      ? LookUp(by_radar_id_, PartnerId(target))
                                                      : LookUp(by_correlation_[target.Radar()], target.correlation);
    // The target's own id comes last and keeps it in the group where it was filed before.
    return correlated ? correlated : LookUp(by_radar_id_, target.id);
}

void target_connector::PlaceRadarTarget(Entry& entry, int slot) {
    Arpa_typ& target = table_[slot];
    const bool has_heading = target.IsAisByRadar();
    std::optional<int>& place = has_heading ? entry.hdg_slot(target.Radar()) : entry.plain_slot(target.Radar());
    std::optional<int>& other_place = has_heading ? entry.plain_slot(target.Radar()) : entry.hdg_slot(target.Radar());
    // A target that has changed between echo and AIS target moves to the other place of its radar,
    // and must not fill both.
    if (other_place == slot) other_place.reset();
    if (place == slot) return;
    Drop(place);
    place = slot;
    // FileAisVessel copies the name when the vessel comes second, this line when the radar target
    // does.
    if (has_heading && entry.ais_slot()) target.name = table_[*entry.ais_slot()].name;
}

bool target_connector::IsNeighbour(const Arpa_typ& target, Entry& entry) const {
    if (target.kind == TargetKind::kAisVessel) return target.id == entry.mmsi;
    if (target.kind != TargetKind::kRadar) return false;
    // Entries are made only for an MMSI other than 0, so an unlabelled target, whose linked MMSI
    // is 0, cannot match here.
    if (LinkedMmsi(target) == entry.mmsi) return true;
    if (target.correlation == 0) return false;
    const int radar = target.Radar();
    if (!settings_.ttd_corr_is_target_num) return target.correlation == entry.corr[radar];
    // Where correlations are target numbers, the number is compared with the id of this radar's
    // own member, the one with a heading first.
    const std::optional<int> partner = entry.hdg_slot(radar) ? entry.hdg_slot(radar) : entry.plain_slot(radar);
    return partner && table_[*partner].id == PartnerId(target);
}

bool target_connector::IsRadarMember(int slot, int radar, const Entry& entry) const {
    const Arpa_typ& target = table_[slot];
    const bool is_tracked = target.status == TargetStatus::kTracked || target.status == TargetStatus::kAcquiring;
    // A correlation number that differs from the group's shuts the target out; 0 does not, nor is
    // it compared where the numbers name targets.
    const bool correlates =
        settings_.ttd_corr_is_target_num || target.correlation == 0 || target.correlation == entry.corr[radar];
    return !target.IsFree() && target.kind == TargetKind::kRadar && is_tracked && correlates;
}

bool target_connector::IsPlainMember(int slot, int radar, Entry& entry) const {
    const Arpa_typ& target = table_[slot];
    if (!IsRadarMember(slot, radar, entry)) return false;
    // A label decides alone. Without one, an echo belongs only by a correlation and only beside a
    // heading target of the same radar.
    if (LinkedMmsi(target) != 0) return LinkedMmsi(target) == entry.mmsi;
    const std::optional<int> partner = entry.hdg_slot(radar);
    return target.correlation != 0 && partner &&
           (!settings_.ttd_corr_is_target_num || table_[*partner].id == PartnerId(target));
}

void target_connector::Drop(std::optional<int>& member) {
    if (member) table_[*member].assoc_mark = 0;
    member.reset();
}

void target_connector::CheckEntry(Entry& entry) {
    // The heading place is checked before the plain one, as an unlabelled echo depends on it: once
    // the heading target is dropped, that echo goes too.
    for (const int radar : {0, 1}) {
        std::optional<int>& heading = entry.hdg_slot(radar);
        if (heading && !(IsRadarMember(*heading, radar, entry) && LinkedMmsi(table_[*heading]) == entry.mmsi)) {
            Drop(heading);
        }
        std::optional<int>& plain = entry.plain_slot(radar);
        if (plain && !IsPlainMember(*plain, radar, entry)) Drop(plain);
    }
    if (std::optional<int>& ais = entry.ais_slot()) {
        const Arpa_typ& vessel = table_[*ais];
        const bool is_gone = vessel.IsFree() || vessel.status == TargetStatus::kExpired || vessel.mmsi != entry.mmsi;
        // IsEmpty looks at the radar places only, so a vessel left alone is dropped as well. That
        // is why this follows the radar checks.
        if (is_gone || entry.IsEmpty()) Drop(ais);
    }

    unsigned mark = 0;
    // Bit i stands for member i: a first radar's heading target and a vessel give 1 + 16 = 17. A
    // lone member gets 0, as it has nothing to give way to.
    for (std::size_t i = 0; i < Entry::kMembers; ++i) mark |= entry.members[i] ? 1U << i : 0;
    if (std::popcount(mark) < 2) mark = 0;
    for (const std::optional<int>& member : entry.members) {
        if (!member) continue;
        table_[*member].assoc_mark = static_cast<std::uint8_t>(mark);
        table_[*member].activated |= mark != 0;
    }
}

void target_connector::Purge() {
    // The check comes before the erasing, so that members dropped here have their marks cleared
    // while their entry still exists.
    for (Entry& entry : entries_) CheckEntry(entry);
    std::erase_if(entries_, [](const Entry& entry) { return entry.IsEmpty(); });

    // Erasing has shifted the positions, so every index is built again from the entries left. Ids
    // of targets that are no longer members disappear with it.
    by_mmsi_.clear();
    by_radar_id_.clear();
    by_correlation_ = {};
    for (std::size_t index = 0; index < entries_.size(); ++index) {
        Entry& entry = entries_[index];
        by_mmsi_[entry.mmsi] = index;
        for (const int radar : {0, 1}) {
            if (entry.corr[radar] != 0) by_correlation_[radar][entry.corr[radar]] = index;
            for (const std::optional<int> member : {entry.hdg_slot(radar), entry.plain_slot(radar)}) {
                if (member) by_radar_id_[table_[*member].id] = index;
            }
        }
    }
}

bool target_connector::IsTargetShown(int slot) const {
    using namespace assoc_bit;
    if (!table_.HasTarget(slot)) return false;
    const Arpa_typ& target = table_[slot];
    const int switched_on = (settings_.arpa1_btn_down ? kHeading1 | kPlain1 : 0) |
                            (settings_.arpa2_btn_down ? kHeading2 | kPlain2 : 0) | (settings_.ais_btn_down ? kAis : 0);
    // With all buttons down and a group of first radar heading, first radar echo and AIS, the mark
    // is 1 + 2 + 16 = 19. Shown as AIS, the echo and the vessel each find a preferred bit and only
    // the heading target is drawn; otherwise only the echo is. A member whose button is up hides
    // nothing.
    return (target.assoc_mark & switched_on & PreferredMembers(target, settings_.show_ass_tgt_as_ais)) == 0;
}

std::optional<int> target_connector::NextAssociated(int slot) const {
    const std::optional<std::size_t> index = EntryOf(slot);
    if (!index) return std::nullopt;
    const auto& members = entries_[*index].members;
    const std::size_t own = std::ranges::find(members, std::optional(slot)) - members.begin();
    if (own == members.size()) return std::nullopt;
    // The steps run from 1 to 4 and wrap round, so the slot itself is never returned: from the AIS
    // place, index 4, the first one tried is (4 + 1) % 5 = 0.
    for (std::size_t step = 1; step < members.size(); ++step) {
        const std::optional<int> member = members[(own + step) % members.size()];
        if (member && IsTargetLayerOn(table_[*member], settings_)) return member;
    }
    return std::nullopt;
}

std::optional<int> target_connector::AisPartner(int slot) const {
    if (!table_.HasTarget(slot)) return std::nullopt;
    if (table_[slot].kind != TargetKind::kRadar) return slot;
    const std::optional<std::size_t> index = EntryOf(slot);
    return index ? entries_[*index].members.back() : std::nullopt;
}

std::optional<std::int32_t> target_connector::TtmTargetId(int radar, int ttm_number) const {
    return LookUp(ttm_links_[radar], ttm_number);
}

void target_connector::RemoveTtmLink(int radar, std::int32_t id) {
    auto& links = ttm_links_[radar];
    // The map is ordered by TTM number, so the first match has the lowest. Other numbers linked to
    // the same id stay.
    const auto link = std::ranges::find_if(links, [id](const auto& entry) { return entry.second == id; });
    if (link != links.end()) links.erase(link);
}

}  // namespace kestrova
