/// The Decca readout of the pointer's position, and the panel that chooses its chain and corrections.
#pragma once

#include "navigation/tools/decca_converter.h"
#include "widgets/windows/floating_panel.h"

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace kestrova {

struct Settings;

/// "LoranPanel": the red, green and purple readings.
class LoranPanel : public FloatingPanel {
    Q_OBJECT

public:
    explicit LoranPanel(PanelHost& host);
    void ShowReading(const DeccaPos& reading);

private:
    std::array<QLabel*, 3> values_{};
};

/// "ChainPanel": the chain, and a correction for each pattern in hundredths of a lane.
class ChainPanel : public FloatingPanel {
    Q_OBJECT

public:
    ChainPanel(PanelHost& host, DeccaConverter& converter, Settings& settings);

    /// `ckDeccaPosClick`: on, it offers the chain of the settings for confirmation.
    void ckDeccaPosClick(bool checked);
    /// The chain and corrections of the settings take effect.
    void ApplyChain();

Q_SIGNALS:
    void ReadoutSwitched(bool shown);
    void ChainChanged();

private:
    void cmbLoranChange();

    DeccaConverter& converter_;
    Settings& settings_;
    QComboBox* cmbLoran;
    std::array<QSpinBox*, 3> corrections_{};
    QPushButton* btnChainOk;
};

}  // namespace kestrova
