/// The network server's one window: which port feeds which output, each port's filter, and what arrives.
#pragma once

#include <QWidget>
#include <array>
#include <memory>

#include "apps/sentencehub/nmea_hub.h"
#include "widgets/windows/message_boxes.h"
#include "widgets/windows/panel_host.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTimer;

namespace kestrova {

// The configuration and the hub belong to the caller and must outlive the window. The control
// pointers do not own: Qt deletes the widgets with their parent.
class HubWindow : public QWidget {
    Q_OBJECT

public:
    // The last label is shared by the headers that find no label of their own.
    static constexpr int kActivityLabels = 15;

    HubWindow(HubConfig& config, NmeaHub& hub, QString config_path);
    ~HubWindow() override;

    // The operator's actions, as the controls call them.
    void rbPos1Click(int port);
    void cbPos1Change();
    void cbBaudChange();
    void btClearClick();
    void ckNmeaClick();
    void cklNmeaClick(QListWidgetItem* item);
    void ckUdp1Click(int group);
    void ckUdp1MouseUp(int group);
    void btnVBWClick();
    void btnSaveClick() { SaveConfig(); }
    /// False when nmea24.res could not be written; a box says so.
    bool SaveConfig();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void FormShow();
    void ShowActivityLine(const QByteArray& line, LineTone tone);
    void UpdatePortButtons();
    void PaintLamp(int port, Lamp lamp);
    void RestoreControls();
    QWidget* MakePortTable();
    QWidget* MakeSelectedPortPanel();
    QWidget* MakeOptionsPanel();
    QColor ToneColour(LineTone tone) const;

    // Edited in place by the handlers, so a change counts before it is saved.
    HubConfig& config_;
    NmeaHub& hub_;
    QString config_path_;
    // Must stay above boxes_, which is constructed from it; members are initialised in the order
    // of declaration.
    PlainHost host_{this};
    MessageBoxes boxes_{host_};
    QTimer* timer_;

    std::array<QRadioButton*, kHubPorts> port_buttons_{};
    std::array<QFrame*, kHubPorts> lamps_{};
    // The last state painted per port, kept for repainting after a palette change.
    std::array<Lamp, kHubPorts> lamp_states_{};
    std::array<QComboBox*, kHubPorts> group_boxes_{};
    std::array<QLineEdit*, kHubPorts> texts_{};
    QComboBox* baud_ = nullptr;
    QCheckBox* all_ = nullptr;
    QListWidget* filter_ = nullptr;
    std::array<QCheckBox*, kOutputGroups> udp_{};
    std::array<QLabel*, kOutputGroups> client_counts_{};
    std::array<QLabel*, kActivityLabels> activity_{};
    // The first six characters of the line in each label; empty means the label is free.
    std::array<QByteArray, kActivityLabels> headers_;
    std::array<LineTone, kActivityLabels> tones_{};
    QLabel* init_ = nullptr;
    QPushButton* options_button_ = nullptr;
    QWidget* options_ = nullptr;
    // The title without addresses, from which FormShow builds the full one.
    QString caption_;
    // True while code, not the operator, sets the controls; cklNmeaClick then stores nothing.
    bool restoring_ = false;
    // Set by the first close whose save failed, so that the next close goes through.
    bool close_despite_failed_save_ = false;
};

}  // namespace kestrova
