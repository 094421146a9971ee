/// Navigation arithmetic of the radar link: fixed-point maths and geodesy on the radar's integer formats, unit, date
/// and data-format conversions, the shared-buffer pickup and the reply-field parser.
///
/// Formats: a position is minutes of arc x 65536 (360 degrees = 1415577600); an x-angle is radians x 2^28; an x-value
/// has 30 fraction bits (1.0 = 2^30), an x-fraction 31 (1.0 = 2^31); tenth degrees are 0.1 degree in 16 bits.
/// Distances are nautical miles on a sphere of 3443.918545 NM unless said otherwise; bearings are radians 0..2 pi
/// clockwise from north. Every function is free of state except the year reference of `SetWatchForAdjyear`.
#pragma once

#include <cstdint>
#include <span>

// ---- Fixed-point formats ----------------------------------------------------------------------------------------

inline constexpr int32_t kPositionQuarterTurn = 353894400;  ///< 90 degrees as a position
inline constexpr int32_t kPositionHalfTurn = 707788800;     ///< 180 degrees
inline constexpr int32_t kPositionTurn = 1415577600;        ///< 360 degrees (as a 32-bit pattern)
inline constexpr int32_t kXAngleTurn = 1686629713;          ///< 2 pi
inline constexpr int32_t kXAngleHalfTurn = 843314856;       ///< pi
inline constexpr int32_t kXAngleQuarterTurn = 421657428;    ///< pi / 2
inline constexpr int32_t kXValueOne = 1 << 30;
inline constexpr double kPositionPerRadian = 225296172.4;
inline constexpr double kEarthRadiusNm = 3443.918545;

/// A point of a range-and-bearing computation. `mercator_valid` 0 makes the next computation fill `mercator_lat`.
struct RbPoint {
    int32_t mercator_valid = 0;
    int32_t lat = 0;
    int32_t lon = 0;
    int32_t mercator_lat = 0;
};

struct RangeBearing {
    double distance = 0;  ///< NM
    double bearing = 0;   ///< radians
};

/// Cross-track work: the distance of C from the line A to B, with the results of earlier passes kept.
struct XteWork {
    int32_t flags = 0;  ///< bit 0, 1, 2: point A, B, C unchanged since the last pass
    RbPoint a, b, c;
    RangeBearing a_to_b;
    RangeBearing c_to_b;
    double xte = 0;  ///< NM, negative on the left of the line
};

int32_t xmpy(int32_t a, int32_t b);
int32_t lmul(int32_t a, int32_t b);
int32_t xdiv(int32_t a, int32_t b);
int32_t divl(int32_t a, int32_t b);
int32_t xxdiv(int32_t a, int32_t b, int32_t n);
int32_t xabs(int32_t a);
int32_t xsqrt(int32_t a);
int32_t xexp(int32_t x);
int32_t xln(int32_t x);
/// (a + s/2 rounded as the radar does) / s with s = b / c; a itself when s is 0.
int32_t ToRound(int32_t a, int32_t b, int32_t c);

int32_t xsin(int32_t angle);
int32_t xcos(int32_t angle);
int32_t xsin_t(int32_t angle);
int32_t xcos_t(int32_t angle);
int32_t xxsin(int32_t position_angle);
int32_t xxcos(int32_t position_angle);
int32_t xtan(int32_t angle);
int32_t xatan(int32_t t_16_16);
int32_t xxatan(int32_t t);
int32_t xatan2(int32_t east, int32_t north);
int32_t sine(int32_t tenths);
int32_t cosine(int32_t tenths);
int32_t s15LL_to_s3radLL(int32_t position_angle);

int32_t AjustLat(int32_t lat);
int32_t AjustLon(int32_t lon);
int32_t SubLon(int32_t lon1, int32_t lon2);
int32_t round_int(int32_t tenths);
int32_t round_int_1800(int32_t tenths);
int32_t course_check(int32_t tenths);
int32_t course_check_half(int32_t tenths);
int32_t xmercat_lat(int32_t lat);
int32_t cal_mlat(const int32_t* lat);
int32_t xamercat_lat(int32_t mercator_lat);
/// Rhumb line from point 2 to point 1.
void get_xrb(int32_t lat1, int32_t mlat1, int32_t lon1, int32_t lat2, int32_t mlat2, int32_t lon2, double* distance,
             double* bearing);
int cal_rb(RbPoint* from, RbPoint* to, RangeBearing* result);
int cal_xte(XteWork* work);
/// Ellipsoidal distance (metres) and initial bearing from point 1 to point 2; latitudes and longitudes as x-angles.
void xgreat_rb(int32_t lat1, int32_t lon1, int32_t lat2, int32_t lon2, double* distance, double* bearing);
/// The rhumb-line destination; returns its longitude.
int32_t rb_to_point(const RbPoint& start, double distance, double bearing, RbPoint* result);

// ---- Data-format conversions ------------------------------------------------------------------------------------

uint16_t chg_10deg_to_df02(uint16_t tenths, uint16_t* df02);
int16_t chg_10deg_to_df04(int16_t tenths, int16_t* df04);
void chg_10000nm_to_df09(uint32_t value, uint32_t* df09);
void chg_10ft_to_df09(uint32_t value, uint32_t* df09);
int32_t chg_10000nm_to_df15(int32_t value, int32_t* df15);
int32_t chg_s15m_to_df23(int32_t position, int32_t* df23);
int32_t chg_s15m_to_df25(int32_t position, int32_t* df25);
int32_t chg_df23_to_s15m(int32_t df23, int32_t* position);
int32_t chg_df25_to_s15m(int32_t df25, int32_t* position);
void chg_10kt_to_df35_X(uint16_t value, uint32_t* df35);
void chg_100kt_to_df35_X(uint16_t value, uint32_t* df35);
void chg_1000kt_to_df35_X(uint32_t value, uint32_t* df35);
void chg_10degc_to_df38(int16_t value, uint16_t* df38);
int16_t chg_10degv_to_df42(int32_t value, int16_t* df42);
void chg_1000lop_to_df45(int32_t value, int32_t* df45);
int16_t chg_df02_to_10deg(uint16_t df02, int16_t* tenths);
void chg_df04_to_10deg(int16_t df04, int16_t* tenths);
void chg_df09_to_1000nm(uint32_t df09, uint32_t* value);
void chg_df09_to_10000nm(uint32_t df09, uint32_t* value);
void chg_df09_to_10ft(uint32_t df09, uint32_t* value);
int32_t chg_df15_to_10000nm(int32_t df15, int32_t* value);
void chg_df35_X_to_10kt(uint32_t df35, uint16_t* value);
void chg_df35_X_to_100kt(uint32_t df35, uint16_t* value);
void chg_df35_X_to_1000kt(uint32_t df35, uint32_t* value);
int16_t chg_df38_to_10degc(uint16_t df38, int16_t* value);
int16_t chg_df46_to_10ft(int16_t df46, int16_t* value);
uint8_t chg_mi_to_dd067(const char* text, int length);
void chg_dd067_to_mi(char* buffer, int length, uint8_t dd067);
uint8_t chg_mi_to_dd025(const char* text, int length);
void chg_dd025_to_mi(char* buffer, int length, uint8_t dd025);

// ---- Units --------------------------------------------------------------------------------------------------------

/// Distance and speed units: 0 nautical mile (knot), 1 kilometre (km/h), 2 statute mile (mph), 3 foot, 4 metre per
/// second.
double change_distance_double(double value, int from, int to);
int32_t change_distance(int32_t value, int from, int to);
/// Depth units: 0 metre, 1 foot, 2 fathom, 3 the short line of 1.5152 m, 4 the long line of 1.65 m.
int32_t change_depth(int32_t value, int from, int to);
/// 0 Celsius, 1 Fahrenheit; with `offset` 0 a difference of temperatures is converted.
int32_t change_temp_magn(int32_t value, int from, int to, int offset);
double bar_to_inchHg(double value);
double inchHg_to_bar(double value);

// ---- Dates and times ------------------------------------------------------------------------------------------------

struct CalTime {
    int16_t unused = 0;
    int16_t year = 0;
    int16_t month = 0;  ///< 1..12
    int16_t day = 0;
    int16_t hour = 0;
    int16_t minute = 0;
    int16_t second = 0;
};

/// The year that `adjyear` works from, and the value it compares with.
struct YearWatch {
    int16_t unused = 0;
    int16_t year = 0;
    int16_t reference = 0;
};

uint16_t ChangeDateFmtToDf41(int year, int month, int day);
void chgDateToDF41(int year, int month, int day, int16_t* df41);
void chgDateToINT16Date(uint16_t df41, int16_t* year, int16_t* month, int16_t* day);
/// Writes at most 12 characters and the terminator.
void chgDateToStr(uint16_t df41, char* buffer, int style, int valid);
uint32_t ChangeTimeFmtToDf06(int hours, int minutes, int seconds, int hundredths);
void chgTimeToINT16Time(uint32_t df06, int16_t* hour, int16_t* minute, int16_t* second, int16_t* hundredth);
/// Writes at most 6 characters and the terminator to `buffer`, 4 and the terminator to `am_pm`.
void chgTimeToStr(uint32_t df06, char* buffer, char* am_pm, int twenty_four_hours, int valid);
uint32_t caltsec(const CalTime& time);
int calyear(uint32_t seconds, CalTime* time);
int time_check(const CalTime& time);
void SetWatchForAdjyear(const YearWatch& watch);
int adjyear(int value);

// ---- Texts and shared buffers ---------------------------------------------------------------------------------------

/// Copies `text`, writing "," as "^2C" and "\" as "^5C"; 0, or -1 (unterminated) when the next piece does not fit.
int ConvertComma(const char* text, int size, char* output);
uint8_t get_semaphore(uint8_t* flag);
uint8_t renew_semaphore(uint8_t* flag, uint8_t value);
/// Copies a record that another task writes (byte 0 its write sequence, byte 1 the last pickup): 0 copied, -1
/// already taken or no tries, -2 never written, -3 changing during every try.
int PickupCramData(uint8_t* destination, uint8_t* buffer, int size, int tries);

/// One result of `input_scanf`.
struct ScanField {
    uint8_t status = 0;   ///< kScan... below; bit 7 is the caller's and is kept
    uint8_t byte = 0;     ///< conversions b and c
    int16_t word = 0;     ///< conversion d
    int32_t value = 0;    ///< conversions l, x, n, o, p, q
    char text[256] = {};  ///< conversion s
};

inline constexpr uint8_t kScanValid = 0x40;
inline constexpr uint8_t kScanEmpty = 1;
inline constexpr uint8_t kScanBad = 2;
inline constexpr uint8_t kScanPartial = 3;
inline constexpr uint8_t kScanMissing = 4;
inline constexpr uint8_t kScanTooLong = 127;

/// Parses `data` by `format` into the records, one per conversion not written "%*"; conversions past the end of
/// `results` are parsed and not stored. Returns 0.
int input_scanf(const char* data, const char* format, std::span<ScanField> results);
