/// The Data page's work: user data and recorded depths out to an archive, in from one, to the other console, or away,
/// for all objects, those shown, or those in an area picked on the chart.
#pragma once

#include <functional>
#include <optional>

#include "apps/helmdeck/console.h"
#include "mainwindow/chart/area_pick_tool.h"
#include "mainwindow/pages/data_page.h"
#include "userdata/exchange/exchange_importer.h"
#include "userdata/exchange/transfer_archive.h"

namespace kestrova {

class ChartArea;
class DataArea;
class DepthsArea;
class RouteWindowsArea;
class StationArea;

class ArchivesArea : public QObject {
public:
    ArchivesArea(Console& console, DataArea& data, ChartArea& chart, DepthsArea& depths, StationArea& station,
                 RouteWindowsArea& route_windows);

    /// `btnDataExecuteClick`. An area to be picked first is asked for, and the work goes on once it has been.
    void Execute(const DataRequest& request);
    void EndAreaPick();
    /// `btnDataInfoClick`: a summary that an export wrote.
    void ShowInfo();

    /// An import into data set F has succeeded: the entry of its file in set F's list, whose objects are noted.
    std::function<void(const QString& entry)> imported_into_f;

private:
    void Run(const DataRequest& request);
    void Export(const DataRequest& request, const QString& path);
    void Import(const DataRequest& request, const QString& path);
    bool IntoSetF() const;
    /// Notes beside set F what the file brought there.
    void NoteIntoSetF(const QString& path, const std::vector<std::int32_t>& changed);
    /// The import proper. True when the file could be read.
    bool ImportFile(const DataRequest& request, const QString& path);
    /// Records the depths that lie in the chosen area, if any, and reports how many were taken and refused.
    void RecordDepths(const std::vector<DepthRecord>& records);
    /// Reports a route list file's import once the operator has said which of its older objects replace the newer
    /// ones at their positions.
    void SettleOlderObjects(ImportReport report, const QString& path);
    void Send(const DataRequest& request);
    void Delete(const DataRequest& request);
    BackupSelection SelectionOf(const DataRequest& request) const;
    /// Writes the recorded depths of the selection to an archive. Their number, or nothing when it failed.
    std::optional<int> ExportDepths(const DataRequest& request, const QString& zip_path);
    void Report(const QString& text) const;
    void WriteSummary(const DataRequest& request, const QString& zip_path, const BackupReport& report,
                      int depths) const;

    Console& console_;
    DataArea& data_;
    ChartArea& chart_;
    DepthsArea& depths_;
    StationArea& station_;
    RouteWindowsArea& route_windows_;
    AreaPickTool pick_tool_;
    std::optional<DataRequest> waiting_;  ///< For its area.
    std::optional<MinuteBox> area_;
};

}  // namespace kestrova
