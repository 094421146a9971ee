/// The chart catalogue's window: the installed cells, and the switch of their outlines on the chart.
#pragma once

#include "catalogue/chart_catalogue.h"
#include "widgets/windows/floating_window.h"

namespace kestrova {

class DataTable;
class Prompts;

class TFormCC : public FloatingWindow {
    Q_OBJECT

public:
    TFormCC(PanelHost& host, ChartCatalogue& catalogue, const ChartLibrary& library);

Q_SIGNALS:
    void OutlinesChanged();
    void LoadChartsWanted();
    /// Bring this cell into view on the chart.
    void ChartWanted(const QString& database, const QString& cell_name);

private:
    void Refresh();
    void ShowSelected();

    ChartCatalogue& catalogue_;
    const ChartLibrary& library_;
    DataTable* cells_;
    QLabel* count_;
    QPushButton* show_;
};

/// Writes the catalogue's table to a file that the operator chooses.
class TdlgDBexport {
public:
    TdlgDBexport(PanelHost& host, const ChartLibrary& library, Prompts& prompts)
        : host_(host), library_(library), prompts_(prompts) {}

    void StartExport(const QString& first_folder);

private:
    PanelHost& host_;
    const ChartLibrary& library_;
    Prompts& prompts_;
};

}  // namespace kestrova
