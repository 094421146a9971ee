/// What the windows for routes and user objects work on.
#pragma once

#include "core/language/message_texts.h"
#include "core/state/interaction_state.h"
#include "core/state/own_ship_state.h"
#include "core/state/requests.h"
#include "core/state/route_buffers.h"
#include "core/state/view_state.h"
#include "platform/clock.h"
#include "platform/prompts.h"
#include "userdata/user_data.h"

namespace kestrova {

/// Only references: each window keeps a copy.
struct RouteWindowContext {
    UserData& data;
    RouteBuffers& routes;
    Settings& settings;
    Requests& requests;
    InteractionState& interaction;
    const ViewState& view;
    const OwnShipState& ship;
    const Clock& clock;
    const ProgramFolder& folder;
    const MessageTexts& messages;
    Prompts& prompts;

    R_typ& Route() const { return routes.EditRoute(); }
    /// The current route is being drawn or edited.
    bool RouteIsOpen() const { return Route().EditMode >= RouteMode::kDrawing; }
};

}  // namespace kestrova
