/// The chart window without its widgets: 800 x 600 pixels of the small invented port.
#pragma once

#include "chartview/chart_fixture.h"
#include "chartview/display_choice.h"
#include "core/language/error_messages.h"
#include "core/language/language.h"
#include "core/startup/program_state.h"
#include "core/state/operator_choices.h"
#include "core/state/own_ship_state.h"
#include "core/state/requests.h"
#include "mainwindow/chart/chart_display.h"
#include "mainwindow/chart/chart_pointer.h"
#include "mainwindow/chart/chart_system.h"
#include "mainwindow/chart/chart_window.h"
#include "mainwindow/chart/zoom_controller.h"
#include "mainwindow/chart/zoom_tool.h"
#include "platform/clock.h"

namespace kestrova {

/// Nothing has been started yet.
class ChartSystemTest : public testing::Test {
protected:
    ChartSystemTest() { settings.ScreenSize = 24; }

    // Members are built from top to bottom and the later ones take the earlier ones, so this order
    // is part of the set-up: home and settings before language, language and prompts before
    // errors, and all of those before charts.
    TempFolder home;
    Settings settings;
    ProgramState program;
    RecordedPrompts prompts;
    Language language{home.Folder(), settings};
    ErrorMessages errors{language, program, prompts};
    ChartSystem charts{home.Folder(), settings, errors, prompts};
};

// Brings up a finished picture before a test body starts, so a test can read positions and scales
// at once.
class ChartRig : public ChartSystemTest {
protected:
    static constexpr QPoint kMiddle{400, 300};

    ChartRig() {
        settings.wheel_zoom = true;
        // Own ship has to be placed before ShowStartPosition, because the tests expect the chart
        // to open there.
        ship.OwnShipGeo = At(0, 0);
        ship.OwnShipPlaced = true;
        // The pointer was given this list while it was still empty; the tool joins here because it
        // needs zoom and window first.
        tools.Add(ToolPlace::kZoom, zoom_tool);
        charts.InitChartSystem([](const QString&) {});
        charts.manager.AddDatabase(CoastDatabase());
        window.SetSize({800, 600}, 1);
        charts.second_view.SetSize({200, 200});
        zoom.ShowStartPosition();
        display.ApplyChartDisplaySettings();
        charts.ReleaseViews();
        Settle();
    }

    /// Until the picture that was last asked for is shown.
    void Settle() {
        // A failed ASSERT_TRUE only leaves Settle, so after a timeout the caller still runs on. It
        // also needs a void function, which is why the constructor calls Settle and does not wait
        // by itself.
        ASSERT_TRUE(WaitUntil([this] { return window.IsReady() && !charts.main_view.IsDrawing(); }));
        window.ServeRequests();
    }
    void Click(QPoint point, Qt::MouseButton button = Qt::LeftButton) {
        pointer.MapBoxMouseDown(button, Qt::NoModifier, point);
        pointer.MapBoxMouseUp(button, Qt::NoModifier, point);
    }
    void Drag(QPoint from, QPoint to) {
        pointer.MapBoxMouseDown(Qt::LeftButton, Qt::NoModifier, from);
        pointer.MapBoxMouseMove(to);
        pointer.MapBoxMouseUp(Qt::LeftButton, Qt::NoModifier, to);
    }
    GeoPoint GeoAt(QPoint pixel) const { return window.ShownViewport().ToGeo(pixel); }
    /// How far from this pixel a position is shown.
    int Miss(GeoPoint position, QPoint pixel) const {
        // Adds the distances across and down: 3 pixels right and 4 down count as 7, and 0 means
        // the very same pixel.
        return (Projection(window.ShownViewport()).ToWholePixel(position) - pixel).manhattanLength();
    }

    ManualClock clock;
    Requests requests;
    OperatorChoices choices;
    OwnShipState ship;
    ViewState view;
    InteractionState interaction;
    ChartColours colours;
    ChartOverlays overlays;
    ChartToolList tools;
    ChartDisplay display{charts, settings, view, clock};
    ZoomController zoom{charts, view, ship, choices, settings, requests};
    ChartWindow window{charts, zoom, overlays, view, interaction, requests, settings, colours};
    ChartPointer pointer{window, zoom, tools, interaction, view, choices, ship, settings, requests};
    ZoomTool zoom_tool{zoom, window, choices};
};

}  // namespace kestrova
