/// Files received NAVTEX messages in the ring, and keeps the ring in Navtex.txt between runs.
#pragma once

#include <bitset>

#include "core/state/navtex_state.h"

namespace kestrova {

class ProgramFolder;

inline constexpr qsizetype kMaxNavtexTextLength = 100'000;

/// The stations whose messages are wanted, by their letters on 490 and 518 kHz.
class NavtexStationFilter {
public:
    NavtexStationFilter(const NavtexStationTable& stations, const Settings_typ& settings);

    /// Other frequencies have no station letters to choose from: any letter passes.
    bool Passes(const NavtexMessage& message) const;

private:
    std::bitset<26> on_490_;
    std::bitset<26> on_518_;
};

/// The station nearest to own ship is always wanted. It stays selected when the ship has moved on.
void SelectNearestNavtexStation(const NavtexStationTable& stations, GeoPoint own_ship, Settings_typ& settings);

enum class NavtexFiling { kStored, kReplacedWorseCopy, kRepeat };

/// A new message takes the place of the oldest. A repeat only replaces a text that came with more bad characters.
NavtexFiling FileNavtexMessage(NavtexState& navtex, NavtexMessage message, DayCount now);

bool SaveNavtexMessages(const NavtexState& navtex, const ProgramFolder& folder);
/// For start-up. A damaged header ends the reading; what was read before it stays.
void LoadNavtexMessages(NavtexState& navtex, const ProgramFolder& folder);

}  // namespace kestrova
