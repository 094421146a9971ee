/*
 * Shows how the colour calibration fits the monitor, starts external tools to test or calibrate
 * it, and installs a new calibration file. Each showing of the page runs TabSheet3Show, which
 * reads the status afresh and enables the tool buttons by the state of the port. A tool takes over
 * the monitor's port, so RunTool lets go of it first and locks the window until the tool ends.
 * Installing goes from the file choice through a question to InstallCalibration, each step
 * starting in the callback of the one before.
 */
#include "apps/setup/windows/monitor_page.h"

#include <QGroupBox>

#include "apps/setup/files/monitor_calibration.h"
#include "apps/setup/windows/received_panel.h"

namespace kestrova {

MonitorPage::MonitorPage(SetupContext& context)
    : SetupProgramPage("MonitorPage", context),
      calibration_(MakeLabel("txMonitor")),
      model_(MakeLabel("txMonitorType")),
      status_(MakeLabel("PanelMonitorStatus", {}, TextStyle::kStrong)) {
    status_->setAlignment(Qt::AlignCenter);
    status_->setFixedHeight(kControlHeight + kGap);
    QPushButton* manual = MakeButton("btnNewColorFiles", "Manual Calibration: Load Calibration File...");
    connect(manual, &QPushButton::clicked, this, &MonitorPage::btnNewColorFilesClick);
    QWidget* section = MakeSection(
        "gbMCaT", " Monitor Calibration and Test ",
        Column(
            {Form({{MakeCaption({}, "Calibration Name:"), calibration_}, {MakeCaption({}, "Monitor Type:"), model_}}),
             status_,
             tool_buttons_[0] = MakeToolButton("btnMonitorMenu", "Monitor Connection Tests...", "paneltest",
                                               &MonitorPage::btnMonitorMenuClick),
             tool_buttons_[1] = MakeToolButton("btnMonitorDump", "Identify Monitor and Load Automatic Calibration",
                                               "panelreader", &MonitorPage::btnMonitorDumpClick),
             manual}));
    SetPageLayout(Column({section, kStretch}));
    // Hiding the section does not skip TabSheet3Show, which also closes the network test and has
    // to do so whether or not the monitor tools are offered.
    OnShow([this, section] {
        section->setVisible(!context_.model.MonitorToolsInhibited());
        TabSheet3Show();
    });
}

void MonitorPage::TabSheet3Show() {
    ShowCalibrationStatus();
    UpdateMonitorButtons();
}

// The tool name given here decides only whether the button is seen. The handler names the tool it
// runs by itself, so the two must agree. UpdateMonitorButtons separately enables the button by the
// state of the port.
QPushButton* MonitorPage::MakeToolButton(const QString& name, const QString& caption, const QString& tool,
                                         void (MonitorPage::*handler)()) {
    QPushButton* button = MakeButton(name, caption);
    connect(button, &QPushButton::clicked, this, handler);
    OnShow([=] { button->setVisible(HasDisplayTool(tool)); });
    return button;
}

void MonitorPage::UpdateMonitorButtons() {
    for (QPushButton* button : tool_buttons_) button->setEnabled(context_.ports.IsOpen(MonitorPort()));
    // The sensor page's network test is not left running behind this page.
    context_.network.Close();
}

void MonitorPage::ShowCalibrationStatus() {
    // By CalibrationVerdict.
    constexpr std::array kColours{ColourRole::kGlyphRed, ColourRole::kGlyphYellow, ColourRole::kGlyphGreen};
    const CalibrationStatus status = ReadCalibrationStatus(context_.folder, MonitorPort() != 0);
    calibration_->setText(status.calibration);
    model_->setText(status.model);
    status_->setText(status.text);
    const ChartColours& colours = AppliedColours();
    // A wrong verdict passes over the table and brings its own ink. Otherwise the invalid QColor
    // leaves it to FillLabel to pick a legible one.
    const bool wrong = status.verdict == CalibrationVerdict::kWrong;
    // Yellow on red, as the console's alarms are: the dark red, on which the yellow can be read.
    FillLabel(status_, colours[wrong ? ColourRole::kGlyphDarkRed : kColours[static_cast<int>(status.verdict)]],
              wrong ? colours[ColourRole::kGlyphYellow] : QColor());
}

void MonitorPage::RunTool(const QString& tool) {
    const int port = MonitorPort();
    // Ports count from 1 and port_baud from 0, so port 3 takes port_baud[2].
    const int baud = ForcedBaud(settings_, SensorSlot::kMonitorControl, settings_.port_baud[port - 1]);
    // The tool is handed the port by number, so the test's own hold on it has to end before the
    // tool starts.
    context_.ports.CloseTestPort(port);
    window()->setEnabled(false);
    RunToolAndWait(tool, {QString::number(port), BaudText(baud)}, this, [this] {
        // The port stays the tool's until the sensor page is shown again.
        window()->setEnabled(true);
        ShowSettings();
    });
}

void MonitorPage::btnNewColorFilesClick() {
    if (!context_.folder.MakeFolder("Color")) {
        context_.prompts.Tell(PromptIcon::Error, "Error Encountered",
                              "Color Calibration directory does not exist, and setup was unable to create it.");
        return;
    }
    // Shared by two callbacks that run after this method has returned, when a plain local would be
    // gone.
    auto chosen = std::make_shared<bool>(false);
    FileChooser* chooser = context_.ChooseFile(
        {.title = "Locate the new Color Calibration File and click OPEN.",
         .types = {{"Color Calibration File (*.czp)", "*czp"}}},
        [this, chosen](const QString& archive) {
            *chosen = true;
            // The answer comes later, so the inner lambda keeps its own copy of the path.
            context_.prompts.Confirm("Attention",
                                     "This will overwrite the current color calibration files. Are you sure?",
                                     [=, this] { InstallCalibration(archive); });
        });
    // A cancelled choice shows the status afresh too; a No to the question ends without it.
    connect(chooser, &QObject::destroyed, this, [this, chosen] {
        if (!*chosen) ShowCalibrationStatus();
    });
}

void MonitorPage::InstallCalibration(const QString& archive) {
    if (InstallColorFile(context_.folder, archive)) {
        context_.prompts.Tell(PromptIcon::Information, "Completed", "The color calibration files have been updated.");
    } else {
        context_.prompts.Tell(
            PromptIcon::Error, "Error Encountered",
            "Setup was unable to install the color calibration file. Send it to Lodex AS for diagnosis.");
    }
    // Read again after a failure too, so that the label tells what the folder now holds.
    ShowCalibrationStatus();
}

}  // namespace kestrova
