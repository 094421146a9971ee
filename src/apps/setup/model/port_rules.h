/// What follows from the sensor table for the ports, and how a table of an older release is brought up to date.
#pragma once

#include "core/settings/settings.h"

namespace kestrova {

class Prompts;

/// Replaces the ports, speeds and sentence ids that name nothing.
void LimitPortValues(Settings& settings);

/// Marks as active the ports that have an input or an output, and no others.
void MarkActivePorts(Settings& settings);

/// Before a save: the active marks, the speeds and outputs of the ports of special devices, and the alarm port.
void CollectSettings(Settings& settings);

/// For a settings file without `release_ver`, which has no rows for the alarm port and the options.
void MigrateSensorTable(Settings& settings, Prompts& prompts);

}  // namespace kestrova
