/// Which of the stored objects the operator's date and colour filters let through, to be drawn and picked.
#pragma once

#include <cstdint>

#include "userdata/store/user_records.h"

namespace kestrova {

class Clock;
class MarkedTracks;
class UserPicture;
struct Settings;

/// Make one for each redraw or click. The track and symbol buttons, and the line being edited, are the caller's affair.
class ObjectFilter {
public:
    ObjectFilter(const Settings& settings, const Clock& clock, const MarkedTracks& marked);

    /// Routes and index lines always pass.
    bool Shows(const UserObjectRecord& object) const;

private:
    /// From `from` to `to`, and from `after` on. Seconds since 1970.
    struct TimeWindow {
        std::int64_t from = 0;
        std::int64_t to = 0;
        std::int64_t after = 0;

        bool Holds(std::int64_t time) const { return (time >= from && time <= to) || time >= after; }
    };

    bool ShowsTrack(const UserObjectRecord& track) const;
    bool Passes(const UserObjectRecord& object) const;

    const Settings& settings_;
    const MarkedTracks& marked_;
    TimeWindow tracks_;
    TimeWindow objects_;
};

struct TrackTotals {
    int count = 0;
    double miles = 0;
};
/// Of the tracks that the filter lets through and that reach into the box.
TrackTotals ShownTrackTotals(const UserPicture& picture, const ObjectFilter& filter, const GeoRect& box);

/// While the filter is in force, lets a symbol or line that was just made through it. True when that changed what the
/// chart shows.
bool RevealNewObject(Settings& settings, const UserObjectRecord& object);

}  // namespace kestrova
