#include "core/navtex/navtex_positions.h"

#include <cmath>
#include <initializer_list>
#include <optional>

namespace kestrova {
namespace {

constexpr qsizetype kSkipAfterPosition = 8;
constexpr double kMinutesPerDegree = 60;

/// The message, with blanks for ever before and after it.
class PaddedText {
public:
    explicit PaddedText(QString text) : text_(text.replace(',', '.')) {}

    qsizetype size() const { return text_.size(); }
    char16_t operator[](qsizetype at) const { return at >= 0 && at < text_.size() ? text_[at].unicode() : u' '; }
    bool IsOneOf(qsizetype at, char16_t first, char16_t second) const {
        return (*this)[at] == first || (*this)[at] == second;
    }

    /// Digits with at most one point; blanks around them do no harm.
    std::optional<double> Number(qsizetype start, qsizetype length) const {
        QString digits;
        for (qsizetype at = start; at < start + length; ++at) {
            digits += QChar((*this)[at]);
        }
        bool ok = false;
        const double value = digits.toDouble(&ok);
        return ok && std::isfinite(value) && value >= 0 ? std::optional(value) : std::nullopt;
    }

    /// As Number, but a mark after the digits, as in "30.5'", does no harm either.
    std::optional<double> LeadingNumber(qsizetype start, qsizetype length) const {
        while (length > 0 && !QChar((*this)[start + length - 1]).isDigit()) {
            --length;
        }
        return Number(start, length);
    }

    /// The first of the offsets from `at` where `wanted` stands.
    std::optional<qsizetype> Find(char16_t wanted, qsizetype at, std::initializer_list<qsizetype> offsets) const {
        for (const qsizetype offset : offsets) {
            if ((*this)[at + offset] == wanted) {
                return offset;
            }
        }
        return std::nullopt;
    }

private:
    QString text_;
};

/// Degrees and minutes added up in `Real`: the notations with "N - " are read in single precision.
template <typename Real = double>
std::optional<double> Angle(std::optional<double> degrees, std::optional<double> minutes, bool negative) {
    if (!degrees || !minutes) {
        return std::nullopt;
    }
    const Real angle = static_cast<Real>(*degrees) + static_cast<Real>(*minutes) / static_cast<Real>(kMinutesPerDegree);
    if (angle == 0) {
        return std::nullopt;
    }
    return static_cast<double>(negative ? -angle : angle);
}

std::optional<GeoPoint> Position(std::optional<double> lat, std::optional<double> lon) {
    if (!lat || !lon || std::abs(*lat) > 90 || std::abs(*lon) > 180) {
        return std::nullopt;
    }
    return ToGeoPoint(LatLon{*lat, *lon});
}

struct Axis {
    qsizetype degree_digits;
    char16_t positive;
    char16_t negative;
    qsizetype partner_hyphen;  ///< With whole minutes, where the other coordinate has its hyphen.
};
constexpr Axis kLatitude{2, u'N', u'S', 8};
constexpr Axis kLongitude{3, u'E', u'W', -8};

/// "54-30.5N", with `at` between degrees and minutes.
std::optional<double> CoordinateAt(const PaddedText& text, qsizetype at, const Axis& axis) {
    if (!text.IsOneOf(at, u'-', u' ') || (text[at + 3] != u'.' && text[at + axis.partner_hyphen] != u'-')) {
        return std::nullopt;
    }
    for (const char16_t letter : {axis.positive, axis.negative}) {
        if (const auto end = text.Find(letter, at, {3, 5, 6, 7, 8})) {
            return Angle(text.Number(at - axis.degree_digits, axis.degree_digits), text.Number(at + 1, *end - 1),
                         letter == axis.negative);
        }
    }
    return std::nullopt;
}

std::vector<GeoPoint> FindCompactPositions(const PaddedText& text) {
    std::vector<GeoPoint> positions;
    std::optional<double> lat;
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (!lat) {
            lat = CoordinateAt(text, at, kLatitude);
        } else if (const auto lon = CoordinateAt(text, at, kLongitude)) {
            if (const auto position = Position(lat, lon)) {
                positions.push_back(*position);
            }
            lat.reset();
            // Past the longitude's minutes and letter, but not into a position that follows at once.
            at += 3;
        }
    }
    return positions;
}

/// "54 30.5 N - 010 15.2 E", with `at` on the hyphen.
std::optional<GeoPoint> SpacedPositionAt(const PaddedText& text, qsizetype at) {
    const auto gap = text.Find(u' ', at, {-5, -6, -7, -8, -9, -10});
    const auto east = text.Find(u'E', at, {8, 9, 10, 11, 12, 13});
    if (text[at + 5] != u' ' || !gap || !east) {
        return std::nullopt;
    }
    return Position(
        Angle<float>(text.Number(at + *gap - 2, 2), text.LeadingNumber(at + *gap + 1, -*gap - 3), text[at - 2] == u'S'),
        Angle<float>(text.Number(at + 2, 3), text.LeadingNumber(at + 6, *east - 6), false));
}

/// "54.50N - 010.25E", with `at` on the hyphen.
std::optional<GeoPoint> DecimalPositionAt(const PaddedText& text, qsizetype at) {
    if (!text.IsOneOf(at + 8, u'E', u'W')) {
        return std::nullopt;
    }
    return Position(Angle<float>(text.Number(at - 7, 5), 0, text[at - 2] == u'S'),
                    Angle<float>(text.Number(at + 2, 6), 0, text[at + 8] == u'W'));
}

/// For the notations that have "N - " between latitude and longitude.
std::vector<GeoPoint> FindAtHyphens(const PaddedText& text,
                                    std::optional<GeoPoint> (*read)(const PaddedText&, qsizetype)) {
    std::vector<GeoPoint> positions;
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (text[at] != u'-' || text[at - 1] != u' ' || text[at + 1] != u' ' || !text.IsOneOf(at - 2, u'N', u'S')) {
            continue;
        }
        if (const auto position = read(text, at)) {
            positions.push_back(*position);
            at += kSkipAfterPosition;
        }
    }
    return positions;
}

}  // namespace

std::vector<GeoPoint> ParseNavtexMessage(const QString& text) {
    const PaddedText padded(text);
    std::vector<GeoPoint> positions = FindCompactPositions(padded);
    if (positions.empty()) {
        positions = FindAtHyphens(padded, SpacedPositionAt);
    }
    if (positions.empty()) {
        positions = FindAtHyphens(padded, DecimalPositionAt);
    }
    return positions;
}

}  // namespace kestrova
