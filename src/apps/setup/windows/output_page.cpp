/*
 * Lays out a table of check boxes, with a row for each output sentence and a column for each
 * serial port, and below it the port choices for the recorder and the watch alarm. A port's
 * sentences are bits in settings_.port_xmit, and a click passes port, bit and state to
 * context_.sensors. The boxes are set from those bits again at each showing.
 */
#include "apps/setup/windows/output_page.h"

#include <QGroupBox>

#include "platform/text.h"

namespace kestrova {
namespace {

// The name is the start of the box's object name, completed by the port: cklRMC and port 3 give
// cklRMC3. The bit is the sentence's mask in port_xmit.
struct OutputSentence {
    const char* name;
    const char* caption;
    int bit;
};

constexpr OutputSentence kOutputs[] = {{"cklAPB", "APB", kXmitApb},
                                       {"cklRMB", "RMB", kXmitRmb},
                                       {"cklRMC", "RMC", kXmitRmc},
                                       {"cklWPL", "WPL+RTE", kXmitRoute}};

}  // namespace

OutputPage::OutputPage(SetupContext& context) : SetupProgramPage("TabOutput", context) {
    SetPageLayout(Column({MakeOutputSwitches(), MakeRule(), MakeSpecialPorts(),
                          Switch("ckConningServer", "Activate IP server port 2000", &Settings::conning_ip), kStretch}));
}

void OutputPage::showEvent(QShowEvent* event) {
    // Comes before the base class handles the event, so that what the page shows is read after the
    // refresh.
    context_.sensors.RefreshOutputLists();
    SetupProgramPage::showEvent(event);
}

QLayout* OutputPage::MakeOutputSwitches() {
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(kGap);
    grid->addWidget(MakeCaption({}, "COM"), 0, 0);
    for (int port = 1; port <= kSerialPortCount; ++port) {
        grid->addWidget(MakeCaption({}, QString::number(port)), 0, port, Qt::AlignHCenter);
    }
    int row = 0;
    for (const OutputSentence& output : kOutputs) {
        grid->addWidget(MakeLabel({}, output.caption), ++row, 0);
        for (int port = 1; port <= kSerialPortCount; ++port) {
            QCheckBox* box = MakeCheckBox(Format("%s%d", output.name, port), {});
            grid->addWidget(box, row, port, Qt::AlignHCenter);
            // This handler and the next outlive the loop, so port and output are captured by
            // value. Setting a box from code emits no clicked signal, so a refresh writes nothing
            // back.
            connect(box, &QCheckBox::clicked, this,
                    [=, this](bool on) { context_.sensors.SetOutput(port, output.bit, on); });
            OnShow([=, this] {
                box->setEnabled(!context_.sensors.IsReserved(port));
                box->setChecked((settings_.port_xmit[port - 1] & output.bit) != 0);
            });
        }
    }
    return grid;
}

QLayout* OutputPage::MakeSpecialPorts() {
    QComboBox* vdr = Choice(
        "cbVdrPort", SerialPortChoices(), [this] { return settings_.vdr_port; },
        [this](int port) { context_.sensors.cbVdrPortChange(port); });
    QComboBox* bnwas = Choice(
        "cbBnwasPort", SerialPortChoices(), [this] { return settings_.fitness_alarm_port; },
        [this](int port) { context_.sensors.cbBnwasPortChange(port); });
    // The index is cast straight to FitnessAlarmMode, so the entries must stand in the order of
    // its values.
    QComboBox* mode = Choice(
        "cbBnwasMode", {"digi", "EVE"}, [this] { return static_cast<int>(settings_.fitness_alarm_mode); },
        [this](int index) { context_.sensors.cbBnwasModeChange(static_cast<FitnessAlarmMode>(index)); });
    return Row({MakeLabel({}, "VDR port"), vdr, kStretch, MakeLabel({}, "BNWAS port"), bnwas, mode});
}

}  // namespace kestrova
