/// Tells whether the colour calibration fits the monitor, and starts the tools that test and calibrate it.
#pragma once

#include "apps/setup/windows/setup_page.h"

namespace kestrova {

class MonitorPage : public SetupProgramPage {
public:
    explicit MonitorPage(SetupContext& context);

private:
    QPushButton* MakeToolButton(const QString& name, const QString& caption, const QString& tool,
                                void (MonitorPage::*handler)());
    void TabSheet3Show();
    int MonitorPort() const { return settings_.PortOf(SensorSlot::kMonitorControl); }
    void ShowCalibrationStatus();
    /// The display tools are offered while the monitor's port is held open for the test.
    void UpdateMonitorButtons();
    void btnMonitorMenuClick() { RunTool("paneltest"); }
    void btnMonitorDumpClick() { RunTool("panelreader"); }
    void RunTool(const QString& tool);
    void btnNewColorFilesClick();
    void InstallCalibration(const QString& archive);

    QLabel* calibration_;
    QLabel* model_;
    QLabel* status_;
    std::array<QPushButton*, 2> tool_buttons_{};
};

}  // namespace kestrova
