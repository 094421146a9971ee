/// Takes the input as a cyclone file: what reads must be a set of tracks in time order whose storms can be found at
/// any time and place along them.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "input_files.h"
#include "weather/cyclone_set.h"

namespace kestrova {
namespace {

void Check(const CycloneSet& cyclones) {
    const std::optional<double> start = cyclones.StartTime();
    const std::optional<double> end = cyclones.EndTime();
    // A set has both times or neither, so testing the start alone also covers the end read below.
    Require(start.has_value() == end.has_value());
    if (!start) return;
    Require(*start <= *end);
    for (const CycloneTrack& track : cyclones.Tracks()) {
        Require(!track.points.empty());
        // Equal neighbours pass, as in 3, 3, 5; only a step back in time fails.
        for (std::size_t i = 1; i < track.points.size(); ++i) Require(track.points[i - 1].time <= track.points[i].time);
        const double first = track.points.front().time;
        const double last = track.points.back().time;
        // For a track from 10 to 20 these are 10, 15, 20, 9 and 21; a time that gives no position
        // is skipped.
        for (const double time : {first, (first + last) / 2, last, first - 1, last + 1}) {
            const std::optional<CyclonePoint> point = CycloneSet::PositionAt(track, time);
            if (!point) continue;
            Require(std::isfinite(point->latitude) && std::isfinite(point->longitude));
            // Another track may lie as near, so the storm found need not be on this one.
            const std::optional<CycloneAt> found = cyclones.StormAt(time, point->latitude, point->longitude, 0.5);
            Require(found.has_value() && found->track != nullptr);
        }
    }
    // No particular answer is expected here; the calls need only return, at the poles too.
    for (const double latitude : {-90.0, 0.0, 45.0, 90.0}) {
        for (const double longitude : {-180.0, 0.0, 179.9}) (void)cyclones.StormAt(*start, latitude, longitude, 5);
    }
}

}  // namespace
}  // namespace kestrova

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kestrova;
    const CycloneSet::Read read = CycloneSet::ReadText(std::string_view(reinterpret_cast<const char*>(data), size));
    // A file without cyclones also counts as loaded and must carry a set; any other result must
    // carry none.
    const bool loaded =
        read.result == CycloneSet::ReadResult::kLoaded || read.result == CycloneSet::ReadResult::kNoCyclones;
    Require(loaded == read.cyclones.has_value());
    if (read.cyclones) Check(*read.cyclones);
    return 0;
}
