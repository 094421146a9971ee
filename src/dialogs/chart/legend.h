/// The chart legend: one tab for each cell in the picture, with what its title block would say.
#pragma once

#include <functional>

#include "chartview/chart_legend.h"
#include "widgets/windows/floating_window.h"

class QTabBar;

namespace kestrova {

class DataTable;
class VideoReturnKeys;

class TLegend : public FloatingWindow {
    Q_OBJECT

public:
    TLegend(PanelHost& host, const std::vector<TMapLegendData>& data_sets);

    /// After each new picture. Does nothing while it is hidden.
    void Refresh();
    /// Called for every key typed in the window: true when it brought the chart system's own video back, which uses
    /// the key up.
    void SetVideoReturn(std::function<bool()> switch_back);

Q_SIGNALS:
    /// The coverage to highlight; null for none.
    void HighlightWanted(const kestrova::ChartObjectId& coverage);
    void ZonesOfConfidenceWanted();
    /// The pointer moves over the table or presses on it.
    void OperatorActive();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// Names the chart components in the caption, and shows the charts in the picture.
    void FormShow();
    void FillTabs();
    void ShowDataSet(int index);

    const std::vector<TMapLegendData>& data_sets_;
    QTabBar* tabs_;
    DataTable* grid_;
    VideoReturnKeys* video_return_;
};

}  // namespace kestrova
