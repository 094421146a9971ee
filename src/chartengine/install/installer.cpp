/*
 * Spreads the offered cells over a few worker threads, which plan each cell against the installed
 * one and, where the plan asks for it, run the cell compiler and store its output. The workers
 * draw cells from a shared counter and queue the index of each finished one. The calling thread
 * empties that queue, so progress is reported on the caller's thread alone. A Refusal or a lack of
 * memory ends one cell and not the run.
 */
#include "chartengine/install/installer.h"

#include <condition_variable>
#include <deque>
#include <thread>

#include "chartengine/install/cell_plan.h"
#include "chartengine/s57/refusal.h"
#include "platform/thread_name.h"

namespace kestrova {
namespace {

constexpr unsigned kMostCompilers = 8;

CellOutcome CarryOut(const CellPlan& plan, const QString& name, DatabaseWriter& database, const QString& compiler,
                     const std::stop_token& stop) {
    if (plan.outcome == CellOutcome::kUpToDate) return plan.outcome;
    if (plan.outcome == CellOutcome::kWithdrawn) {
        if (!database.Remove(name)) throw Refusal{"The cell is cancelled, but could not be removed."};
        return plan.outcome;
    }
    const auto bytes = RunCellCompiler(compiler, plan.job, stop);
    if (!bytes) return CellOutcome::kCancelled;
    const CellPtr cell = Cell::FromBytes(*bytes);
    // The output is parsed back and its name compared before anything is stored, so a result for
    // another cell cannot overwrite that cell's entry.
    if (!cell || cell->Info().name != name) throw Refusal{"The cell compiler gave an unusable result."};
    if (!database.Put(cell->Info(), *bytes))
        throw Refusal{"The cell could not be saved: the disk is full or protected."};
    return plan.outcome;
}

CellResult InstallCell(const OfferedCell& offered, DatabaseWriter& database, const QString& compiler,
                       const std::stop_token& stop) {
    CellResult result{.name = offered.name};
    try {
        // After a stop request the waiting cells pass through here without work. Each still yields
        // a result, which the count in InstallCells relies on.
        if (!stop.stop_requested()) {
            const CellPtr installed = database.OpenCell(offered.name);
            result.outcome = CarryOut(PlanCell(offered, installed.get()), offered.name, database, compiler, stop);
        }
    } catch (const Refusal& refusal) {
        result.outcome = CellOutcome::kRefused;
        result.reason = refusal.reason;
    } catch (const std::bad_alloc&) {
        result.outcome = CellOutcome::kRefused;
        result.reason = "Its files are too large to read.";
    }
    // Asked after the attempt, whatever its outcome, so a refused cell shows the edition that the
    // database still holds.
    if (const auto now = database.InfoOf(offered.name)) {
        result.edition = now->edition;
        result.update = now->update;
    }
    return result;
}

}  // namespace

std::vector<CellResult> InstallCells(const std::vector<OfferedCell>& cells, DatabaseWriter& database,
                                     const QString& compiler, const InstallProgress& progress,
                                     const std::stop_token& stop) {
    std::vector<CellResult> results(cells.size());
    std::atomic<std::size_t> next = 0;
    std::mutex lock;
    std::condition_variable one_finished;
    std::deque<std::size_t> finished;

    const auto work = [&] {
        // The atomic increment gives each index to one worker, which writes only its own element
        // of the presized results. The lock taken afterwards makes that write visible to the
        // reporting thread.
        for (std::size_t index = next++; index < cells.size(); index = next++) {
            results[index] = InstallCell(cells[index], database, compiler, stop);
            const std::scoped_lock guard(lock);
            finished.push_back(index);
            one_finished.notify_one();
        }
    };
    // Declared after everything the workers refer to, so they are joined before those locals go,
    // even if progress throws.
    std::vector<std::jthread> workers;
    // hardware_concurrency() may return 0, which the clamp raises to 1. Three cells on a 16-thread
    // machine get three workers, and an empty list gets none.
    const unsigned worker_count = std::clamp(std::thread::hardware_concurrency(), 1U, kMostCompilers);
    while (workers.size() < std::min<std::size_t>(worker_count, cells.size())) {
        NameThread(workers.emplace_back(work), "cell install");
    }

    const int total = static_cast<int>(cells.size());
    for (int done = 1; done <= total; ++done) {
        std::unique_lock guard(lock);
        one_finished.wait(guard, [&] { return !finished.empty(); });
        const std::size_t index = finished.front();
        finished.pop_front();
        // Released before the callback, so a slow one does not hold up workers that want to queue
        // their cells.
        guard.unlock();
        if (progress) progress(results[index], done, total);
    }
    workers.clear();
    return results;
}

}  // namespace kestrova
