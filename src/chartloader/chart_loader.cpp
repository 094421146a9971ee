/*
 * Runs one chart installation at a time on a worker thread and reports it through signals. Start
 * asks for the database to be released, the worker installs, and a step posted through hand_off_
 * joins the worker before it announces the end. The marker file is written before the cells and
 * outlives a program that stops midway, which is how InterruptedLoad finds such a load.
 */
#include "chartloader/chart_loader.h"

#include <QFile>

#include "chartview/map_manager.h"
#include "platform/files.h"
#include "platform/text.h"
#include "platform/thread_name.h"

namespace kestrova {

// The worker uses this object's members, so it must end before they are destroyed.
ChartLoader::~ChartLoader() {
    Cancel();
    if (IsBusy()) worker_.join();
}

QString ChartLoader::MarkerPath(const QString& database) const {
    return library_.FolderOf(database) + MapManager::kUpdateMarkerFile;
}

std::optional<ChartLoad> ChartLoader::InterruptedLoad() const {
    // The marker of a load still running would look like that of a broken one.
    if (IsBusy()) return std::nullopt;
    for (const DatabaseInfo& database : library_.List()) {
        // The second line holds the source folder; it comes back empty if the marker is cut short.
        if (const auto lines = ReadTextLines(MarkerPath(database.name)))
            return ChartLoad{database.name, lines->value(1)};
    }
    return std::nullopt;
}

void ChartLoader::Start(const ChartLoad& load) {
    if (IsBusy()) return;
    Q_EMIT DatabaseNeeded(load.database);
    // The load is captured by copy, as the caller's may be gone while the thread runs.
    worker_ = std::jthread([this, load](std::stop_token stop) {
        const InstallReport report = Install(load, stop);
        hand_off_.Post([this, load, report] {
            // Until this join the thread counts as busy, even after its work has returned. Joining
            // before the signals lets a receiver of Finished start the next load.
            worker_.join();
            Q_EMIT DatabaseReleased(load.database);
            Q_EMIT Finished(report);
        });
    });
    NameThread(worker_, "chart install");
}

InstallReport ChartLoader::Install(const ChartLoad& load, std::stop_token stop) {
    const QString marker = MarkerPath(load.database);
    // Must be asked before the marker is written below, or it would be true each time.
    const bool was_interrupted = QFile::exists(marker);
    if (!library_.Create(load.database) || !SaveTextLines(marker, {load.database, load.source_folder})) {
        return {.error = "The chart database cannot be written to."};
    }
    const auto progress = [this](const CellResult& result, int done, int total) {
        // Called during the installation on the worker, so the result is copied and the signal
        // handed off.
        hand_off_.Post([=, this] { Q_EMIT CellDone(result, done, total); });
    };
    InstallReport report = library_.Install(load.database, {load.source_folder}, progress, stop);
    // Each cell is whole however a load ends, but one that could not begin has completed nothing.
    if (report.error.isEmpty() || !was_interrupted) QFile::remove(marker);
    return report;
}

std::optional<QString> ReadMediumReadme(const QString& folder) {
    if (folder.isEmpty()) return std::nullopt;
    // The order decides when both exist: the folder's own file wins.
    for (const char* name : {"README.TXT", "ENC_ROOT/README.TXT"}) {
        if (const auto lines = ReadTextLines(FindPathIgnoringCase(folder, name))) return lines->join('\n');
    }
    return std::nullopt;
}

}  // namespace kestrova
