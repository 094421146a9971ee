/// Own ship's satellite navigator and gyro, on one line, as the test steers her.
#pragma once

#include <QByteArrayList>
#include <QElapsedTimer>
#include <QTimer>

#include "geo/position.h"
#include "support/pty.h"

namespace kestrova {

/// Five times a second she says where she is. She makes far more way than she tells, so that a few legs take moments;
/// the console judges her by what she tells.
class Ship {
public:
    Ship(Pty& line, LatLon start);

    /// Heads for the place, covering so many miles a second, and stops there.
    void SailTo(LatLon place, double miles_per_second);
    /// Lies still, still telling the course and speed that she sails by.
    void Stop() { goal_.reset(); }
    bool Arrived() const { return !goal_; }
    LatLon Position() const { return position_; }
    /// Where she was when the satellite navigator last spoke.
    LatLon LastFix() const { return last_fix_; }
    double Course() const { return course_; }

    /// The speed that goes out, in knots.
    void Tell(double knots) { knots_ = knots; }
    /// The satellite navigator goes silent, or speaks again; the gyro goes on.
    void SetFix(bool on) { fix_ = on; }
    /// Once, before the next report.
    void Send(const QByteArrayList& sentences);

private:
    void Report();

    Pty& line_;
    QTimer timer_;
    LatLon position_;
    LatLon last_fix_;
    std::optional<LatLon> goal_;
    double pace_ = 0;  ///< Miles a second.
    /// Since the last report: a report that comes late makes up the way that she made meanwhile.
    QElapsedTimer since_report_;
    double course_ = 0;
    double knots_ = 20;
    bool fix_ = true;
};

/// "5412.3450,N,01023.4560,E".
QByteArray PositionFields(LatLon position);
/// Miles along a rhumb line from there, flat enough for a few miles.
LatLon Ahead(LatLon from, double course, double miles);

}  // namespace kestrova
