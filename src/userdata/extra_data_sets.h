/// The user data sets drawn beside the one in use: each set of `ExtraDataSetMask` read into memory, to be looked at
/// and never changed.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "userdata/user_data.h"

namespace kestrova {

class ExtraDataSets {
public:
    ExtraDataSets(ProgramFolder folder, const Settings& settings, const Clock& clock);
    ~ExtraDataSets();

    /// Reads the sets of `ExtraDataSetMask` anew, all but the one in use. Their files are closed again at once, so
    /// that the set can be chosen, copied or deleted while it is drawn.
    void Reload();
    /// In the order of their letters.
    std::vector<const UserData*> Sets() const;

private:
    ProgramFolder folder_;
    const Settings& settings_;
    const Clock& clock_;
    /// What the sets are opened with: their recorded depths stay where they are.
    Settings reading_;
    std::array<std::unique_ptr<UserData>, 6> sets_;
};

}  // namespace kestrova
