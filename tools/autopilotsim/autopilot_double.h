/// The far end of the track-control line: an autopilot that takes heading-steering and turn-rate orders and reports
/// the course it has been set, as the console expects; it can be told to answer badly.
#pragma once

#include <QByteArray>
#include <QStringList>

namespace kestrova {

struct AutopilotBehaviour {
    double course = 0;     ///< Set at the start.
    bool silent = false;   ///< Takes orders, answers nothing.
    bool garbage = false;  ///< Answers with a wrong checksum.
    int gone_after = -1;   ///< Stops answering after so many orders; -1 never.
};

/// Sentences in, answers out; no line of its own.
class AutopilotDouble {
public:
    explicit AutopilotDouble(AutopilotBehaviour behaviour) : behaviour_(behaviour), course_(behaviour.course) {}

    /// Takes bytes from the line and gives what goes back: "$IICTS" with the set course for each heading order.
    QByteArray Take(const QByteArray& bytes);
    /// The report of its set course, as it also sends of its own accord.
    QByteArray Report() const;
    double Course() const { return course_; }
    double Rate() const { return rate_; }
    /// Each sentence taken, one a line.
    const QStringList& Log() const { return log_; }

private:
    QByteArray Answer(const QByteArray& sentence);

    AutopilotBehaviour behaviour_;
    double course_;
    double rate_ = 0;
    int orders_ = 0;
    QByteArray pending_;
    QStringList log_;
};

}  // namespace kestrova
