/*
 * Moves a simulated ship over a locally flat chart and reports her as NMEA sentences. Each tick of
 * the timer runs Report(), which turns the time since the last tick into miles, advances the
 * position towards the goal, then sends heading, fix and speed. Tests steer by setting the goal
 * and pace that the next tick reads.
 */
#include "system/voyage/ship.h"

#include <QDateTime>
#include <cmath>
#include <numbers>

#include "core/text/sentence.h"

namespace kestrova {
namespace {

using namespace std::chrono_literals;

constexpr auto kReportInterval = 200ms;
constexpr double kRadiansPerDegree = std::numbers::pi / 180;

/// "5412.345,N" and "01023.456,E" from degrees.
QByteArray Coordinate(double degrees, int degree_digits, char positive, char negative) {
    // The sign goes into the letter alone: -0.5 with three degree digits gives "00030.0000,W". The
    // minutes are padded to seven characters, so 1.5 becomes "01.5000".
    const double whole = std::abs(degrees);
    const int full = static_cast<int>(whole);
    return QByteArray::number(full).rightJustified(degree_digits, '0') +
           QByteArray::number((whole - full) * 60, 'f', 4).rightJustified(7, '0') + ',' +
           (degrees < 0 ? negative : positive);
}

double CourseTo(LatLon from, LatLon to) {
    const double north = to.lat - from.lat;
    const double east = (to.lon - from.lon) * std::cos(from.lat * kRadiansPerDegree);
    const double course = std::atan2(east, north) / kRadiansPerDegree;
    // atan2 with east first measures clockwise from north but gives -90 for due west, which
    // becomes 270 here.
    return course < 0 ? course + 360 : course;
}

double MilesBetween(LatLon from, LatLon to) {
    const double north = to.lat - from.lat;
    const double east = (to.lon - from.lon) * std::cos(from.lat * kRadiansPerDegree);
    return 60 * std::hypot(north, east);
}

}  // namespace

QByteArray PositionFields(LatLon position) {
    return Coordinate(position.lat, 2, 'N', 'S') + ',' + Coordinate(position.lon, 3, 'E', 'W');
}

LatLon Ahead(LatLon from, double course, double miles) {
    const double radians = course * kRadiansPerDegree;
    // Sixty miles make a degree of latitude. At 60 degrees north, 6 miles due east is 0.1 / 0.5 =
    // 0.2 degrees of longitude.
    return {.lat = from.lat + miles * std::cos(radians) / 60,
            .lon = from.lon + miles * std::sin(radians) / 60 / std::cos(from.lat * kRadiansPerDegree)};
}

Ship::Ship(Pty& line, LatLon start) : line_(line), position_(start), last_fix_(start) {
    timer_.callOnTimeout([this] { Report(); });
    since_report_.start();
    timer_.start(kReportInterval);
}

void Ship::SailTo(LatLon place, double miles_per_second) {
    goal_ = place;
    pace_ = miles_per_second;
    // Time spent before this order must not count as way made at the new pace.
    since_report_.restart();
    course_ = CourseTo(position_, place);
}

void Ship::Send(const QByteArrayList& sentences) {
    QByteArray bytes;
    for (const QByteArray& sentence : sentences) bytes += AppendNmeaChecksum(sentence);
    line_.Send(bytes);
}

void Ship::Report() {
    // Restarted even without a goal. At 0.5 miles a second, 200 ms gives 0.1 miles.
    const double miles = pace_ * static_cast<double>(since_report_.restart()) / 1000;
    if (goal_) {
        // A step that would reach or pass the goal lands exactly on it, and the last course is
        // kept.
        if (MilesBetween(position_, *goal_) <= miles) {
            position_ = *goal_;
            goal_.reset();
        } else {
            course_ = CourseTo(position_, *goal_);
            position_ = Ahead(position_, course_, miles);
        }
    }
    const QByteArray time = QDateTime::currentDateTimeUtc().toString("hhmmss.zzz").left(9).toLatin1();
    const QByteArray course = QByteArray::number(course_, 'f', 1);
    QByteArrayList sentences{"$HEHDT," + course + ",T"};
    if (fix_) {
        last_fix_ = position_;
        sentences << "$GPGGA," + time + ',' + PositionFields(position_) + ",1,08,0.9,5.0,M,40.0,M,,"
                  << "$GPVTG," + course + ",T,,M," + QByteArray::number(knots_, 'f', 1) + ",N,,K,A";
    }
    Send(sentences);
}

}  // namespace kestrova
