/*
 * Queues appends under one mutex and lets a single thread make them in order. Add pushes a job and
 * wakes the thread; Run takes it off the front and writes with the mutex released. One condition
 * variable serves both the writer waiting for work and Settle waiting for none.
 */
#include "platform/record_appender.h"

#include <algorithm>

#include "platform/files.h"
#include "platform/thread_name.h"

namespace kestrova {

RecordAppender::RecordAppender(Append append) : append_(std::move(append)) {}

RecordAppender::~RecordAppender() {
    if (!writer_.joinable()) return;
    // The stop only ends the wait for new jobs: Run goes on until the queue is empty, and join
    // waits for that.
    writer_.request_stop();
    writer_.join();
}

void RecordAppender::Add(QString path, QByteArray records, qsizetype record_size) {
    {
        const std::lock_guard guard(lock_);
        // Started by the first append, so that a program that appends nothing has no thread for it.
        if (!writer_.joinable()) {
            writer_ = std::jthread([this](const std::stop_token& stop) { Run(stop); });
            NameThread(writer_, "append writer");
        }
        jobs_.push_back({std::move(path), std::move(records), record_size});
    }
    idle_.notify_all();
}

void RecordAppender::Run(const std::stop_token& stop) {
    std::unique_lock guard(lock_);
    while (idle_.wait(guard, stop, [this] { return !jobs_.empty(); }) || !jobs_.empty()) {
        const Job job = std::move(jobs_.front());
        jobs_.pop_front();
        // Set under the same lock as the pop, so that Settle and IsPending see a job either queued
        // or being written, never neither.
        writing_ = true;
        writing_path_ = job.path;
        // A copy, because SetAppend may replace the member during the write.
        const Append append = append_;
        guard.unlock();
        // Whoever handed the records over has gone on: the next append cuts away what a failure tore.
        static_cast<void>(append(job.path, job.records, job.record_size));
        guard.lock();
        writing_ = false;
        writing_path_.clear();
        idle_.notify_all();
    }
}

void RecordAppender::Settle() const {
    std::unique_lock guard(lock_);
    idle_.wait(guard, [this] { return !writing_ && jobs_.empty(); });
}

bool RecordAppender::IsPending(const QString& path) const {
    const std::lock_guard guard(lock_);
    return (writing_ && writing_path_ == path) ||
           std::ranges::any_of(jobs_, [&path](const Job& job) { return job.path == path; });
}

void RecordAppender::SetAppend(Append append) {
    const std::lock_guard guard(lock_);
    append_ = std::move(append);
}

RecordAppender& BackgroundAppends() {
    static RecordAppender appender(AppendRecords);
    return appender;
}

}  // namespace kestrova
