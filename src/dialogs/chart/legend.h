/// The chart legend: one tab for each cell in the picture, with what its title block would say.
#pragma once

#include "chartview/chart_legend.h"
#include "widgets/windows/floating_window.h"

class QTabBar;

namespace kestrova {

class DataTable;

class TLegend : public FloatingWindow {
    Q_OBJECT

public:
    TLegend(PanelHost& host, const std::vector<TMapLegendData>& data_sets);

    /// After each new picture. Does nothing while it is hidden.
    void Refresh();

Q_SIGNALS:
    /// The coverage to highlight; null for none.
    void HighlightWanted(const kestrova::ChartObjectId& coverage);
    void ZonesOfConfidenceWanted();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FillTabs();
    void ShowDataSet(int index);

    const std::vector<TMapLegendData>& data_sets_;
    QTabBar* tabs_;
    DataTable* grid_;
};

}  // namespace kestrova
