/// "Track Control": the limits of track control and route monitoring, and the autopilots' own settings.
#pragma once

#include "apps/setup/windows/setup_page.h"

namespace kestrova {

class TrackControlPage : public SetupProgramPage {
public:
    explicit TrackControlPage(SetupContext& context);

private:
    QWidget* MakeAutopilots();
    QWidget* MakeNp2025();
    QWidget* MakeNp5500();
    QWidget* MakeStartingRequirements();
    QWidget* MakeRouteDefaults();
    QWidget* MakeLimits();
    QWidget* MakeAlerts();
    QWidget* MakeCourseDifference();
    /// `position` in tens of degrees a minute.
    void udRotMaxChangingEx(int position);
    void seCourseDiffAlertLimitChange(double degrees);
    /// The two newer models warn before the wheel-over line, and watch the course difference.
    bool IsNewerAutopilot() const { return settings_.tc_ap_type >= AutopilotType::kNp5500; }
};

}  // namespace kestrova
