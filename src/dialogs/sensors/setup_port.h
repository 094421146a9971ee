/// Shows where each sensor comes in and whether it delivers, and lets the operator choose the primary position.
#pragma once

#include <functional>

#include "widgets/windows/floating_window.h"

class QCheckBox;
class QComboBox;

namespace kestrova {

class DataTable;
struct OwnShipState;
struct Settings;

class VideoReturnKeys;

class TSetupPort : public FloatingWindow {
    Q_OBJECT

public:
    TSetupPort(PanelHost& host, Settings& settings, OwnShipState& ship);

    /// Once a second while it shows.
    void Update();
    /// `name` is the language's; the title adds this console's address to it.
    void SetTitle(const QString& name, const QString& own_address, bool replicating);
    /// Every key typed here calls it first; when it answers true (the bridge display was brought back to the chart
    /// system) the key is used up.
    void SetVideoReturn(std::function<bool()> key_typed);

Q_SIGNALS:
    /// The operator has changed the primary position, or whether the secondary one is drawn.
    void PositionChoiceChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormShow();
    void ShowPositionChoice();
    void cbPosChange(int index);
    void ckBothClick(bool checked);

    Settings& settings_;
    OwnShipState& ship_;
    DataTable* grid_;
    QComboBox* position_;
    QCheckBox* both_;
    VideoReturnKeys* video_return_;
};

}  // namespace kestrova
