// Fixed-point arithmetic, trigonometry, Mercator latitudes and the range, bearing and cross-track computations.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>

#include "radarlink/corvel/corvel.h"

namespace {

// Carries out the fixed-point arithmetic, the trigonometry and the navigation on the sphere and
// the ellipsoid. The multiply and divide functions work on unsigned magnitudes and put the sign
// back at the end; real results are rounded and clamped by Round32. xmercat_lat turns latitudes
// into Mercator latitudes, from which get_xrb finds a rhumb-line range and bearing for cal_rb and
// cal_xte. Those two keep the Mercator latitude in the point, so whoever changes a latitude must
// clear mercator_valid. The sine tables are built on first use and then only read.
constexpr double kPi = std::numbers::pi;
constexpr double kXAngleScale = 268435456.0;   // 2^28
constexpr double kXValueScale = 1073741824.0;  // 2^30
constexpr int32_t kLat89 = 349962240;          // 89 degrees as a position
constexpr int32_t kMercator89 = 1068207728;

// Negating in unsigned arithmetic gives 2147483648 for INT32_MIN, where negating the int32_t would
// overflow.
uint32_t Magnitude(int32_t a) {
    return a < 0 ? 0u - static_cast<uint32_t>(a) : static_cast<uint32_t>(a);
}

// The clamp comes before the sign, so the negative limit is -2147483647 and INT32_MIN is not
// produced.
int32_t Signed(uint64_t magnitude, bool negative) {
    auto value = static_cast<int64_t>(std::min<uint64_t>(magnitude, 0x7fffffff));
    return static_cast<int32_t>(negative ? -value : value);
}

/// Rounds a real to int32, clamped; a domain error gives 0.
int32_t Round32(double value) {
    // Infinity gives 0 too, not a limit. The clamps below must precede the cast, as converting an
    // out-of-range double is undefined.
    if (!std::isfinite(value)) return 0;
    value = std::round(value);
    if (value >= 2147483647.0) return 2147483647;
    if (value <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int32_t>(value);
}

/// floor(2^30 sin(k 2^-12)) for k = 0..6433, and 2^30 for 6434.
const std::array<int32_t, 6435>& XAngleSines() {
    static const auto table = [] {
        std::array<int32_t, 6435> values{};
        for (int k = 0; k < 6434; ++k)
            values[k] = static_cast<int32_t>(std::floor(kXValueScale * std::sin(k / 4096.0)));
        values[6434] = kXValueOne;
        return values;
    }();
    return table;
}

/// floor(65536 sin(k 0.1 degree)) for k = 0..900.
const std::array<int32_t, 901>& TenthDegreeSines() {
    static const auto table = [] {
        std::array<int32_t, 901> values{};
        for (int k = 0; k <= 900; ++k) values[k] = static_cast<int32_t>(std::floor(65536.0 * std::sin(k * kPi / 1800)));
        values[900] = 65536;
        return values;
    }();
    return table;
}

/// The quotient of the magnitudes a / b x 2^31, in full.
uint64_t WideQuotient(uint32_t a, uint32_t b) {
    if (b == 0) return 0xffffffffu;
    return (static_cast<uint64_t>(a) << 31) / b;
}

double PositionToRadians(int32_t position) {
    return position / kPositionPerRadian;
}

double MeridionalPart(double lat) {
    return std::log(std::tan(kPi / 4 + lat / 2));
}

/// Brings a longitude difference into -180..180 degrees, in 64 bits so that no difference overflows.
int64_t LongitudeDifference(int64_t difference) {
    while (difference > kPositionHalfTurn) difference -= kPositionTurn;
    while (difference < -kPositionHalfTurn) difference += kPositionTurn;
    return difference;
}

double NormalBearing(double bearing) {
    bearing = std::fmod(bearing, 2 * kPi);
    return bearing < 0 ? bearing + 2 * kPi : bearing;
}

}  // namespace

// Multiplies with a scale of 2^-31, so an x-value times an x-fraction is an x-value. The
// magnitudes are split into 16-bit halves: for 2^30 times 2^30 both high halves are 16384 and the
// result is 2 x 16384 x 16384 = 2^29.
int32_t xmpy(int32_t a, int32_t b) {
    uint64_t ma = Magnitude(a), mb = Magnitude(b);
    uint64_t ah = ma >> 16, al = ma & 0xffff, bh = mb >> 16, bl = mb & 0xffff;
    uint64_t cross1 = al * bh, cross2 = ah * bl;
    uint64_t result = 2 * ah * bh + (cross1 >> 15) + (cross2 >> 15) +
                      (((al * bl) >> 16) + (cross1 & 0xffff) + (cross2 & 0xffff)) / 32768;
    return static_cast<int32_t>(static_cast<uint32_t>((a < 0) != (b < 0) ? 0u - result : result));
}

// Gives the upper 32 bits of the product, half the scale of xmpy. The sign is applied last, so
// results are cut towards zero: lmul(-1, 1) is 0, where shifting the signed product right would
// give -1.
int32_t lmul(int32_t a, int32_t b) {
    uint64_t ma = Magnitude(a), mb = Magnitude(b);
    uint64_t ah = ma >> 16, al = ma & 0xffff, bh = mb >> 16, bl = mb & 0xffff;
    uint64_t cross1 = al * bh, cross2 = ah * bl;
    uint64_t result =
        ah * bh + (cross1 >> 16) + (cross2 >> 16) + ((((al * bl) >> 16) + (cross1 & 0xffff) + (cross2 & 0xffff)) >> 16);
    return static_cast<int32_t>(static_cast<uint32_t>((a < 0) != (b < 0) ? 0u - result : result));
}

// The quotient is an x-fraction: 1 / 2 gives 2^30. When |a| is not below |b|, or b is 0, the
// result is limited to plus or minus 2147483647.
int32_t xdiv(int32_t a, int32_t b) {
    uint64_t quotient = WideQuotient(Magnitude(a), Magnitude(b));
    return Signed(quotient, (a < 0) != (b < 0));
}

int32_t divl(int32_t a, int32_t b) {
    return xdiv(a, b);
}

// Divides a by b x 2^n as an x-fraction. To keep precision, b is shifted up until bit 30 is set
// and only the rest of n is taken off a. With a = 2^28, b = 2^29 and n = 2, b becomes 2^30, a
// becomes 2^27 and the result is 1/8, which is 2^28.
int32_t xxdiv(int32_t a, int32_t b, int32_t n) {
    bool negative = (a < 0) != (b < 0);
    uint32_t ma = a == INT32_MIN ? 0x7fffffffu : Magnitude(a);
    // The magnitude 0x80000000 has bit 30 clear, so the first shift in the loop would lose it
    // entirely.
    uint32_t mb = b == INT32_MIN ? 0x7fffffffu : Magnitude(b);
    int left = n;
    while (left > 0 && mb != 0 && !(mb & 0x40000000u)) {
        mb <<= 1;
        --left;
    }
    if (left > 0) ma = left >= 32 ? 0 : ma >> left;
    if (ma >= mb) return negative ? static_cast<int32_t>(0x80000001u) : 0x7fffffff;
    return Signed(WideQuotient(ma, mb), negative);
}

int32_t xabs(int32_t a) {
    return a == INT32_MIN ? INT32_MAX : std::abs(a);
}

// Takes an x-fraction and returns an x-value: 0.25 is 2^29 and gives 0.5, again 2^29. The two
// loops correct the floating-point root to the exact integer floor.
int32_t xsqrt(int32_t a) {
    if (a <= 0) return 0;
    // sqrt(a / 2^31) as an x-value is sqrt(a x 2^29); its last bit is dropped.
    auto root = static_cast<uint64_t>(std::sqrt(static_cast<double>(a) * 134217728.0));  // a x 2^27
    while ((root + 1) * (root + 1) <= static_cast<uint64_t>(a) << 27) ++root;
    while (root * root > static_cast<uint64_t>(a) << 27) --root;
    return static_cast<int32_t>(2 * root);
}

int32_t xexp(int32_t x) {
    return Round32(std::exp2(x / 2147483648.0) * 536870912.0);
}

// Natural logarithm with 26 fraction bits. It is not the inverse of xexp, which raises two to a
// power and returns 29 fraction bits.
int32_t xln(int32_t x) {
    if (x <= 0) return 0;
    return Round32(std::log(x / 2147483648.0) * 67108864.0);
}

int32_t ToRound(int32_t a, int32_t b, int32_t c) {
    auto divisor = static_cast<int16_t>(c);
    if (divisor == 0) return a;
    auto step = static_cast<int16_t>(static_cast<int16_t>(b) / divisor);
    if (step == 0) return a;
    // Dividing by 10 first makes the half coarse: a step of 25 adds 10, a step of 9 adds nothing.
    // With a step of 10, 37 gives (37 + 5) / 10 = 4, and the sign makes -37 give -4.
    int32_t half = (step / 10) * 5;
    int32_t sign = a < 0 ? -1 : (a > 0 ? 1 : 0);
    return static_cast<int32_t>((static_cast<int64_t>(a) + int64_t{half} * sign) / step);
}

int32_t xsin(int32_t angle) {
    return Round32(std::sin(angle / kXAngleScale) * kXValueScale);
}

int32_t xcos(int32_t angle) {
    return Round32(std::cos(angle / kXAngleScale) * kXValueScale);
}

// Table version of xsin. The angle is folded into the first quarter turn; its upper bits pick an
// entry, one every 2^-12 radian, and its low 16 bits interpolate towards the next.
int32_t xsin_t(int32_t angle) {
    const auto& table = XAngleSines();
    int64_t folded = angle;
    while (folded < 0) folded += kXAngleTurn;
    while (folded >= kXAngleTurn) folded -= kXAngleTurn;
    bool negative = false;
    if (folded > kXAngleHalfTurn) {
        folded -= kXAngleHalfTurn;
        negative = true;
    }
    if (folded > kXAngleQuarterTurn) folded = kXAngleHalfTurn - folded;
    auto index = static_cast<int32_t>(folded >> 16);
    auto low = static_cast<int32_t>(folded & 0xffff);
    if (index >= 6434) return negative ? -kXValueOne : kXValueOne;
    int32_t slope = index == 6433 ? 129336 : (table[index + 1] - table[index]) * 4096;
    // The factors 4096 and 8 together with the 2^-31 of xmpy amount to low / 65536. The minimum
    // keeps the interpolated value from passing the next entry.
    int32_t value = std::min(table[index] + xmpy(slope, low * 8), table[index + 1]);
    return negative ? -value : value;
}

int32_t xcos_t(int32_t angle) {
    int64_t shifted = static_cast<int64_t>(angle) + kXAngleQuarterTurn;
    if (shifted >= 2 * static_cast<int64_t>(kXAngleTurn)) shifted -= kXAngleTurn;
    return xsin_t(static_cast<int32_t>(shifted));
}

int32_t xxsin(int32_t position_angle) {
    return xsin(s15LL_to_s3radLL(position_angle));
}

int32_t xxcos(int32_t position_angle) {
    return xcos(s15LL_to_s3radLL(position_angle));
}

// The result has 18 fraction bits: 45 degrees gives 262144. Tangents of 8192 and more, close to a
// quarter turn, are clamped.
int32_t xtan(int32_t angle) {
    return Round32(std::tan(angle / kXAngleScale) * 262144.0);
}

// The result is radians with 30 fraction bits, not the 28 of an x-angle: an input of 65536 gives
// pi / 4 as 843314857.
int32_t xatan(int32_t t_16_16) {
    return Round32(std::atan(t_16_16 / 65536.0) * kXValueScale);
}

int32_t xxatan(int32_t t) {
    if (t > -2 && t < 2) return 0;
    double value = std::clamp(t / kXValueScale, -1.0, 1.0);
    return Round32(std::atan(value) * kXValueScale);
}

// East comes first, which makes the angle run clockwise from north. Due west is -421657428 at
// first and 1264972285 once the turn is added.
int32_t xatan2(int32_t east, int32_t north) {
    if (east == 0 && north == 0) return 0;
    int32_t bearing = Round32(std::atan2(static_cast<double>(east), static_cast<double>(north)) * kXAngleScale);
    return bearing < 0 ? bearing + kXAngleTurn : bearing;
}

int32_t sine(int32_t tenths) {
    const auto& table = TenthDegreeSines();
    int32_t t = course_check(tenths);
    if (t <= 900) return table[t];
    if (t <= 1800) return table[1800 - t];
    if (t <= 2700) return -table[t - 1800];
    return -table[3600 - t];
}

int32_t cosine(int32_t tenths) {
    return sine(static_cast<int16_t>(course_check(tenths) + 900));
}

int32_t s15LL_to_s3radLL(int32_t position_angle) {
    // 2^28 pi / (180 x 60 x 65536), in integers.
    return static_cast<int32_t>(static_cast<int64_t>(position_angle) * 843314857 / 707788800);
}

int32_t AjustLat(int32_t lat) {
    return std::clamp(lat, -kPositionQuarterTurn, kPositionQuarterTurn);
}

int32_t AjustLon(int32_t lon) {
    if (lon > kPositionHalfTurn) return static_cast<int32_t>(static_cast<uint32_t>(lon) - kPositionTurn);
    if (lon < -kPositionHalfTurn) return static_cast<int32_t>(static_cast<uint32_t>(lon) + kPositionTurn);
    return lon;
}

// Takes the short way round: 170 minus -170 degrees is 340 and comes out as -20.
int32_t SubLon(int32_t lon1, int32_t lon2) {
    return AjustLon(static_cast<int32_t>(static_cast<uint32_t>(lon1) - static_cast<uint32_t>(lon2)));
}

int32_t round_int(int32_t tenths) {
    int32_t value = static_cast<int16_t>(tenths);
    while (value < 0) value += 3600;
    while (value >= 3600) value -= 3600;
    return value;
}

int32_t round_int_1800(int32_t tenths) {
    if (tenths < -1800) return tenths + 3600;
    if (tenths >= 1800) return tenths - 3600;
    return tenths;
}

// A remainder keeps the sign of the dividend, so negative courses get a turn added: -10 gives
// 3590.
int32_t course_check(int32_t tenths) {
    int32_t value = static_cast<int16_t>(tenths) % 3600;
    return value < 0 ? value + 3600 : value;
}

int32_t course_check_half(int32_t tenths) {
    int32_t value = course_check(tenths);
    return value >= 1800 ? value - 3600 : value;
}

// The Mercator latitude runs to infinity at the pole, so from 89 degrees on it is continued as a
// straight line that rises 64 units per unit of latitude.
int32_t xmercat_lat(int32_t lat) {
    if (lat == 0) return 0;
    if (lat > kLat89 - 1) {
        return static_cast<int32_t>(kMercator89 + 64u * static_cast<uint32_t>(lat - kLat89));
    }
    if (lat < -(kLat89 - 1)) {
        return static_cast<int32_t>(static_cast<uint32_t>(-kMercator89) + 64u * static_cast<uint32_t>(lat + kLat89));
    }
    return Round32(MeridionalPart(PositionToRadians(lat)) * (10800.0 / kPi) * 65536.0);
}

int32_t cal_mlat(const int32_t* lat) {
    return lat ? xmercat_lat(*lat) : 0;
}

int32_t xamercat_lat(int32_t mercator_lat) {
    if (mercator_lat > kMercator89 - 1) return kLat89 + ((mercator_lat - kMercator89) >> 5);
    if (mercator_lat < -(kMercator89 - 1)) return -kLat89 + ((mercator_lat + kMercator89) >> 5);
    double psi = mercator_lat / 65536.0 * (kPi / 10800.0);
    return Round32((2 * std::atan(std::exp(psi)) - kPi / 2) * kPositionPerRadian);
}

void get_xrb(int32_t lat1, int32_t mlat1, int32_t lon1, int32_t lat2, int32_t mlat2, int32_t lon2, double* distance,
             double* bearing) {
    double range = 0, course = 0;
    int64_t dlat = static_cast<int64_t>(lat1) - lat2;
    int64_t dlon = static_cast<int64_t>(lon1) - lon2;
    if (std::abs(dlat) <= 62 && std::abs(dlon) <= 62) {
        // Too close to tell apart.
    } else if (std::abs(lat1) > kLat89 - 1 || std::abs(lat2) > kLat89 - 1) {
        // Where xmercat_lat follows its straight line, the given Mercator latitudes are not used
        // and true ones are computed in radians.
        double phi1 = PositionToRadians(lat1), phi2 = PositionToRadians(lat2);
        double dphi = phi1 - phi2;
        double dlambda = PositionToRadians(static_cast<int32_t>(LongitudeDifference(dlon)));
        double dpsi = MeridionalPart(phi1) - MeridionalPart(phi2);
        // q is the ratio of the true to the Mercator latitude difference. Along a parallel both
        // vanish, and the cosine of the latitude, the limit of that ratio, takes its place.
        double q = std::abs(dpsi) > 1e-12 && std::isfinite(dpsi) ? dphi / dpsi : std::cos(phi2);
        course = NormalBearing(std::atan2(dlambda, std::isfinite(dpsi) ? dpsi : dphi));
        range = std::sqrt(dphi * dphi + q * q * dlambda * dlambda) * kEarthRadiusNm;
    } else {
        int64_t east = LongitudeDifference(dlon);
        int64_t north = static_cast<int64_t>(mlat1) - mlat2;
        // Both fit 32 bits once halved, and the bearing does not change.
        while (std::abs(east) > INT32_MAX || std::abs(north) > INT32_MAX) {
            east /= 2;
            north /= 2;
        }
        int32_t angle = xatan2(static_cast<int32_t>(east), static_cast<int32_t>(north));
        course = angle / kXAngleScale;
        int32_t cos_bearing = xcos(angle);
        // Near due east or west dlat / cos(bearing) would divide two tiny numbers, so the range
        // comes from the longitude difference along the parallel of point 2.
        if (std::abs(dlat) <= 120 || std::abs(cos_bearing) < 64) {
            int32_t cos_lat = xabs(xcos(s15LL_to_s3radLL(lat2)));
            // |dlon| x 2 `xmpy` |cos lat2|, in 64 bits for a half turn of longitude.
            double departure = static_cast<double>(std::abs(LongitudeDifference(dlon))) * 2 * cos_lat / 2147483648.0;
            range = departure * 0.00001528618311;
        } else {
            uint64_t quotient = WideQuotient(static_cast<uint32_t>(std::abs(dlat)), Magnitude(cos_bearing));
            // The quotient is twice dlat / cos(bearing), so the factor is half the NM length of a
            // position unit. One degree due north is 3932160 units, which gives 7864320 and 60.108
            // NM.
            range = static_cast<double>(quotient) * 0.000007643091555;
        }
    }
    if (distance) *distance = std::abs(range);
    if (bearing) *bearing = course;
}

int cal_rb(RbPoint* from, RbPoint* to, RangeBearing* result) {
    if (!from || !to || !result) return -1;
    for (RbPoint* point : {from, to}) {
        if (point->mercator_valid == 0) {
            point->mercator_lat = xmercat_lat(point->lat);
            point->mercator_valid = 1;
        }
    }
    get_xrb(to->lat, to->mercator_lat, to->lon, from->lat, from->mercator_lat, from->lon, &result->distance,
            &result->bearing);
    return 0;
}

// Only legs with a changed point are computed again. A caller that changes a point, even just its
// longitude, has to clear its mercator_valid or its flag bit, or the old leg is used.
int cal_xte(XteWork* work) {
    if (!work) return -1;
    RbPoint* points[3] = {&work->a, &work->b, &work->c};
    for (int i = 0; i < 3; ++i) {
        if (points[i]->mercator_valid == 0) {
            points[i]->mercator_lat = xmercat_lat(points[i]->lat);
            points[i]->mercator_valid = 1;
            work->flags &= ~(1 << i);
        }
    }
    const RbPoint& a = work->a;
    const RbPoint& b = work->b;
    const RbPoint& c = work->c;
    if ((work->flags & 3) != 3) {
        get_xrb(b.lat, b.mercator_lat, b.lon, a.lat, a.mercator_lat, a.lon, &work->a_to_b.distance,
                &work->a_to_b.bearing);
    }
    if ((work->flags & 6) != 6) {
        get_xrb(b.lat, b.mercator_lat, b.lon, c.lat, c.mercator_lat, c.lon, &work->c_to_b.distance,
                &work->c_to_b.bearing);
    }
    work->flags |= 7;
    // Both bearings lead to B. With the line due north (0) and C south-west of B (bearing pi / 4),
    // d is -pi / 4 and C lies on the left.
    double d = work->a_to_b.bearing - work->c_to_b.bearing;
    double angle = std::abs(d) <= kPi ? d : 2 * kPi - std::abs(d);
    double xte = std::abs(std::sin(angle)) * work->c_to_b.distance;
    // A difference beyond pi passes through north, which reverses the side: 0.1 - 6.2 = -6.1 puts
    // C on the right.
    bool negative = std::abs(d) <= kPi ? d < 0 : d > 0;
    work->xte = negative ? -xte : xte;
    // Apart from a null pointer, -1 means that C has passed abeam of B; `xte` is written all the
    // same.
    return std::abs(angle) <= kPi / 2 ? 0 : -1;
}

void xgreat_rb(int32_t lat1, int32_t lon1, int32_t lat2, int32_t lon2, double* distance, double* bearing) {
    constexpr double kA = 6378135.0, kOneMinusF = 0.996647217, kAfQuarter = 5346.125008, kTiny = 1e-10;
    double range = 0, course = 0;
    if (lat1 != lat2 || lon1 != lon2) {
        double phi1 = lat1 / kXAngleScale, phi2 = lat2 / kXAngleScale;
        // With reduced latitudes the arc n can be found as on a sphere; the terms scaled by
        // kAfQuarter then correct its length for the flattening.
        double beta1 = std::atan(kOneMinusF * std::tan(phi1));
        double beta2 = std::atan(kOneMinusF * std::tan(phi2));
        double dlon = std::remainder((static_cast<double>(lon2) - lon1) / kXAngleScale, 2 * kPi);
        double cos_n = std::sin(beta1) * std::sin(beta2) + std::cos(beta1) * std::cos(beta2) * std::cos(dlon);
        double n = std::acos(std::clamp(cos_n, -1.0, 1.0));
        double p = std::sin(beta1) - std::sin(beta2);
        double q = std::sin(beta1) + std::sin(beta2);
        double sin_n = std::sin(n);
        // The two divisors vanish for coincident and for opposite points; the term concerned is
        // then dropped.
        double first = 1 - cos_n < kTiny ? 0 : (n + sin_n) / (1 - cos_n) * p * p;
        double second = 1 + cos_n < kTiny ? 0 : (n - sin_n) / (1 + cos_n) * q * q;
        range = kA * n - kAfQuarter * (first + second);
        double east = std::sin(dlon) * std::cos(beta2);
        double north = std::cos(beta1) * std::sin(beta2) - std::sin(beta1) * std::cos(beta2) * std::cos(dlon);
        if (std::abs(north) < kTiny) {
            course = std::abs(east) < kTiny ? 0 : (east > 0 ? kPi / 2 : 3 * kPi / 2);
        } else {
            course = NormalBearing(std::atan2(east, north));
        }
    }
    if (distance) *distance = range;
    if (bearing) *bearing = course;
}

int32_t rb_to_point(const RbPoint& start, double distance, double bearing, RbPoint* result) {
    double lat1 = PositionToRadians(start.lat), lon1 = PositionToRadians(start.lon);
    double arc = distance / kEarthRadiusNm;
    double lat2 = lat1;
    double lon2 = 0;
    // Due east or west the tangent used below grows without bound, so the point moves along its
    // parallel instead.
    if (std::abs(std::cos(bearing)) < 1e-10) {
        double cos_lat = std::cos(lat1);
        double move = std::abs(cos_lat) < 1e-10 ? 0 : arc / cos_lat;
        lon2 = lon1 + (std::sin(bearing) > 0 ? move : -move);
    } else {
        lat2 = lat1 + arc * std::cos(bearing);
        bool beyond_pole = std::abs(lat2) > kPi / 2;
        double reached = std::clamp(lat2, -kPi / 2 + 1e-12, kPi / 2 - 1e-12);
        lon2 = lon1 + std::tan(bearing) * (MeridionalPart(reached) - MeridionalPart(lat1));
        // A course over the pole comes down on the opposite meridian: 91 degrees becomes 89, with
        // half a turn added to the longitude.
        if (beyond_pole) {
            lat2 = (lat2 > 0 ? kPi : -kPi) - lat2;
            lon2 += kPi;
        }
    }
    lon2 = std::remainder(lon2, 2 * kPi);
    // mercator_valid stays 0, so a later cal_rb fills in the Mercator latitude. `result` is
    // written last and may therefore be the start point itself.
    RbPoint point;
    point.lat = AjustLat(Round32(lat2 * kPositionPerRadian));
    point.lon = AjustLon(Round32(lon2 * kPositionPerRadian));
    if (result) *result = point;
    return point.lon;
}
