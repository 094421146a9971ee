/// Keeps every figure true that is measured to the pointer or along the bearing tool's line.
#pragma once

#include <QObject>

#include "mainwindow/bearings/bearing_boxes.h"
#include "mainwindow/bearings/bearing_panels.h"

namespace kestrova {

class Clock;
class SidePanel;
struct InteractionState;
struct OwnShipState;
struct Settings;

class CursorReadouts : public QObject {
public:
    struct Sources {
        BearingTool& tool;
        BearingState& state;
        const InteractionState& interaction;
        const OwnShipState& ship;
        Settings& settings;
        const Clock& clock;
        const MessageTexts& texts;
    };

    /// `position_box` is the side panel's box of the pointer's position. `slave_panel` stands in for the side panel,
    /// and gets a copy of the bearing and distance.
    CursorReadouts(const Sources& sources, PanelHost& host, SidePanel& side_panel, QWidget& position_box,
                   QWidget& slave_panel);

    /// Shows and hides the boxes and panels too.
    void UpdateCursorReadouts();
    /// A click on the ETA panel shows the closest approach in its place; not while the line starts off own ship.
    void txEtaEtaClick();
    /// A click on the CPA panel goes back to the ETA panel.
    void txCpaCpaClick();

private:
    void CursPanelXClick();
    void ToggleCpaPanel();
    void ShowBearingTool();
    void ShowTimeAndApproach(double miles);

    Sources in_;
    QWidget& position_box_;
    std::size_t cursor_form_ = 0;
    // Their holders own these four.
    BearingDistanceBox* cursor_;
    BearingDistanceBox* slave_cursor_;
    BearingDistanceBox* line_;
    BearingEntryBox* entry_;
    EtaPanel eta_;
    CpaPanel cpa_;
    BearingHintPanel hint_;
    std::array<MarkerPanel, 4> markers_;
};

}  // namespace kestrova
