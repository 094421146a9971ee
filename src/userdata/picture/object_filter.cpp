/*
 * Decides which user objects and tracks are displayed, from their kind, date and colour. The
 * constructor turns the date settings into time ranges and Shows tests objects against them, so
 * changed dates or a passed midnight need a new filter. ShownTrackTotals sums up the tracks that
 * pass, and RevealNewObject loosens the settings so that neither switch nor colour hides a new
 * object.
 */
#include "userdata/picture/object_filter.h"

#include "core/settings/settings.h"
#include "core/time/ship_time.h"
#include "userdata/picture/user_picture.h"
#include "userdata/tracks/track_store.h"

namespace kestrova {
namespace {

// Values of `track_select_last_num_days` that are no number of days.
constexpr double kSelectedDates = 1000;
constexpr double kAllTracks = 2000;

/// Colour 10, which only other systems send, has the highest bit.
unsigned ColourBit(int colour) {
    // Colour 1 has bit 0 and colour 3 has bit 2, a value of 4.
    return colour == 10 ? 1u << 31 : 1u << (colour - 1);
}

bool InMask(int mask, int colour) {
    return (static_cast<unsigned>(mask) & ColourBit(colour)) != 0;
}

}  // namespace

ObjectFilter::ObjectFilter(const Settings& settings, const Clock& clock, const MarkedTracks& marked)
    : settings_(settings), marked_(marked) {
    const auto midnight = [&](const DayCount& date) { return DateToTimeT(date, settings.time_zone); };
    objects_ = {midnight(settings.obj_sel_from), midnight(settings.obj_sel_to), midnight(settings.obj_sel_after)};
    // One number carries the mode: below 1000 it is a count of days back from now, from 1000 to
    // below 2000 it selects the given dates, and from 2000 on the range is left as it was
    // initialised.
    const double days = settings.track_select_last_num_days;
    if (days < kSelectedDates) {
        tracks_ = {.to = -1, .after = midnight(ToDayCount(ZoneTimeNow(clock, settings.time_zone)) - days)};
    } else if (days < kAllTracks) {
        tracks_ = {midnight(settings.trk_sel_from), midnight(settings.trk_sel_to), midnight(settings.trk_sel_after)};
    }
}

bool ObjectFilter::Shows(const UserObjectRecord& object) const {
    const bool red = object.Colour() == user_colour::kRed;
    switch (object.kind) {
        case ObjectKind::kTrack: return ShowsTrack(object);
        case ObjectKind::kRoute:
        case ObjectKind::kIndexLine: return true;
        case ObjectKind::kSymbol:
            // A red man overboard symbol stays in view even with symbols switched off.
            if (red && object.SymbolCode() == kManOverboardSymbol) return true;
            return !settings_.obj_sel_fixed || (settings_.symb_show && Passes(object));
        // Red frees a line from the colour and date tests but not from line_show, while the kinds
        // in the default case are freed from both.
        case ObjectKind::kLine: return !settings_.obj_sel_fixed || (settings_.line_show && (red || Passes(object)));
        default: return !settings_.obj_sel_fixed || red || (settings_.line_show && Passes(object));
    }
}

bool ObjectFilter::ShowsTrack(const UserObjectRecord& track) const {
    const double days = settings_.track_select_last_num_days;
    // The last hours are shown by the ring and the track being recorded alone.
    if (days > 0 && days < 1) return false;
    // A marked track passes whatever its date and colour.
    if (marked_.IsTrackMarked(track.id)) return true;
    const bool by_colour = days >= kSelectedDates && days < kAllTracks;
    return tracks_.Holds(track.time) && (!by_colour || InMask(settings_.trk_sel_color, track.Colour()));
}

bool ObjectFilter::Passes(const UserObjectRecord& object) const {
    return InMask(settings_.obj_sel_color, object.Colour()) && objects_.Holds(object.time);
}

TrackTotals ShownTrackTotals(const UserPicture& picture, const ObjectFilter& filter, const GeoRect& box) {
    TrackTotals totals;
    for (const PictureObject* track : picture.ObjectsIn(ObjectKind::kTrack, box)) {
        if (!filter.Shows(track->record)) continue;
        ++totals.count;
        totals.miles += track->record.LengthMiles();
    }
    return totals;
}

bool RevealNewObject(Settings& settings, const UserObjectRecord& object) {
    const int colour = object.Colour();
    if (!settings.obj_sel_fixed || colour > user_colour::kBlack) return false;
    bool& shown = object.kind == ObjectKind::kSymbol ? settings.symb_show : settings.line_show;
    if (shown && InMask(settings.obj_sel_color, colour)) return false;
    shown = true;
    settings.obj_sel_color |= static_cast<int>(ColourBit(colour));
    return true;
}

}  // namespace kestrova
