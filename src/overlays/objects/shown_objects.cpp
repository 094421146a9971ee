/*
 * Decides whether one user object is on the chart, from the symbol and track buttons, the route
 * buffers, the interaction state and the object filter. Index lines follow the route buffers,
 * routes always show, and the rest answer to a button and the filter, save a line that is in use.
 */
#include "overlays/objects/shown_objects.h"

#include "core/settings/settings.h"
#include "core/state/interaction_state.h"
#include "userdata/user_data.h"

namespace kestrova {

ShownObjects::ShownObjects(const ObjectScene& scene)
    : scene_(scene), filter_(scene.settings, scene.clock, scene.data.marked_tracks) {}

bool ShownObjects::operator()(const UserObjectRecord& object) const {
    const Settings& settings = scene_.settings;
    const InteractionState& interaction = scene_.interaction;
    if (IsIndexLine(object))
        return object.RouteId() == scene_.routes.PrimaryRoute.id || object.RouteId() == scene_.routes.SecondaryRoute.id;

    switch (object.kind) {
        case ObjectKind::kTrack: return settings.track_btn_down && filter_.Shows(object);
        case ObjectKind::kRoute: return true;
        case ObjectKind::kLine:
            if (object.id == interaction.ImportantLineId || object.id == interaction.SelectedObjectId) return true;
            if (interaction.RouteSelectionMode == ToolObject::kLine) return true;
            break;
        default: break;
    }
    // This lifts only the button: the filter can still hide a danger or a man overboard.
    const bool always = object.kind == ObjectKind::kSymbol
                            ? object.Colour() == user_colour::kRed && object.SymbolCode() == kManOverboardSymbol
                            : object.IsDanger();
    return (always || settings.symbol_btn_down) && filter_.Shows(object);
}

// An index line whose route id finds nothing, or something other than a route, goes on to the
// button and filter in operator().
bool ShownObjects::IsIndexLine(const UserObjectRecord& object) const {
    if (object.kind != ObjectKind::kIndexLine) return false;
    const PictureObject* route = scene_.data.picture.Find(object.RouteId());
    return route && route->record.kind == ObjectKind::kRoute;
}

}  // namespace kestrova
