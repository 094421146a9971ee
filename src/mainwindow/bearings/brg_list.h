/// The "Bearing list" window: the bearing lines taken on the chart or received, each with its tick, time, bearing
/// and note; and, while its ReAnchor button is down, the chart tool that moves a line to pass through another point.
#pragma once

#include <functional>

#include "chartengine/view/viewport.h"
#include "mainwindow/chart/chart_tool.h"
#include "navigation/bearings/bearing_list.h"
#include "platform/program_folder.h"
#include "widgets/windows/floating_window.h"

class QPushButton;
class QTableWidget;

namespace kestrova {

class LanguageFile;
class Prompts;
struct Requests;

class TBrgList : public FloatingWindow, public ChartTool {
    Q_OBJECT

public:
    TBrgList(PanelHost& host, BearingListState& list, const ProgramFolder& folder, Prompts& prompts,
             Requests& requests);

    /// Appends the line, shows the window and selects the new row.
    void AddBearing(TBearings bearing);
    /// The automatic ones are "Log/bearings.csv", with the settings; the others the operator's export and import.
    void SaveCsv(bool automatic);
    void LoadCsv(bool automatic);
    void FillGrid();
    void UpdateButtons();
    void Relabel(const LanguageFile& file);
    bool ReAnchoring() const;
    /// Lets the ReAnchor button up.
    void EndReAnchor();
    /// The line being moved as it would lie with its observed end at the pointer.
    std::optional<TBearings> MovedBearing() const;

    ClickResult Click(const ChartClick& click) override;
    /// With ReAnchor down, a drag from a line's observed end moves the line to where the drag ends.
    std::optional<DragChoice> ChooseDragKind(const ChartPoint& press) override;
    bool PointerMoved(const ChartPoint& pointer) override;
    void Preview(const PaintContext& context) const override;

    /// How the chart shows positions now; Save EP crosses the lines as they are drawn.
    std::function<Projection()> projection;

Q_SIGNALS:
    void EstimatedPositionSaved(kestrova::GeoPoint position);
    /// "log/bearings.txt" is written, for the file viewer.
    void PrintWanted(const QString& path);
    /// The bearing tool ends while a line is re-anchored.
    void ReAnchorStarted();

private:
    void PickOrMoveSelected(const ChartPoint& point);
    /// A line has been picked up, and is to be put down.
    bool IsMoving() const;
    /// The line whose observed end is at the point, or -1.
    int BearingAt(const ChartPoint& point) const;
    void CellChanged(int row, int column);
    void ChooseCell(int row, int column);
    void SaveEp();
    void Exchange();
    void Print();
    /// The ticked lines, for the file viewer; false when there is none to write or the file cannot be written.
    bool WriteTextList(const QString& path) const;
    void ReportBadLines(const std::vector<int>& lines);
    void Redraw();
    int RecordOfRow(int row) const;

    BearingListState& list_;
    ProgramFolder folder_;
    Prompts& prompts_;
    Requests& requests_;
    PanelHost& host_;
    QTableWidget* grid_;
    QPushButton* all_;
    QPushButton* none_;
    QPushButton* delete_;
    QPushButton* save_ep_;
    QPushButton* export_;
    QPushButton* print_;
    QPushButton* re_anchor_;
    QString export_caption_ = QStringLiteral("Export");
    QString import_caption_ = QStringLiteral("Import");
    std::optional<GeoPoint> pointer_;
    bool filling_ = false;
    bool space_typed_ = false;
};

}  // namespace kestrova
