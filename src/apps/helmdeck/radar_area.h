/// The radar overlay: the echoes of the ship's radar under the chart's upper layers, the Overlay buttons, the radar
/// panel with its colour and transparency, the correction window and the overlay's messages.
#pragma once

#include <memory>

#include "apps/helmdeck/console.h"
#include "dialogs/targets/radar_dlg.h"
#include "overlays/chart/own_ship_painter.h"
#include "overlays/radar/radar_manager.h"
#include "overlays/radar/radar_message.h"

class QLabel;
class QSlider;

namespace kestrova {

class ChartArea;
class DisplayPanel;
class OutputArea;

class RadarArea : public QObject {
    Console& console_;

public:
    RadarArea(Console& console, ChartArea& chart, OutputArea& output);

    /// Null where the console has no radar network (Platform.ini [Radar]) or its screen is below 1280 x 1024.
    RadarManager3* Manager() const { return manager_.get(); }
    /// Setup's "Radar adjustment": hides the correction window, or shows it to the service engineer.
    void ToggleDialog();

    /// The Overlay buttons.
    void RadarExecute(bool down);
    /// What the radar overlay reports, as a message at the foot of the chart.
    void RadarStatusHandler(const RadarStatus& status);
    void slRadarHiLiPositionChangeUser();
    /// The chart's presentation was switched: under S-52 the echoes leave the colour file.
    void PresentationChanged();
    void slRadarTransPositionChangeFinished();
    /// The function keyboard's transparency knob, while the radar panel shows: one slider position a step, either
    /// way; the transparency is passed on even at either end.
    void TurnTransparencyKnob(int step);

private:
    void MakePanels();
    /// The button's right click, or without an overlay its left one too, shows another video source on the display.
    void AddVideoToggle(DisplayPanel& display);
    static void RadarBtnMouseDown(DisplayPanel& display);
    void ShowRadarMessage();
    /// The radar whose echoes the display mode asks for: 0 radar 1, 1 radar 2.
    int OverlayRadar() const;

    LibraryLinkCalls calls_;
    MapView& view_;
    std::unique_ptr<RadarManager3> manager_;

public:
    TRadarDlg dialog;

private:
    FloatingPanel& panel_;    ///< pnRadar
    FloatingPanel& message_;  ///< pnRadarMsg
    QLabel* message_text_ = nullptr;
    QWidget* colour_swatch_ = nullptr;
    QSlider* highlight_ = nullptr;
    QSlider* transparency_ = nullptr;
    RadarMessage message_model_;
    OwnShipPainter antenna_{console_.ship, console_.choices};
};

}  // namespace kestrova
