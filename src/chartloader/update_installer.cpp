/*
 * Runs one installation at a time on a worker thread and brings its events back through the
 * hand-off. When a cell is refused, the worker posts a question and blocks on a promise until
 * Answer fulfils it or a stop is requested. The thread counts as busy until the handler posted at
 * its end has joined it.
 */
#include "chartloader/update_installer.h"

#include <chrono>

#include "platform/thread_name.h"

namespace kestrova {

UpdateInstaller::~UpdateInstaller() {
    worker_.request_stop();
    // Wakes a worker that is waiting in Ask, which would otherwise notice the stop only at its
    // next look, up to 100 ms later.
    Answer(UpdateAnswer::kStop);
    if (IsBusy()) worker_.join();
}

void UpdateInstaller::Start(const QString& database, const QString& folder) {
    if (IsBusy()) return;
    worker_ = std::jthread([this, database, folder](std::stop_token stop) {
        // A source apart from the thread's own lets the operator's stop and the destructor's stop
        // end the installation through one token.
        std::stop_source stopper;
        bool asking = true;
        const auto progress = [&](const CellResult& result, int done, int total) {
            hand_off_.Post([=, this] { Q_EMIT CellDone(result, done, total); });
            if (result.outcome != CellOutcome::kRefused || !asking || stop.stop_requested()) return;
            const UpdateAnswer answer = Ask(result, stop);
            if (answer == UpdateAnswer::kSkip) asking = false;
            if (answer == UpdateAnswer::kStop) stopper.request_stop();
        };
        // Either the window or the operator may stop it.
        const std::stop_callback forward(stop, [&stopper] { stopper.request_stop(); });
        const InstallReport report = library_.Install(database, {folder}, progress, stopper.get_token());
        hand_off_.Post([this, report, database] {
            // Joining comes first because IsBusy tests for a joinable thread: a listener to
            // Finished can then call Start at once.
            worker_.join();
            Q_EMIT Finished(report, database);
        });
    });
    NameThread(worker_, "chart update");
}

UpdateAnswer UpdateInstaller::Ask(const CellResult& result, std::stop_token stop) {
    std::future<UpdateAnswer> answer;
    {
        const std::scoped_lock hold(answer_lock_);
        // The promise stands before the question is posted, so even an immediate answer finds it.
        answer_.emplace();
        answer = answer_->get_future();
    }
    hand_off_.Post([this, result] { Q_EMIT RefusalAsked(result); });
    // The watch goes on meanwhile: only this thread waits.
    while (answer.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready) {
        if (stop.stop_requested()) return UpdateAnswer::kStop;
    }
    return answer.get();
}

void UpdateInstaller::Answer(UpdateAnswer answer) {
    const std::scoped_lock hold(answer_lock_);
    // A second answer to the same question finds no promise and is dropped; setting a promise
    // twice would throw.
    if (!answer_) return;
    answer_->set_value(answer);
    answer_.reset();
}

}  // namespace kestrova
