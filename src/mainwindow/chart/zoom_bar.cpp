/*
 * Ties the zoom, band and follow commands to ZoomController, and writes the resulting state back
 * on the buttons and the two scale panels. Clicks go down through the bound commands. The display
 * comes back when ChartWindow announces BandsChanged, when a band is chosen, or when the pointer
 * enters or leaves a panel. `ZoomPanelHot` is shared by these paths, so that a refresh under the
 * pointer keeps the hot display.
 */
#include "mainwindow/chart/zoom_bar.h"

#include <QAction>
#include <QEvent>
#include <QWidget>

#include "chartview/map_view.h"
#include "core/state/operator_choices.h"
#include "geo/units.h"
#include "mainwindow/chart/chart_window.h"
#include "mainwindow/chart/zoom_controller.h"
#include "mainwindow/commands/command_table.h"
#include "widgets/theme/theme.h"

namespace kestrova {
namespace {

Command CommandOfBand(int band) {
    // The band commands must stand together in Command, starting at kGlobal and in the order of
    // ScaleBand: band 3 is kGlobal + 3 and runs kBandHandlers[3], CrossingExecute.
    return static_cast<Command>(static_cast<int>(Command::kGlobal) + band);
}

}  // namespace

ZoomBar::ZoomBar(CommandTable& commands, QWidget& bars, ZoomController& zoom, const ChartWindow& window,
                 const MapView& main_view, const ViewState& view, OperatorChoices& choices)
    : commands_(commands),
      zoom_(zoom),
      window_(window),
      main_view_(main_view),
      view_(view),
      choices_(choices),
      panels_(bars.findChildren<QWidget*>("ZoomPanel") + bars.findChildren<QWidget*>("ZoomPanel2")) {
    BindZoom();
    BindFollowing();
    for (QWidget* panel : panels_) panel->installEventFilter(this);
    connect(&window, &ChartWindow::BandsChanged, this, [this] {
        ShowBands();
        ShowScaleText(ZoomPanelHot);
    });
}

void ZoomBar::ZoomInBtnMouseDown(Qt::MouseButton button) {
    Zoom(ZoomController::kIn, button);
}

void ZoomBar::ZoomOutBtnMouseDown(Qt::MouseButton button) {
    Zoom(ZoomController::kOut, button);
}

void ZoomBar::Zoom(int direction, Qt::MouseButton button) {
    if (button != Qt::RightButton) {
        zoom_.Step(direction);
        return;
    }
    // The charts of the band are kept only if its coverage allows that at the main view's present
    // scale, rounded to a whole number.
    zoom_.RightClickStep(direction, window_.Bands().BandZoomAllowed(Round(main_view_.GetScale())));
}

void ZoomBar::AutoBtnMouseDown() {
    choices_.follow_through_clicks = !choices_.follow_through_clicks;
    // The glyph is read from the choice after it was flipped, so it shows the state now in force.
    commands_.SetGlyph(Command::kAuto, choices_.follow_through_clicks ? "follow-centred" : "follow");
}

void ZoomBar::BindZoom() {
    commands_.Bind(Command::kZoomIn, [this] { ZoomInBtnMouseDown(Qt::LeftButton); });
    commands_.Bind(Command::kZoomOut, [this] { ZoomOutBtnMouseDown(Qt::LeftButton); });
    commands_.BindRightClick(Command::kZoomIn, [this] { ZoomInBtnMouseDown(Qt::RightButton); });
    commands_.BindRightClick(Command::kZoomOut, [this] { ZoomOutBtnMouseDown(Qt::RightButton); });
    commands_.Bind(Command::kZoomPanel, [this] { zoom_.ZoomPanelClick(); });
    for (int band = 0; band < kScaleBandCount; ++band) {
        commands_.Action(CommandOfBand(band))->setCheckable(true);
        commands_.Bind(CommandOfBand(band), [this, band] {
            (zoom_.*ZoomController::kBandHandlers[band])();
            // A click toggles a checkable action, even that of the band already in use; setting
            // all the marks again from ScaleBand keeps that band marked.
            ShowBands();
        });
    }
}

void ZoomBar::BindFollowing() {
    commands_.BindChoice(Command::kDispMode, [this](int index) { zoom_.DispModeChange(index); });
    commands_.BindToggle(Command::kAuto, [this](bool down) { zoom_.AutoExecute(down); });
    commands_.BindRightClick(Command::kAuto, [this] { AutoBtnMouseDown(); });
    connect(&zoom_, &ZoomController::FollowingStopped, this, [this] { commands_.SetDown(Command::kAuto, false); });
}

void ZoomBar::ShowBands() {
    const BandCoverage& coverage = window_.Bands();
    for (int band = 0; band < kScaleBandCount; ++band) {
        const Command command = CommandOfBand(band);
        commands_.SetEnabled(command, coverage.bands[band].available);
        // Provisional means that the band has charts but no ENC among them; a band without charts
        // is disabled instead.
        commands_.SetProvisional(command, coverage.bands[band].available && !coverage.bands[band].enc);
        commands_.SetDown(command, band == view_.ScaleBand);
        commands_.SetHint(command, coverage.Text(band));
    }
    commands_.SetHint(Command::kZoomPanel, "Set scale " + coverage.Text(view_.ScaleBand));
}

void ZoomBar::ShowScaleText(bool hot) {
    // Stored before the ready check, so that a later BandsChanged draws the panel for where the
    // pointer is now.
    ZoomPanelHot = hot;
    if (!window_.IsReady()) return;
    // The clamp keeps the index inside the table whatever ScaleBand holds.
    const std::uint32_t band_scale = window_.Bands().bands[std::clamp(view_.ScaleBand, 0, kScaleBandCount - 1)].scale;
    // With a band scale of 50000 and a chart scale of 80000, the hot panel reads 50000 and the
    // other state 80000. A band scale of 0 falls back to the chart's scale.
    const int scale = hot && band_scale > 0 ? static_cast<int>(band_scale) : view_.ViewScale;
    commands_.SetCaption(Command::kZoomPanel, ScaleText(scale));

    const std::optional<GeoPoint> own_ship = zoom_.FollowedPosition();
    const ScaleFit fit = own_ship ? main_view_.ZoomTo(own_ship) : main_view_.ZoomToChart();
    // While hot, the caption is the band's scale and not the chart's, so no overscale is reported
    // with it.
    OverScaleShown = !hot && fit == ScaleFit::kOverscale;
    for (QWidget* panel : panels_) {
        if (hot) {
            SetTextColour(panel, ColourRole::kBlue);
        } else if (OverScaleShown) {
            SetNoticeInk(panel, NoticeColour::kPanel);
        } else if (fit == ScaleFit::kTrueScale) {
            SetTextColour(panel, ColourRole::kInfoGreen);
        } else {
            // Needed to take off the colour that an earlier call left on the panel.
            ResetColours(panel);
        }
    }
}

void ZoomBar::ZoomPanelMouseMove() {
    if (!ZoomPanelHot) ShowScaleText(true);
}

bool ZoomBar::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::Enter) ZoomPanelMouseMove();
    // The pointer has gone back to the chart, or elsewhere.
    if (event->type() == QEvent::Leave && ZoomPanelHot) ShowScaleText(false);
    // The panels are only watched: false lets them handle the event themselves.
    return false;
}

}  // namespace kestrova
