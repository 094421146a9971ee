/// Targets around own ship on a blank picture, for the painter's tests and benchmarks.
#pragma once

#include "core/state/interaction_state.h"
#include "core/state/operator_choices.h"
#include "overlays/overlay_list.h"
#include "overlays/targets/target_painter.h"
#include "targets/association/target_connector.h"
#include "targets/display/shown_targets.h"
#include "targets/target_rig.h"

namespace kestrova {

// Adds to the rig what the target painter needs, so a test can fill the table by reports and then
// take a picture. The viewport is centred on own ship, which the base has already placed when this
// constructor starts.
struct TargetScene : TargetRig {
    explicit TargetScene(QSize size = {400, 400}) : viewport{.centre = ship.OwnShipGeo, .size = size} {
        settings.ais_btn_down = settings.arpa1_btn_down = true;
        // The cursor lies outside the picture, so that it points at no target.
        interaction.CursorPos = {-100, -100};
    }

    void Paint(QImage& picture) const {
        // The painter ends with this call, before Picture hands the image on.
        QPainter canvas(&picture);
        PaintOverlay([this](const PaintContext& context) { painter.DrawTargets(context); },
                     {canvas, viewport, colours, view, settings});
    }
    QImage Picture() const {
        QImage picture(viewport.size, QImage::Format_RGB32);
        // The fill comes first, because a new QImage holds undefined pixels.
        picture.fill(colours[ColourRole::kDeepWater]);
        Paint(picture);
        return picture;
    }

    Viewport viewport;
    ChartColours colours;
    InteractionState interaction;
    OperatorChoices choices;
    target_connector connector{table, settings};
    ShownTargets shown{table, connector, settings};
    TargetPainter painter{shown, ship, interaction, choices};
};

}  // namespace kestrova
