/// Groups the radar and AIS targets that are one ship, and decides which of them is drawn.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

#include "core/state/target_table.h"

namespace kestrova {

struct Settings;

/// Bits of Arpa_typ::assoc_mark: which members its group has.
namespace assoc_bit {
inline constexpr std::uint8_t kHeading1 = 1;
inline constexpr std::uint8_t kPlain1 = 2;
inline constexpr std::uint8_t kHeading2 = 4;
inline constexpr std::uint8_t kPlain2 = 8;
inline constexpr std::uint8_t kAis = 16;
}  // namespace assoc_bit

/// One ship. Each radar may report it twice: as an echo, and as an AIS target, which has a heading.
struct target_connection_data {
    static constexpr std::size_t kMembers = 5;

    std::array<int, 2> corr{};  ///< Each radar's correlation number for it.
    std::int32_t mmsi = 0;
    /// In the order of the mark's bits.
    std::array<std::optional<int>, kMembers> members;

    std::optional<int>& hdg_slot(int radar) { return members[2 * static_cast<std::size_t>(radar)]; }
    std::optional<int>& plain_slot(int radar) { return members[2 * static_cast<std::size_t>(radar) + 1]; }
    std::optional<int>& ais_slot() { return members.back(); }
    /// Without a radar target there is no association.
    bool IsEmpty() const { return !members[0] && !members[1] && !members[2] && !members[3]; }
};

/// Associations come from the radars alone: by a label that gives an MMSI, or by a correlation number.
class target_connector {
public:
    target_connector(TargetTable& table, const Settings& settings) : table_(table), settings_(settings) {}

    /// After the slot's status, label or correlation number has changed.
    void UpdateTarget(int slot);
    /// After the slot has been freed: the rest of its group must not stay hidden behind it.
    void ForgetSlot(int slot);
    /// Once a minute: drops the groups that are left without a radar target.
    void Purge();

    /// False when another member of its group is drawn in its place.
    bool IsTargetShown(int slot) const;
    /// The next member of its group whose button is down.
    std::optional<int> NextAssociated(int slot) const;
    /// The AIS member of a radar target's group. Any other target is its own partner.
    std::optional<int> AisPartner(int slot) const;

    /// On a TTD input a label tells which target a TTM number stands for.
    void SetTtmLink(int radar, std::int32_t id, int ttm_number) { ttm_links_[radar][ttm_number] = id; }
    /// The one with the lowest number.
    void RemoveTtmLink(int radar, std::int32_t id);
    std::optional<std::int32_t> TtmTargetId(int radar, int ttm_number) const;

private:
    using Entry = target_connection_data;
    using Index = std::unordered_map<std::int32_t, std::size_t>;

    std::optional<std::size_t> EntryOf(int slot) const;
    void LeaveEntry(int slot);
    std::optional<std::size_t> File(int slot);
    std::optional<std::size_t> FileAisVessel(int slot);
    std::optional<std::size_t> EntryForRadarTarget(const Arpa_typ& target);
    void PlaceRadarTarget(Entry& entry, int slot);
    bool IsNeighbour(const Arpa_typ& target, Entry& entry) const;
    void CheckEntry(Entry& entry);
    bool IsRadarMember(int slot, int radar, const Entry& entry) const;
    bool IsPlainMember(int slot, int radar, Entry& entry) const;
    void Drop(std::optional<int>& member);

    TargetTable& table_;
    const Settings& settings_;
    std::vector<Entry> entries_;
    // MMSIs and target numbers are kept apart, since one may equal the other.
    Index by_mmsi_;
    Index by_radar_id_;
    std::array<Index, 2> by_correlation_;
    std::array<std::map<int, std::int32_t>, 2> ttm_links_;
};

}  // namespace kestrova
