/// A day at sea in minutes: the whole main program on a clock that moves only when told, fed with a voyage's sentences,
/// its beats run by hand and timed, and its memory and open files sampled as it goes.
#pragma once

#include <QString>
#include <cstdint>

namespace kestrova {

struct SoakOptions {
    QString cells;             ///< Below this folder: the S-57 cells to sail on.
    int hours = 24;            ///< Of voyage.
    int warm_up_minutes = 60;  ///< Growth is measured from its end.
    int crowd = 60;            ///< AIS targets in each wave of traffic; a few radar targets come with them.
    QString samples;           ///< A CSV file of the samples, one a simulated minute; none when empty.
    QString home;              ///< The program folder, made anew and kept; a temporary one when empty.
    /// The radar link's base port (10000 to 30000) on loopback, where the simulated radar transmits from own ship; 0
    /// for no radar.
    int radar_port = 0;
    bool leave_at_once = false;
    bool quiet = false;  ///< Ends the process after the report, so that a heap profiler sees what was held.
};

struct SoakFindings {
    bool sailed = false;  ///< The console was set up, and the voyage was long enough to be judged.
    double longest_beat_ms = 0;
    std::int64_t slow_beats = 0;  ///< Over 100 ms.
    double heap_growth_mb = 0;    ///< Floor to floor, beyond what the track points that came in between take.
    double resident_growth_mb = 0;
    int files_growth = 0;    ///< Files and sockets open at the most in the last hour, beyond the most in the first one.
    int threads_growth = 0;  ///< Of the floor.
    int radar_echo_pictures = 0;  ///< The radar overlay's echoes drawn anew on the chart.
    int weather_minutes = 0;      ///< With the forecast shown at a scale that draws it.
    bool flat = false;

    bool Passed() const { return sailed && flat && slow_beats == 0; }
};

/// Prints a report in Markdown unless it is `quiet`.
SoakFindings SoakVoyage(const SoakOptions& options);

}  // namespace kestrova
