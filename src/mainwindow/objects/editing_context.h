/// What the commands and chart tools for routes, symbols and lines work on.
#pragma once

#include "core/language/message_texts.h"
#include "core/settings/settings.h"
#include "core/state/interaction_state.h"
#include "core/state/requests.h"
#include "core/state/route_buffers.h"
#include "overlays/objects/shown_objects.h"
#include "platform/clock.h"
#include "platform/prompts.h"
#include "userdata/user_data.h"

namespace kestrova {

struct EditingContext {
    UserData& data;
    RouteBuffers& routes;
    InteractionState& interaction;
    Settings& settings;
    Requests& requests;
    const Clock& clock;
    Prompts& prompts;
    const MessageTexts& texts;

    ObjectScene Scene() const { return {data, routes, interaction, settings, clock}; }
};

}  // namespace kestrova
