/*
 * Searches folders on a worker thread for cells that would change the installed database, by
 * planning each installation without carrying it out. The outcome is posted back through the
 * hand-off, where the thread is joined and the notice stored for the caller to take.
 */
#include "chartloader/update_monitor.h"

#include <QFileInfo>

#include "chartengine/install/cell_plan.h"
#include "chartengine/install/exchange_set.h"
#include "chartengine/s57/refusal.h"
#include "platform/text.h"
#include "platform/thread_name.h"

namespace kestrova {
namespace {

// A cell that is not installed, or a null database, is planned against nullptr. A refusal becomes
// an outcome that DescribeNews does not count, so one bad cell does not end the search.
CellOutcome Foresee(const OfferedCell& offered, const ChartDatabasePtr& database) {
    const auto index = database ? database->FindCell(offered.name) : std::nullopt;
    try {
        return PlanCell(offered, index ? database->OpenCell(*index).get() : nullptr).outcome;
    } catch (const Refusal&) {
        return CellOutcome::kRefused;
    }
}

QString DescribeNews(const QString& folder, const ChartDatabasePtr& database, std::stop_token stop) {
    int charts = 0;
    int updates = 0;
    for (const OfferedCell& cell : FindOfferedCells({folder})) {
        // An empty text also means no news, so a stopped search yields no notice.
        if (stop.stop_requested()) return {};
        const CellOutcome outcome = Foresee(cell, database);
        charts += outcome == CellOutcome::kInstalled;
        // A withdrawn cell counts as an update: one updated and one withdrawn give "2 chart
        // updates".
        updates += outcome == CellOutcome::kUpdated || outcome == CellOutcome::kWithdrawn;
    }
    QStringList news;
    if (charts > 0) news << Format("%d new chart%s", charts, charts > 1 ? "s" : "");
    if (updates > 0) news << Format("%d chart update%s", updates, updates > 1 ? "s" : "");
    return news.join(" and ");
}

std::optional<UpdateNotice> LookForNews(const ChartLibrary& library, const QStringList& folders, std::stop_token stop) {
    const ChartDatabasePtr database = library.Open(kEncDatabase);
    for (const QString& folder : folders) {
        if (folder.isEmpty() || !QFileInfo(folder).isDir()) continue;
        const QString news = DescribeNews(folder, database, stop);
        if (!news.isEmpty()) return UpdateNotice{{kEncDatabase, folder}, news};
    }
    return std::nullopt;
}

}  // namespace

void UpdateMonitor::StartUpdateMonitor(const QStringList& folders) {
    if (IsBusy()) return;
    worker_ = std::jthread([this, folders](std::stop_token stop) {
        const std::optional<UpdateNotice> notice = LookForNews(library_, folders, stop);
        hand_off_.Post([this, notice, stop] {
            worker_.join();
            // The token is tested on delivery, so a Reset made after the search ended but before
            // this runs still discards its result. A search without news clears an older notice
            // that was not taken.
            if (!stop.stop_requested()) notice_ = notice;
        });
    });
    NameThread(worker_, "update watch");
}

void UpdateMonitor::Reset() {
    // This does not wait. The monitor stays busy until the posted handler has joined the thread,
    // and StartUpdateMonitor does nothing until then.
    worker_.request_stop();
    notice_.reset();
}

}  // namespace kestrova
