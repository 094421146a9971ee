/// `pnChkWp`: distance, time and arrivals between two waypoints of the sailed route, at a speed of the officer's
/// choice.
#pragma once

#include "widgets/windows/floating_panel.h"

class QLabel;

namespace kestrova {

class NumberField;
class Clock;
struct RouteBuffers;
struct Settings;

class LegCheckPanel : public FloatingPanel {
    Q_OBJECT

public:
    LegCheckPanel(PanelHost& host, RouteBuffers& routes, const Settings& settings, const Clock& clock);

    /// Shows itself while both waypoints are chosen.
    void UpdateRouteLegPanel();
    /// The speed stepped or typed, in 0.1 kn: the figures follow, and so does an open list of arrival times.
    void udChkWpChangingEx(int tenths);

Q_SIGNALS:
    void SpeedChanged();

private:
    RouteBuffers& routes_;
    const Settings& settings_;
    const Clock& clock_;
    QLabel* first_;
    QLabel* last_;
    QLabel* first_eta_;
    QLabel* last_eta_;
    QLabel* time_;
    QLabel* distance_;
    NumberField* speed_;
};

}  // namespace kestrova
