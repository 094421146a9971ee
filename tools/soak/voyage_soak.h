/// A day at sea in minutes: the whole main program on a clock that moves only when told, fed with a voyage's sentences,
/// its beats run by hand and timed, and its memory and open files sampled as it goes.
#pragma once

#include <QString>
#include <cstdint>

namespace kestrova {

struct SoakOptions {
    QString cells;               ///< Below this folder: the S-57 cells to sail on.
    int hours = 24;              ///< Of voyage.
    int warm_up_minutes = 60;    ///< Growth is measured from its end.
    int crowd = 60;              ///< AIS targets in each wave of traffic; a few radar targets come with them.
    QString samples;             ///< A CSV file of the samples, one a simulated minute; none when empty.
    QString home;                ///< The program folder, made anew and kept; a temporary one when empty.
    bool leave_at_once = false;  ///< Ends the process after the report, so that a heap profiler sees what was held.
};

/// Zero when memory and open files stayed flat after the warm-up and no beat took over 100 ms.
int SoakVoyage(const SoakOptions& options);

}  // namespace kestrova
