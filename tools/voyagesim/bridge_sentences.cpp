/*
 * Turns one second of a simulated voyage into the NMEA sentences that a ship's instruments would
 * send. Own ship's place, speed and the charted depth under her give the position, heading, log,
 * depth and wind sentences. The traffic follows, as radar target sentences or as AIS messages that
 * are packed bit by bit and armoured into text. Nothing is kept between calls: motion, gusts and
 * the turn at which a vessel reports all follow from the second passed in, so the same arguments
 * and charts give the same sentences.
 */
#include "voyagesim/bridge_sentences.h"

#include <complex>
#include <limits>

#include "chartengine/cell/cell_plane.h"
#include "chartengine/s57/s57_catalogue.h"
#include "core/text/formatting.h"
#include "core/text/sentence.h"
#include "geo/cpa.h"
#include "geo/geodesy.h"
#include "geo/units.h"
#include "platform/text.h"

namespace kestrova {
namespace {

using Seen = Vessel::Seen;

/// Knots; north is the real part, east the imaginary.
using Velocity = std::complex<double>;

Velocity Towards(double direction, double knots) {
    return std::polar(knots, deg2rad(direction));
}
double DirectionOf(Velocity velocity) {
    return NormaliseCourse(rad2deg(std::arg(velocity)));
}
/// So that 359.97 is not printed as 360.0.
double Tenths(double direction) {
    return NormaliseCourse(std::round(direction * 10) / 10);
}

template <typename... Fields>
QByteArray Sentence(std::string_view format, const Fields&... fields) {
    return AppendNmeaChecksum(FormatBytes(format, fields...));
}

/// The bits of one AIS message.
class AisMessage {
public:
    AisMessage(int type, int mmsi) { Put(type, 6).Put(0, 2).Put(mmsi, 30); }

    // Appends the low `width` bits, highest first: Put(5, 4) adds 0101. Negative values go out in
    // two's complement, as AIS wants them, and a value too large for its width silently loses its
    // top bits. Fields have no marks between them, so one wrong width shifts all that follow.
    AisMessage& Put(std::int64_t value, int width) {
        while (width-- > 0) bits_.push_back(((value >> width) & 1) != 0);
        return *this;
    }
    // The six-bit alphabet is the low six bits of the character: 'A' (65) gives 1, '@' (64) gives
    // the 0 that pads. This holds for capitals, digits and common punctuation only; 'a' (97) would
    // give 33, which reads as '!'. Longer text is cut to `length`.
    AisMessage& PutText(const QString& text, int length) {
        for (const QChar character : text.leftJustified(length, '@', true)) Put(character.unicode(), 6);
        return *this;
    }
    // The run of fields that message types 1 and 18 share, in their order: speed, accuracy,
    // longitude, latitude, course, heading.
    AisMessage& PutMotion(const Vessel& vessel, const Circuit::Place& place) {
        const MinutePoint position = ToMinutePoint(place.position);
        Put(Round(vessel.speed * 10), 10).Put(1, 1).Put(position.lon, 28).Put(position.lat, 27);
        // Truncated, not rounded: 359.97 must give 3599, since 3600 means that no course is
        // available. The course stands in for the heading too.
        return Put(Truncate(place.course * 10), 12).Put(Truncate(place.course), 9);
    }
    // Distances from the antenna to bow, stern, port and starboard. A length of 100 gives 75, 25,
    // 7 and 7.
    AisMessage& PutDimensions(int length) {
        const int half_breadth = std::max(2, length / 13);
        return Put(length - length / 4, 9).Put(length / 4, 9).Put(half_breadth, 6).Put(half_breadth, 6);
    }

    // Call it once, after the last field, because it pads the bits themselves. The 424 bits of a
    // type 5 message take 2 bits of fill and make 71 characters, sent as 60 and 11. Two fragments
    // are the most it makes, and both carry the sequence number 1, so they must stay together.
    QByteArrayList Sentences() {
        constexpr int kLongestFragment = 60;
        const int fill = static_cast<int>(6 - bits_.size() % 6) % 6;
        Put(0, fill);
        QByteArray payload;
        for (std::size_t i = 0; i < bits_.size(); i += 6) {
            int code = 0;
            for (std::size_t bit = i; bit < i + 6; ++bit) code = code << 1 | bits_[bit];
            // The armour skips the characters between 'W' and '`': 39 becomes 'W' and 40 becomes
            // '`'.
            payload += static_cast<char>(code < 40 ? '0' + code : '`' + code - 40);
        }
        if (payload.size() <= kLongestFragment) return {Sentence("!AIVDM,1,1,,A,%s,%d", payload, fill)};
        return {Sentence("!AIVDM,2,1,1,A,%s,0", payload.left(kLongestFragment)),
                Sentence("!AIVDM,2,2,1,A,%s,%d", payload.mid(kLongestFragment), fill)};
    }

private:
    std::vector<bool> bits_;
};

// Both forms come to 168 bits, which is 28 characters in a single sentence.
QByteArrayList PositionReport(const Vessel& vessel, int mmsi, const Circuit::Place& place, int utc_second) {
    if (vessel.seen == Seen::kClassB) {
        return AisMessage(18, mmsi).Put(0, 8).PutMotion(vessel, place).Put(utc_second, 6).Put(0, 29).Sentences();
    }
    const int status = vessel.speed > 0 ? 0 : 1;  // under way, or at anchor
    const double rate = place.turn * vessel.speed / 60;
    // AIS sends the root of the rate with its sign: 10 degrees a minute to port gives 4.733 *
    // 3.162, so -15. The cap at 126 keeps clear of the codes with meanings of their own.
    const int coded_rate = Round(std::copysign(std::min(126.0, 4.733 * std::sqrt(std::abs(rate))), rate));
    AisMessage message(1, mmsi);
    return message.Put(status, 4).Put(coded_rate, 8).PutMotion(vessel, place).Put(utc_second, 6).Put(0, 25).Sentences();
}

// Class B splits its static data into two type 24 messages, part 0 with the name and part 1 with
// the rest; the others send one type 5.
QByteArrayList StaticReport(const Vessel& vessel, int mmsi) {
    const QString call_sign = Format("ZZ%04d", mmsi % 10000);
    if (vessel.seen == Seen::kClassB) {
        AisMessage second(24, mmsi);
        second.Put(1, 2).Put(vessel.ship_type, 8).PutText("", 7).PutText(call_sign, 7).PutDimensions(vessel.length);
        return AisMessage(24, mmsi).Put(0, 2).PutText(vessel.name, 20).Sentences() + second.Put(0, 6).Sentences();
    }
    AisMessage message(5, mmsi);
    message.Put(0, 32).PutText(call_sign, 7).PutText(vessel.name, 20).Put(vessel.ship_type, 8);
    message.PutDimensions(vessel.length).Put(1, 4).Put(0, 9).Put(24, 5).Put(60, 6);  // by GPS; no ETA
    // The draught is in tenths of a metre: a length of 100 gives 53, so 5.3 m.
    return message.Put(20 + vessel.length / 3, 8).PutText("PORT ALDER", 20).Put(0, 2).Sentences();
}

// The target number has two digits, so vessels whose numbers end in the same two share one.
QByteArray TrackedTarget(int number, const MovingShip& own, const MovingShip& other, const QDateTime& utc) {
    const RangeBearing seen = InvPosComputation(own.position, other.position);
    const ClosestApproach approach = ComputeCpaTcpa(own, other);
    return Sentence("$RATTM,%02d,%.3f,%.1f,T,%.1f,%.1f,T,%.2f,%.1f,N,,T,,%s,A", number % 100, seen.distance,
                    Tenths(seen.bearing), other.speed, Tenths(other.course), approach.cpa, approach.tcpa,
                    utc.toString("hhmmss.00"));
}

/// The least depth of the depth or dredged area that holds the position, where one does.
std::optional<double> LeastDepthOfArea(const Cell& cell, GeoPoint position) {
    const CellPlane plane(cell.Info().box);
    const QPointF at = plane(position);
    for (const Feature& feature : cell.FeaturesIn(GeoRect::At(position))) {
        const ObjectClass kind = MaritimeClass(feature.Class());
        if ((kind != ObjectClass::DEPARE && kind != ObjectClass::DRGARE) || feature.Kind() != Primitive::kArea)
            continue;
        // A hole is a ring too: a position inside it lies in two rings, an even count, and so
        // outside the area.
        int rings = 0;  // by the even-odd rule
        for (const GeoPath& ring : feature.Parts()) rings += plane.RingContains(ring.points, at);
        if (rings % 2) return feature.Number(Attribute::DRVAL1);
    }
    return std::nullopt;
}

QByteArrayList OwnShipSentences(const OwnShipMotion& own, std::optional<double> depth, int second,
                                const QDateTime& utc) {
    const Circuit::Place& place = own.place;
    // Between -2 and 2, which keeps the true wind from 231 to 239 degrees and 14 to 18 knots.
    const double gust = std::sin(second / 7.0) + std::sin(second / 3.1);
    const Velocity over_ground = Towards(place.course, own.speed);
    // A current of 0.6 knots sets towards 115, so the heading differs from the course. With no
    // speed over ground she heads 295, against the current.
    const Velocity through_water = over_ground - Towards(115, 0.6);
    // The vector points to where the wind comes from, so own motion is added, not subtracted:
    // going ahead draws the apparent wind forward.
    const Velocity wind_from = Towards(235 + 2 * gust, 16 + gust) + over_ground;
    const double heading = Tenths(DirectionOf(through_water));
    QByteArrayList sentences = {Sentence("$GPGGA,%s,%s,2,11,0.8,24.0,M,56.0,M,,", utc.toString("hhmmss.00"),
                                         FormatNmeaPosition(place.position)),
                                Sentence("$GPVTG,%.1f,T,,M,%.1f,N,,K,D", Tenths(place.course), own.speed),
                                Sentence("$GPZDA,%s,00,00", utc.toString("hhmmss.00,dd,MM,yyyy")),
                                Sentence("$HEHDT,%.1f,T", heading),
                                Sentence("$HEROT,%.1f,A", place.turn * own.speed / 60),
                                Sentence("$VWVHW,%.1f,T,,M,%.1f,N,,K", heading, std::abs(through_water))};
    // The transducer lies at her keel: what it reads is the water under it, nothing or less where she is aground.
    // Rounded to the sentence's tenth first, so that a keel a few centimetres clear reads 0.0, never -0.0.
    if (depth) sentences << Sentence("$SDDPT,%.1f,0.0", std::round((*depth - kOwnShipDraught) * 10) / 10 + 0.0);
    // The difference may be negative, and Tenths brings it back into the circle: wind from 10 on a
    // heading of 350 gives 20.
    sentences << Sentence("$WIMWV,%.1f,R,%.1f,N,A", Tenths(DirectionOf(wind_from) - heading), std::abs(wind_from));
    return sentences;
}

}  // namespace

// The first cell that yields a depth decides. Without charts, or where no cell has a sounding near
// or an area around the position, there is no depth.
std::optional<double> DepthAt(const ChartDatabasePtr& charts, GeoPoint position) {
    const GeoRect around = GeoRect::At(position).Widened(deg2nrm(0.02), deg2nrm(0.01));
    for (const std::size_t index : charts ? charts->CellsIn(GeoRect::At(position)) : std::vector<std::size_t>()) {
        const CellPtr cell = charts->OpenCell(index);
        if (!cell) continue;
        // A dredged channel has few soundings of its own, and those of the flats beside it are not its depth: the
        // area that she is in is at least as deep as it is charted.
        const std::optional<double> floor = LeastDepthOfArea(*cell, position);
        double sum = 0;
        double weights = 0;
        for (const Feature& feature : cell->FeaturesIn(around)) {
            for (const Sounding& sounding : feature.Soundings()) {
                // One feature can hold many soundings, some of them outside the box that found it.
                if (!around.Contains(sounding.position)) continue;
                // The fourth power lets the nearest soundings rule; the 0.01 keeps the weight
                // finite right on top of one. There it is 16 times that of a sounding 0.01 away.
                const double weight = std::pow(RL_InvPosComputation(position, sounding.position).distance + 0.01, -4);
                sum += weight * sounding.depth;
                weights += weight;
            }
        }
        if (weights == 0 && !floor) continue;
        if (weights == 0) return floor;
        // Soundings that average 4 beside a channel charted at 11 give 11. Minus infinity, not 0,
        // stands for a missing floor, so that depths above datum stay negative.
        return std::max(sum / weights, floor.value_or(-std::numeric_limits<double>::infinity()));
    }
    return std::nullopt;
}

QByteArrayList BridgeSentences(const Voyage& voyage, const ChartDatabasePtr& charts, int second, const QDateTime& utc) {
    return BridgeSentences(voyage, {voyage.own_ship.After(second), voyage.own_ship.speed}, charts, second, utc);
}

QByteArrayList BridgeSentences(const Voyage& voyage, const OwnShipMotion& own_ship, const ChartDatabasePtr& charts,
                               int second, const QDateTime& utc) {
    constexpr int kPositionInterval = 3;
    constexpr int kStaticInterval = 10;  // far more often than at sea, so that names show soon
    const Circuit::Place& own = own_ship.place;
    QByteArrayList sentences = OwnShipSentences(own_ship, DepthAt(charts, own.position), second, utc);

    // The number counts radar-only vessels too, so a made-up MMSI depends only on the place in the
    // list and stays the same from second to second.
    for (int number = 1; const Vessel& vessel : voyage.traffic) {
        const Circuit::Place place = vessel.After(second);
        const int mmsi = vessel.mmsi != 0 ? vessel.mmsi : kOwnShipMmsi + number;
        if (vessel.seen == Seen::kRadarOnly) {
            sentences << TrackedTarget(vessel.mmsi != 0 ? vessel.mmsi : number,
                                       {own.position, own.course, own_ship.speed},
                                       {place.position, place.course, vessel.speed}, utc);
        } else {
            // Adding the number spreads the reports: vessel 1 sends its position at seconds 2, 5
            // and 8, vessel 2 at 1, 4 and 7. Radar targets go out on every call.
            if ((second + number) % kPositionInterval == 0) {
                sentences << PositionReport(vessel, mmsi, place, utc.time().second());
            }
            if ((second + number) % kStaticInterval == 0) sentences << StaticReport(vessel, mmsi);
        }
        ++number;
    }
    return sentences;
}

}  // namespace kestrova
