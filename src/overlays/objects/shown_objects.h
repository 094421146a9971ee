/// Which user objects are on the chart. What is not can be neither seen nor clicked.
#pragma once

#include "core/state/route_buffers.h"
#include "userdata/picture/object_filter.h"

namespace kestrova {

class UserData;
struct InteractionState;

/// What painters and chart tools read to know the user objects.
struct ObjectScene {
    const UserData& data;
    const RouteBuffers& routes;
    const InteractionState& interaction;
    const Settings& settings;
    const Clock& clock;
};

/// Make one for each redraw or click.
class ShownObjects {
public:
    explicit ShownObjects(const ObjectScene& scene);

    /// The mariner's dangers and a man overboard show even while the symbol button is up.
    bool operator()(const UserObjectRecord& object) const;
    /// False for the second kind of current arrow, which is stored as an index line of no route.
    bool IsIndexLine(const UserObjectRecord& object) const;

private:
    ObjectScene scene_;
    ObjectFilter filter_;
};

}  // namespace kestrova
