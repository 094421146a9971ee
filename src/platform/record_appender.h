/// Appends records to files on a thread of its own, so that whoever hands them over does not wait for the disk.
#pragma once

#include <QByteArray>
#include <QString>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace kestrova {

/// Each append is made as AppendRecords makes it (a torn record cut away, the records written, synced), one at a time
/// in the order given. One that fails is passed over. Any thread.
class RecordAppender {
public:
    using Append = std::function<bool(const QString& path, const QByteArray& records, qsizetype record_size)>;

    explicit RecordAppender(Append append);
    /// What was handed over is still written.
    ~RecordAppender();
    RecordAppender(const RecordAppender&) = delete;
    RecordAppender& operator=(const RecordAppender&) = delete;

    void Add(QString path, QByteArray records, qsizetype record_size);
    /// Waits until all that was handed over is on disk, or has failed. Readers of the files call it first.
    void Settle() const;
    /// Whether records handed over for `path` are still waiting or being written. It does not wait.
    bool IsPending(const QString& path) const;
    /// How the appends are made from now on.
    void SetAppend(Append append);

private:
    struct Job {
        QString path;
        QByteArray records;
        qsizetype record_size = 0;
    };

    void Run(const std::stop_token& stop);

    mutable std::mutex lock_;
    mutable std::condition_variable_any idle_;
    Append append_;
    std::deque<Job> jobs_;
    bool writing_ = false;
    QString writing_path_;
    std::jthread writer_;
};

/// The program's appender: of the replay files.
RecordAppender& BackgroundAppends();

}  // namespace kestrova
