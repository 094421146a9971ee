/// The settings that every run starts afresh, and those that are held within reason at start-up.
#pragma once

namespace kestrova {

/// The dates that a filter of tracks or objects keeps, as day counts: 1 January 1980, also its date until one is
/// chosen, and 14 May 2042.
inline constexpr double kFirstFilterDay = 29221;
inline constexpr double kLastFilterDay = 52000;

class HostControl;
struct Settings;

/// Once, after the settings have been read and before anything shows them.
void ApplyStartValues(Settings& settings, const HostControl& host);

}  // namespace kestrova
