/// `WpPanel`: the figures to steer by while a route is monitored.
#pragma once

#include <QWidget>

#include "navigation/routes/route_readout.h"

class QLabel;
class QPushButton;

namespace kestrova {

class CrossTrackBar;
class DeviationArrow;
class MessageTexts;
class Readout;

/// A click on the figures folds the next course and the deviation into a short next course, or unfolds them.
class WaypointPanel : public QWidget {
    Q_OBJECT

public:
    explicit WaypointPanel(const MessageTexts& texts);

    void Show(const RouteReadout& readout);
    void ShowSpeedChoice(bool current_speed);
    void SetEtaListShown(bool shown);

    /// Only while the panel shows the route's name: the route is to be shown in the object window.
    void pnRouteNameClick();
    /// Shows or hides the list of the waypoints' arrival times.
    void btnWpEtaClick(bool down);
    /// A click anywhere on the panel but its buttons and its clickable texts: folds or unfolds the next course.
    void WpPanelClick();

Q_SIGNALS:
    /// The route's name was clicked (not a waypoint's note in its place).
    void RouteInfoWanted();
    void EtaListWanted(bool shown);
    void SpeedChoiceClicked();
    void TimeBaseClicked();

private:
    QWidget* MakeSteering();
    QWidget* MakeEtaBox();

    QWidget* more_ = nullptr;   ///< `pnWpCts`
    QWidget* fewer_ = nullptr;  ///< `pnWpCtsX`

    const MessageTexts& texts_;
    QLabel* route_name_;
    Readout* course_;
    Readout* distance_;
    Readout* cross_track_;
    Readout* time_to_go_;
    Readout* next_course_;
    Readout* next_course_folded_;
    Readout* deviation_;
    CrossTrackBar* bar_;
    DeviationArrow* arrow_;
    QPushButton* eta_waypoint_;
    QPushButton* speed_choice_;
    QLabel* distance_to_eta_;
    QLabel* eta_caption_;
    QLabel* eta_;
    bool shows_note_ = false;
    bool eta_is_required_ = false;
};

}  // namespace kestrova
