/// Explains the zones of confidence: how far each category of survey can be trusted.
#pragma once

#include "widgets/windows/floating_window.h"

namespace kestrova {

class DataTable;

class TZocDlg : public FloatingWindow {
public:
    explicit TZocDlg(PanelHost& host);

private:
    /// Row -1 is the heading. While a note shows, a click only takes it away.
    void ShowNote(int row, int column);

    DataTable* grid_;
    QLabel* note_;
};

}  // namespace kestrova
