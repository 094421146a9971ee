#include "userdata/extra_data_sets.h"

#include "core/settings/settings.h"

namespace kestrova {

ExtraDataSets::ExtraDataSets(ProgramFolder folder, const Settings& settings, const Clock& clock)
    : folder_(std::move(folder)), settings_(settings), clock_(clock) {}

ExtraDataSets::~ExtraDataSets() = default;

void ExtraDataSets::Reload() {
    reading_ = settings_;
    // The seabed file is the active set's, and a set that is only looked at records no track.
    reading_.SeabedDatabaseOn = false;
    reading_.RecordingTrackId = 0;
    for (std::size_t set = 0; set < sets_.size(); ++set) {
        const int bit = 1 << set;
        sets_[set].reset();
        if (!(settings_.ExtraDataSetMask & bit) || settings_.ActiveDataSetMask == bit) continue;
        auto data = std::make_unique<UserData>(folder_, reading_, clock_);
        // A set that cannot be opened is not drawn; the operator hears of it when choosing it.
        if (!data->database.OpenUserDatabase(static_cast<DataSet>(set))) continue;
        data->picture.Reload();
        data->database.Close();
        sets_[set] = std::move(data);
    }
}

std::vector<const UserData*> ExtraDataSets::Sets() const {
    std::vector<const UserData*> sets;
    for (const auto& set : sets_) {
        if (set) sets.push_back(set.get());
    }
    return sets;
}

}  // namespace kestrova
