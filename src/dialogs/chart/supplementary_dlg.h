/// The supplementary data sets of each loaded chart database, each switched on or off by the operator.
#pragma once

#include "widgets/windows/floating_window.h"

class QGridLayout;

namespace kestrova {

class MapManager;

class TSupplementaryDlg : public FloatingWindow {
    Q_OBJECT

public:
    TSupplementaryDlg(PanelHost& host, MapManager& manager);

    /// Lists the loaded databases afresh.
    void Refresh();

Q_SIGNALS:
    /// The operator switched a data set; the choice is stored already.
    void Switched(const QString& database, int code, bool on);

private:
    MapManager& manager_;
    QWidget* list_;
    QGridLayout* grid_;
};

}  // namespace kestrova
