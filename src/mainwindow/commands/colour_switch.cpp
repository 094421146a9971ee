/*
 * Changes the colours in two stages. DaylightChange stores the scheme and raises a request;
 * ApplyColourTable builds the colours from the stored settings, so it can also be run alone.
 */
#include "mainwindow/commands/colour_switch.h"

#include "core/settings/settings.h"
#include "core/startup/program_state.h"
#include "core/state/requests.h"
#include "widgets/theme/theme.h"

namespace kestrova {

ColourSwitch::ColourSwitch(const ProgramState& program, Settings& settings, Requests& requests, ChartColours& colours)
    : program_(program), settings_(settings), requests_(requests), colours_(colours) {}

void ColourSwitch::DaylightChange(int index) {
    // Until the devices are ready a choice is dropped, not kept for later.
    if (!program_.DevicesReady) return;
    const ColourScheme scheme = ColourSchemeOf(index);
    settings_.daylight = static_cast<int>(scheme);
    requests_.ColourSchemeChanged.Set();
    Q_EMIT SchemeChosen(scheme);
}

void ColourSwitch::ApplyColourTable() {
    const ColourScheme scheme = ColourSchemeOf(settings_.daylight);
    colours_ =
        ChartColours(palette_source_(scheme), {.scheme = scheme,
                                               .Int1Presentation = settings_.pres_mode == PresentationMode::kInt1,
                                               .ecs_new_colors = settings_.ecs_new_colors});
    // Must follow the assignment, so that the widgets get the new colours; the redraw requests
    // then cover both charts.
    ApplyColourScheme(colours_);
    requests_.RedrawPending.Set();
    requests_.OverviewRedrawRequest.Set();
}

}  // namespace kestrova
