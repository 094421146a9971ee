/*
 * Answers queries about radar targets by finding the table that belongs to a source and copying
 * parts of one slot, or of the table's analysis, into the caller's memory. Arguments are checked
 * first, so a bad one gives -4 even when the source is not set, which gives -1. Some reads also
 * change the table: they clear a mark or an update count, so that the same news is not reported
 * twice. Deleting a track leaves a negative count behind, which `ArpaStore::StoreTarget` works off
 * before it fills the track again.
 */
#include "radarlink/radar/arpa_queries.h"

namespace kestrova::radar {
namespace {

// Target numbers start at 1 and map to slot `target - 1`; the alarm queries below take the slot
// index itself, from 0.
bool IsTarget(int target) {
    return target >= 1 && target <= kArpaTargets;
}

/// Runs `f` on the source's table; -1 for a source that is not set.
template <typename F>
int OnTable(RadarModule& module, int source, F&& f) {
    const auto place = module.ArpaPlaceOf(source);
    if (!place) return -1;
    return module.Targets().WithTable(*place, std::forward<F>(f));
}

// Leaves the caller's `life`, `update_count` and `time` as they were.
void CopyReceived(const ArpaTargetInfo& from, ArpaTargetInfo& to) {
    to.status = from.status;
    to.raw_word_22 = from.raw_word_22;
    to.raw_byte_20 = from.raw_byte_20;
    to.x1 = from.x1;
    to.y1 = from.y1;
    to.vxA = from.vxA;
    to.vyA = from.vyA;
    to.vxB = from.vxB;
    to.vyB = from.vyB;
    to.x2 = from.x2;
    to.y2 = from.y2;
    to.mark = from.mark;
}

// Copies the whole struct, then puts back the three bookkeeping fields the caller had, so new
// fields are passed on without a change here.
void CopyTrack(const ArpaTrackInfo& from, ArpaTrackInfo& to) {
    const std::int16_t life = to.life;
    const std::int16_t updates = to.update_count;
    const std::int32_t time = to.time;
    to = from;
    to.life = life;
    to.update_count = updates;
    to.time = time;
}

/// The first slot with an update waiting, copied and its count cleared; -2 when none.
template <typename Member, typename Copy>
int NextUpdated(RadarModule& module, int source, std::int32_t* target, std::int32_t* time, Member member, Copy copy) {
    return OnTable(module, source, [&](ArpaStore::Table& table) {
        // Each call starts again at slot 0. With updates in slots 0 and 4, three calls give target
        // 1, target 5 and then -2.
        for (int slot = 0; slot < kArpaTargets; ++slot) {
            auto& info = table.slots[static_cast<std::size_t>(slot)].*member;
            // Negative counts mark a deleted track and are passed over like zero.
            if (info.update_count <= 0) continue;
            copy(info);
            *target = slot + 1;
            *time = info.time * 10;
            info.update_count = 0;
            return 0;
        }
        return -2;
    });
}

}  // namespace

int GetTargetInfo(RadarModule& module, int32_t source, int32_t target, ArpaTargetInfo* record) {
    if (record == nullptr || !IsTarget(target)) return -4;
    return OnTable(module, source, [&](ArpaStore::Table& table) {
        ArpaTargetInfo& info = table.slots[static_cast<std::size_t>(target - 1)].target;
        CopyReceived(info, *record);
        // The mark is handed out once; it reads 0 until the next stored record sets it again. The
        // update count is untouched, so `GetNextTargetInfo` still reports this target.
        info.mark = 0;
        // The record has been filled even when -2 says that it has expired.
        return info.life <= 0 ? -2 : 0;
    });
}

int GetNextTargetInfo(RadarModule& module, int32_t source, int32_t* target, ArpaTargetInfo* record, int32_t* time) {
    if (target == nullptr || record == nullptr || time == nullptr) return -4;
    return NextUpdated(module, source, target, time, &ArpaStore::Slot::target,
                       [&](const ArpaTargetInfo& info) { CopyReceived(info, *record); });
}

int GetArpaInfo(RadarModule& module, int32_t source, int32_t target, ArpaTrackInfo* record) {
    if (record == nullptr || !IsTarget(target)) return -4;
    return OnTable(module, source, [&](ArpaStore::Table& table) {
        const ArpaTrackInfo& info = table.slots[static_cast<std::size_t>(target - 1)].track;
        CopyTrack(info, *record);
        return info.life <= 0 ? -2 : 0;
    });
}

int GetNextArpaInfo(RadarModule& module, int32_t source, int32_t* target, ArpaTrackInfo* record, int32_t* time) {
    if (target == nullptr || record == nullptr || time == nullptr) return -4;
    return NextUpdated(module, source, target, time, &ArpaStore::Slot::track,
                       [&](const ArpaTrackInfo& info) { CopyTrack(info, *record); });
}

int DeleteArpaInfo(RadarModule& module, int32_t source, int32_t target) {
    if (!IsTarget(target)) return -4;
    return OnTable(module, source, [&](ArpaStore::Table& table) {
        ArpaTrackInfo& info = table.slots[static_cast<std::size_t>(target - 1)].track;
        info = ArpaTrackInfo{};
        // The next two accepted target records only raise this to -1 and 0; the third fills the
        // track again. The slot's `target` part is not deleted.
        info.update_count = -2;
        return 0;
    });
}

int GetJudgeInfo(RadarModule& module, int32_t source, int32_t target, ArpaJudgeInfo* record) {
    if (record == nullptr || !IsTarget(target)) return -4;
    return OnTable(module, source, [&](ArpaStore::Table& table) {
        const ArpaJudgeInfo& info = table.slots[static_cast<std::size_t>(target - 1)].judge;
        record->j1 = info.j1;
        record->j2 = info.j2;
        record->j3 = info.j3;
        record->j4 = info.j4;
        record->unused = info.unused;
        return info.life < 1 ? -2 : 0;
    });
}

// An expired target reports 0 whatever its stored alarm says, because the flag itself is not
// cleared by aging.
int GetTargetCpaTcpa(RadarModule& module, int32_t source, int32_t slot, int16_t* alarm) {
    if (alarm == nullptr || slot < 0 || slot >= kArpaTargets) return -4;
    return OnTable(module, source, [&](ArpaStore::Table& table) {
        const ArpaStore::Slot& entry = table.slots[static_cast<std::size_t>(slot)];
        *alarm = entry.target.life != 0 ? entry.alarms.cpa_alarm : std::int16_t{0};
        return 0;
    });
}

// Gives 1 if at least one live target has its alarm set, else 0.
int GetTargetCpaTcpaAll(RadarModule& module, int32_t source, int16_t* alarm) {
    if (alarm == nullptr) return -4;
    return OnTable(module, source, [&](ArpaStore::Table& table) {
        *alarm = 0;
        for (const ArpaStore::Slot& entry : table.slots)
            if (entry.target.life != 0 && entry.alarms.cpa_alarm != 0) *alarm = 1;
        return 0;
    });
}

int GetTargetProximity(RadarModule& module, int32_t source, int32_t slot, int16_t* proximity) {
    if (proximity == nullptr || slot < 0 || slot >= kArpaTargets) return -4;
    return OnTable(module, source, [&](ArpaStore::Table& table) {
        *proximity = table.slots[static_cast<std::size_t>(slot)].alarms.proximity;
        return 0;
    });
}

int GetAnalyseInfo(RadarModule& module, int32_t source, int32_t zero, int16_t* values) {
    if (values == nullptr || zero != 0) return -4;
    return OnTable(module, source, [&](ArpaStore::Table& table) {
        const ArpaAnalyseInfo& info = table.analysis;
        // Returns before writing, so without an analysis the caller's array stays as it was.
        if (info.life == 0) return -2;
        for (std::size_t i = 0; i < info.values.size(); ++i) values[i] = info.values[i];
        // The extra values start at index 32 and index 35 is set to zero, so the caller's array
        // needs at least 36 elements.
        for (std::size_t i = 0; i < info.extra.size(); ++i) values[32 + i] = info.extra[i];
        values[35] = 0;
        return 0;
    });
}

}  // namespace kestrova::radar
