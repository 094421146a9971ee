/// The settings that every run starts afresh, and those that are held within reason at start-up.
#pragma once

namespace kestrova {

class HostControl;
struct Settings;

/// Once, after the settings have been read and before anything shows them.
void ApplyStartValues(Settings& settings, const HostControl& host);

}  // namespace kestrova
