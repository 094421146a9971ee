// Conversions between the system's units and the radar's numbered data formats, units, dates and times, texts and
// the one-byte sequence flags of shared buffers.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "radarlink/corvel/corvel.h"

namespace {

// The reciprocal of 57.29577951, the factor that the conversions back to degrees use, so that both
// directions agree. It differs from pi / 180 by about 1e-12.
constexpr double kRadiansPerDegree = 0.017453292520882225;

/// Rounds half up (the values are positive).
uint32_t HalfUp(double value) {
    // Written as a negated test so that NaN gives 0 as well, like zero and negative values.
    if (!(value > 0)) return 0;
    // Saturates instead of wrapping. std::lround returns a long, which must have 64 bits for
    // results above 2147483647.
    return value >= 4294967295.0 ? 0xffffffffu : static_cast<uint32_t>(std::lround(value));
}

/// Rounds half away from zero, clamped to int32.
int32_t Away(double value) {
    // Infinity gives 0 too, not the nearer limit.
    if (!std::isfinite(value)) return 0;
    value = std::round(value);
    return static_cast<int32_t>(std::clamp(value, -2147483648.0, 2147483647.0));
}

// Saturates at the limits of int16, so an oversized value keeps its sign.
int16_t Away16(double value) {
    return static_cast<int16_t>(std::clamp(Away(value), -32768, 32767));
}

constexpr const char* kMonths[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                     "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// 2000 is a leap year, 2100 is not.
bool IsLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must be 1 to 12, as it indexes the table unchecked.
int DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

/// Days from 1 January 1970 in the Gregorian calendar.
int64_t DaysFromEpoch(int year, int month, int day) {
    // January and February count as the last months of the year before, which puts the leap day at
    // the very end of the counted year.
    year -= month <= 2;
    // Rounds down for negative years too, so that of_era stays within 0 to 399.
    int64_t era = (year >= 0 ? year : year - 399) / 400;
    int64_t of_era = year - era * 400;
    // With March as month 0, (153 * m + 2) / 5 gives the days before month m: 0, 31, 61 and so on.
    // The day is simply added, so a day past the end of its month runs on into the next.
    int64_t of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    int64_t of_cycle = of_era * 365 + of_era / 4 - of_era / 100 + of_year;
    // 400 years have 146097 days, and 719468 days lie between 1 March of year 0 and 1 January
    // 1970. For that January date, era is 4 and of_cycle 135080, so 584388 + 135080 - 719468 gives
    // 0.
    return era * 146097 + of_cycle - 719468;
}

// The inverse of DaysFromEpoch, on the same years that begin in March. Day 59 becomes 719527, with
// era 4, of_era 135139, of_cycle 370 and of_year 0, thus 1 March 1970.
void DateFromEpoch(int64_t days, int& year, int& month, int& day) {
    days += 719468;
    int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    int64_t of_era = days - era * 146097;
    // Takes out the leap days before dividing by 365; without that, the last days of a cycle would
    // fall into the next year.
    int64_t of_cycle = (of_era - of_era / 1460 + of_era / 36524 - of_era / 146096) / 365;
    int64_t of_year = of_era - (365 * of_cycle + of_cycle / 4 - of_cycle / 100);
    int64_t shifted = (5 * of_year + 2) / 153;
    day = static_cast<int>(of_year - (153 * shifted + 2) / 5 + 1);
    month = static_cast<int>(shifted < 10 ? shifted + 3 : shifted - 9);
    year = static_cast<int>(of_cycle + era * 400 + (month <= 2));
}

// The second count of caltsec and calyear starts with this year.
constexpr int kFirstYear = 1986;
// The last second of this year is 2145916799 in caltsec's count, which still fits 31 bits; one
// more year would not.
constexpr int kLastYear = 2053;

int64_t SecondsAtYear(int year) {
    return (DaysFromEpoch(year, 1, 1) - DaysFromEpoch(kFirstYear, 1, 1)) * 86400;
}

// Stored by SetWatchForAdjyear and read by adjyear, from whatever thread. Both are 0 until the
// first call.
std::atomic<int> watched_year{0};
std::atomic<int> watched_reference{0};

/// The index of the first letter of `letters` that occurs in the text, or -1.
int FirstOf(const char* text, int length, const char* letters, int from) {
    if (!text || length <= 0) return -1;
    // The order of `letters` decides, not the order in the text. The text needs no terminator,
    // since memchr looks at exactly `length` bytes.
    for (int i = from; letters[i]; ++i) {
        if (std::memchr(text, letters[i], static_cast<size_t>(length))) return i;
    }
    return -1;
}

// Fills the whole buffer with zeros first, so the letter is terminated when length is at least 2.
// An index above `last`, such as the 15 for "not found", gives 'N'.
void WriteModeLetter(char* buffer, int length, uint8_t index, const char* letters, uint8_t last) {
    if (!buffer || length < 1) return;
    std::memset(buffer, 0, static_cast<size_t>(length));
    buffer[0] = index > last ? 'N' : letters[index];
}

// Factors of `change_distance_double`, [from][to]; 0 where the value passes unchanged.
constexpr double kDistanceFactors[5][5] = {
    {0, 1.852, 1.150810912, 6076, 0.5144444444},
    {1 / 1.852, 0, 1 / 1.6093, 3281, 0.277778},
    {0.868952483, 1.6093, 0, 5280, 0.447},
    {0.000164578833693305, 0.0003048, 0.000189393939393939, 0, 0},
    {1.94384449260854, 3.5999971200023, 2.23713646532438, 0, 0},
};

// Factors of `change_depth`, [from][to] (the first row divides).
constexpr double kDepthFactors[5][5] = {
    {1, 1 / 0.3048, 1 / 1.8288, 1 / 1.5152, 1 / 1.65}, {0.3048, 1, 0.1666666666, 0.201161562, 0.184727272},
    {1.8288, 6, 1, 1.206969377, 1.108363636},          {1.5152, 4.971128609, 0.828521434, 1, 0.91830303},
    {1.65, 5.413385827, 0.902230971, 1.088965153, 1},
};

/// Prints into a local buffer and copies at most `size` - 1 characters and the terminator.
__attribute__((format(printf, 3, 4))) void PrintCut(char* out, size_t size, const char* format, ...) {
    char local[64];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(local, sizeof local, format, arguments);
    va_end(arguments);
    // `size` counts the terminator and must be at least 1, as size - 1 is unsigned and would wrap
    // at 0.
    size_t length = std::min(std::strlen(local), size - 1);
    std::memcpy(out, local, length);
    out[length] = '\0';
}

// Guards the subscripts of both factor tables.
bool IsUnit(int unit) {
    return unit >= 0 && unit < 5;
}

}  // namespace

// Tenths of a degree into 1/10000 radian: 900 gives 15708. The remainder keeps the angle below 360
// degrees, so the largest result is 62814 and fits. Here and in its neighbours the output pointer
// may be null.
uint16_t chg_10deg_to_df02(uint16_t tenths, uint16_t* df02) {
    auto value = static_cast<uint16_t>(HalfUp((tenths % 3600) / 10.0 * kRadiansPerDegree * 10000));
    if (df02) *df02 = value;
    return value;
}

int16_t chg_10deg_to_df04(int16_t tenths, int16_t* df04) {
    // The remainder keeps the sign, so it lies within -3599 to 3599 and has to be folded from both
    // sides. 2700 becomes -900 and gives -15708; 1800 and -1800 both stay as they are.
    int value = tenths % 3600;
    if (value > 1800) value -= 3600;
    if (value < -1800) value += 3600;
    int16_t result = Away16(value / 10.0 * kRadiansPerDegree * 10000);
    if (df04) *df04 = result;
    return result;
}

// 10000, one nautical mile, gives 185200, in hundredths of a metre. Results beyond 32 bits
// saturate in HalfUp.
void chg_10000nm_to_df09(uint32_t value, uint32_t* df09) {
    if (df09) *df09 = HalfUp(value / 10000.0 * 1.852 * 100000);
}

// 100, which is ten feet, gives 304.8 and is rounded to 305.
void chg_10ft_to_df09(uint32_t value, uint32_t* df09) {
    if (df09) *df09 = HalfUp(value / 10.0 * 0.3048 * 100);
}

int32_t chg_10000nm_to_df15(int32_t value, int32_t* df15) {
    int32_t result = Away(value / 10000.0 * 1.852 * 100000);
    if (df15) *df15 = result;
    return result;
}

// The position counts 1/65536 minute, so one degree is 3932160 and gives 10000000. 180 degrees
// gives 1800000000, still within int32.
int32_t chg_s15m_to_df23(int32_t position, int32_t* df23) {
    int32_t result = Away(position / 65536.0 / 60 * 10000000);
    if (df23) *df23 = result;
    return result;
}

int32_t chg_s15m_to_df25(int32_t position, int32_t* df25) {
    return chg_s15m_to_df23(position, df25);
}

int32_t chg_df23_to_s15m(int32_t df23, int32_t* position) {
    // The product needs 64 bits. The division cuts toward zero, whereas chg_s15m_to_df23 rounds:
    // position 2 goes out as 5, and 5 comes back as 1.966, cut to 1.
    auto result = static_cast<int32_t>(static_cast<int64_t>(df23) * 65536 * 60 / 10000000);
    if (position) *position = result;
    return result;
}

int32_t chg_df25_to_s15m(int32_t df25, int32_t* position) {
    return chg_df23_to_s15m(df25, position);
}

// Ten knots, passed as 100, are 514.4 hundredths of a metre per second and give 514. The two
// functions below differ only in the scale of their input, 1000 and 10000 for the same speed.
void chg_10kt_to_df35_X(uint16_t value, uint32_t* df35) {
    if (df35) *df35 = HalfUp(value / 10.0 * 1.852 / 3600 * 100000);
}

void chg_100kt_to_df35_X(uint16_t value, uint32_t* df35) {
    if (df35) *df35 = HalfUp(value / 100.0 * 1.852 / 3600 * 100000);
}

void chg_1000kt_to_df35_X(uint32_t value, uint32_t* df35) {
    if (df35) *df35 = HalfUp(value / 1000.0 * 1.852 / 3600 * 100000);
}

void chg_10degc_to_df38(int16_t value, uint16_t* df38) {
    // Tenths of a kelvin. Anything below absolute zero turns negative here and becomes 0 in
    // HalfUp.
    double kelvin = (value / 10.0 + 273.15) * 10;
    if (df38) *df38 = static_cast<uint16_t>(std::min<uint32_t>(HalfUp(kelvin), 0xffff));
}

int16_t chg_10degv_to_df42(int32_t value, int16_t* df42) {
    // Multiplies before narrowing, so the value must lie within -3276 to 3276 to come through
    // whole.
    auto result = static_cast<int16_t>(value * 10);
    if (df42) *df42 = result;
    return result;
}

void chg_1000lop_to_df45(int32_t value, int32_t* df45) {
    if (df45) *df45 = value;
}

int16_t chg_df02_to_10deg(uint16_t df02, int16_t* tenths) {
    // 15708 gives 900 before round_int. The angle is not folded to one turn at this point: 65535
    // gives 3755.
    auto result = static_cast<int16_t>(round_int(static_cast<int32_t>(HalfUp(df02 * 10 / 10000.0 * 57.29577951))));
    if (tenths) *tenths = result;
    return result;
}

void chg_df04_to_10deg(int16_t df04, int16_t* tenths) {
    // Limits to half a turn and does not wrap: 32767 would be 1877 and becomes 1800.
    int32_t value = std::clamp(Away(df04 * 10 / 10000.0 * 57.29577951), -1800, 1800);
    if (tenths) *tenths = static_cast<int16_t>(value);
}

// Hundredths of a metre into thousandths of a nautical mile: 185200 gives 1000.
void chg_df09_to_1000nm(uint32_t df09, uint32_t* value) {
    if (value) *value = HalfUp(df09 / 100.0 / 1.852);
}

void chg_df09_to_10000nm(uint32_t df09, uint32_t* value) {
    if (value) *value = HalfUp(df09 / 100.0 / 1000 / 1.852 * 10000);
}

// 305 gives 100.07, rounded to 100, so the ten feet of chg_10ft_to_df09 come back.
void chg_df09_to_10ft(uint32_t df09, uint32_t* value) {
    if (value) *value = HalfUp(df09 / 100.0 / 0.3048 * 10);
}

int32_t chg_df15_to_10000nm(int32_t df15, int32_t* value) {
    int32_t result = Away(df15 / 100.0 / 1000 / 1.852 * 10000);
    if (value) *value = result;
    return result;
}

void chg_df35_X_to_10kt(uint32_t df35, uint16_t* value) {
    // 514 gives 99.9, rounded to 100, which is ten knots again. The 16 bits hold up to 6553.5
    // knots.
    if (value) *value = static_cast<uint16_t>(HalfUp(df35 / 100.0 / 1000 * 3600 / 1.852 * 10));
}

void chg_df35_X_to_100kt(uint32_t df35, uint16_t* value) {
    // One step of the input is about 0.019 knots, so hundredths need not return exactly: 1000 goes
    // out as 514 and comes back as 999. The 16 bits hold up to 655.35 knots.
    if (value) *value = static_cast<uint16_t>(HalfUp(df35 / 100.0 / 1000 * 3600 / 1.852 * 100));
}

void chg_df35_X_to_1000kt(uint32_t df35, uint32_t* value) {
    if (value) *value = HalfUp(df35 / 100.0 / 1000 * 3600 / 1.852 * 1000);
}

int16_t chg_df38_to_10degc(uint16_t df38, int16_t* value) {
    // The upper part of the input range does not fit: 65535 would be about 62800 and is held at
    // 32767.
    int16_t result = Away16((df38 / 10.0 - 273.15) * 10);
    if (value) *value = result;
    return result;
}

int16_t chg_df46_to_10ft(int16_t df46, int16_t* value) {
    // 1000 gives 32.8, rounded to 33 tenths of a foot.
    int16_t result = Away16(df46 / 1000.0 / 0.3048 * 10);
    if (value) *value = result;
    return result;
}

uint8_t chg_mi_to_dd067(const char* text, int length) {
    constexpr const char* kLetters = "NADPRFEMS";
    // 'N' at index 0 is left out of the first search and tried last, so any other known letter
    // beats it: "NA" gives 1, and "N" alone gives 0.
    int found = FirstOf(text, length, kLetters, 1);
    if (found < 0) found = FirstOf(text, length, "N", 0);
    return found < 0 ? 15 : static_cast<uint8_t>(found);
}

// 15 is written as 'N', which chg_mi_to_dd067 reads back as 0.
void chg_dd067_to_mi(char* buffer, int length, uint8_t dd067) {
    WriteModeLetter(buffer, length, dd067, "NADPRFEMS", 8);
}

uint8_t chg_mi_to_dd025(const char* text, int length) {
    constexpr const char* kLetters = "ADESM";
    int found = -1;
    for (int i = 0; kLetters[i] && text && length > 0; ++i) {
        // There is no break, so the last match in "ADESM" wins, unlike in chg_mi_to_dd067: "AD"
        // gives 1, not 0.
        if (std::memchr(text, kLetters[i], static_cast<size_t>(length))) found = i;
    }
    return found < 0 ? 15 : static_cast<uint8_t>(found);
}

// Values above 4 are written as 'N', which is not in the list and therefore reads back as 15.
void chg_dd025_to_mi(char* buffer, int length, uint8_t dd025) {
    WriteModeLetter(buffer, length, dd025, "ADESM", 4);
}

double change_distance_double(double value, int from, int to) {
    if (!IsUnit(from) || !IsUnit(to)) return value;
    double factor = kDistanceFactors[from][to];
    // A 0 in the table stands for the same unit on both sides and for the pair 3 and 4, which has
    // no factor. Ten of unit 0 give 18.52 of unit 1.
    return factor == 0 ? value : value * factor;
}

int32_t change_distance(int32_t value, int from, int to) {
    // Converts first and rounds once at the end. With a unit out of range the value comes back as
    // it was.
    return Away(change_distance_double(value, from, to));
}

int32_t change_depth(int32_t value, int from, int to) {
    if (!IsUnit(from) || !IsUnit(to)) return value;
    double result = std::round(value * kDepthFactors[from][to]);
    if (result > 2147483647.0) return 2147483647;
    // The result is a whole number by now, so less than -2147483647 means -2147483648 or lower.
    // The limit is written as a subtraction because 2147483648 does not fit an int literal.
    if (result < -2147483647.0) return -2147483647 - 1;
    return static_cast<int32_t>(result);
}

// An offset of 0 converts a difference of temperatures, which must not have the 32 added or taken
// off: 20 gives 36 without it and 68 with it. Other pairs of units return the value unchanged.
int32_t change_temp_magn(int32_t value, int from, int to, int offset) {
    int flag = offset ? 1 : 0;
    if (from == 0 && to == 1) return Away(value * 1.8 + 32 * flag);
    if (from == 1 && to == 0) return Away((value - 32.0 * flag) * 0.5555555555);
    return value;
}

// 1 gives about 29.53. inchHg_to_bar uses the same two numbers the other way round, so the pair is
// consistent.
double bar_to_inchHg(double value) {
    return value * 760 / 25.73655;
}

double inchHg_to_bar(double value) {
    return value * 25.73655 / 760;
}

uint16_t ChangeDateFmtToDf41(int year, int month, int day) {
    if (month < 1 || month > 12) return 0xFFFE;
    int64_t days = DaysFromEpoch(year, month, day);
    // Dates before 1970 and from day 65533 on share the answer 0xFFFE with a bad month, so the
    // largest real result is 65532. The day is not checked: 31 February 2024 counts as 2 March.
    return days < 0 || days >= 0xFFFD ? 0xFFFE : static_cast<uint16_t>(days);
}

// Leaves the output untouched on a bad month. Unlike ChangeDateFmtToDf41 it has no mark for dates
// out of range and keeps the low 16 bits. From 19 September 2059 the stored int16 is negative and
// must be read as unsigned.
void chgDateToDF41(int year, int month, int day, int16_t* df41) {
    if (!df41 || month < 1 || month > 12) return;
    *df41 = static_cast<int16_t>(static_cast<uint16_t>(DaysFromEpoch(year, month, day)));
}

void chgDateToINT16Date(uint16_t df41, int16_t* year, int16_t* month, int16_t* day) {
    int y, m, d;
    // 0xFFFE gets no special treatment and comes out as 5 June 2149, so the caller has to test for
    // it beforehand.
    DateFromEpoch(df41, y, m, d);
    if (year) *year = static_cast<int16_t>(y);
    if (month) *month = static_cast<int16_t>(m);
    if (day) *day = static_cast<int16_t>(d);
}

// The buffer must have room for 13 bytes. Styles other than 1 and 2 take the default form, in
// which 5 March 2024 reads " 5.MAR.2024".
void chgDateToStr(uint16_t df41, char* buffer, int style, int valid) {
    if (!buffer) return;
    int y, m, d;
    DateFromEpoch(df41, y, m, d);
    // Only 1 counts as valid; another nonzero value gives the dashes.
    bool shown = valid == 1;
    switch (style) {
        case 1:
            if (shown)
                PrintCut(buffer, 13, "%4d.%02d.%02d", y, m, d);
            else
                PrintCut(buffer, 13, "----.--.--");
            break;
        case 2:
            if (shown)
                PrintCut(buffer, 13, "%3s.%02d.%4d", kMonths[m - 1], d, y);
            else
                PrintCut(buffer, 13, "---.--.----");
            break;
        default:
            if (shown)
                PrintCut(buffer, 13, "%2d.%3s.%4d", d, kMonths[m - 1], y);
            else
                PrintCut(buffer, 13, "--.---.----");
            break;
    }
}

uint32_t ChangeTimeFmtToDf06(int hours, int minutes, int seconds, int hundredths) {
    // Counts 1/10000 second: 12:30:15.50 gives 450155000. The parts are not checked.
    return static_cast<uint32_t>(hours * 36000000 + minutes * 600000 + seconds * 10000 + hundredths * 100);
}

void chgTimeToINT16Time(uint32_t df06, int16_t* hour, int16_t* minute, int16_t* second, int16_t* hundredth) {
    // 24:00:00 up to and including 24:00:01 is taken as midnight. Later values pass through and
    // give an hour of 24 or more.
    if (df06 >= 864000000u && df06 <= 864010000u) df06 = 0;
    if (hour) *hour = static_cast<int16_t>(df06 / 36000000);
    if (minute) *minute = static_cast<int16_t>(df06 / 600000 % 60);
    if (second) *second = static_cast<int16_t>(df06 / 10000 % 60);
    if (hundredth) *hundredth = static_cast<int16_t>(df06 / 100 % 100);
}

// Needs 7 bytes in `buffer` and 5 in `am_pm`; either may be null. In 24-hour form `am_pm` is not
// written at all.
void chgTimeToStr(uint32_t df06, char* buffer, char* am_pm, int twenty_four_hours, int valid) {
    int16_t hour, minute;
    chgTimeToINT16Time(df06, &hour, &minute, nullptr, nullptr);
    bool shown = valid == 1;
    if (twenty_four_hours) {
        if (buffer) {
            if (shown)
                PrintCut(buffer, 7, "%2d:%02d", hour, minute);
            else
                PrintCut(buffer, 7, "--:--");
        }
        return;
    }
    if (!shown) {
        if (buffer) PrintCut(buffer, 7, "--:--");
        if (am_pm) PrintCut(am_pm, 5, "    ");
        return;
    }
    // The radar's clock calls the hour after midnight PM and noon AM; its displays rely on it.
    const char* half = "AM";
    // Hours 1 to 12 keep their number and "AM", so 12:30 shows as 12:30 AM, 0:30 as 12:30 PM and
    // 13:05 as 1:05 PM.
    int shown_hour = hour;
    if (hour == 0) {
        shown_hour = 12;
        half = "PM";
    } else if (hour >= 13) {
        shown_hour = hour - 12;
        half = "PM";
    }
    if (buffer) PrintCut(buffer, 7, "%2d:%02d", shown_hour, minute);
    if (am_pm) PrintCut(am_pm, 5, "%s", half);
}

// Seconds from the start of 1986: 2 January 1986, 01:00:00 gives 90000. A year or month out of
// range gives 0, which is also the answer for the very first second. Day and time of day are not
// checked here; time_check does that.
uint32_t caltsec(const CalTime& time) {
    if (time.year < kFirstYear || time.year > kLastYear || time.month < 1 || time.month > 12) return 0;
    int64_t days = DaysFromEpoch(time.year, time.month, 1) - DaysFromEpoch(time.year, 1, 1) + time.day - 1;
    int64_t seconds =
        SecondsAtYear(time.year) + days * 86400 + int64_t{time.hour} * 3600 + int64_t{time.minute} * 60 + time.second;
    return static_cast<uint32_t>(seconds);
}

// The inverse of caltsec: 90000 gives 2 January 1986, 01:00:00. It returns the month, and `time`
// may be null when that is enough.
int calyear(uint32_t seconds, CalTime* time) {
    int64_t days = seconds / 86400 + DaysFromEpoch(kFirstYear, 1, 1);
    int y, m, d;
    DateFromEpoch(days, y, m, d);
    if (time) {
        uint32_t of_day = seconds % 86400;
        time->year = static_cast<int16_t>(y);
        time->month = static_cast<int16_t>(m);
        time->day = static_cast<int16_t>(d);
        time->hour = static_cast<int16_t>(of_day / 3600);
        time->minute = static_cast<int16_t>(of_day / 60 % 60);
        time->second = static_cast<int16_t>(of_day % 60);
    }
    return m;
}

// Returns 1 for a bad time and 0 for a good one. Its last year, 2046, lies before the last one
// that caltsec takes.
int time_check(const CalTime& time) {
    if (time.year < 1986 || time.year > 2046 || time.month < 1 || time.month > 12) return 1;
    // DaysInMonth may be called here because the line above has already refused months outside 1
    // to 12.
    if (time.day < 1 || time.day > DaysInMonth(time.year, time.month)) return 1;
    if (time.hour < 0 || time.hour > 23 || time.minute < 0 || time.minute >= 60) return 1;
    return time.second < 0 || time.second >= 60 ? 1 : 0;
}

void SetWatchForAdjyear(const YearWatch& watch) {
    watched_year = watch.year;
    watched_reference = watch.reference;
}

int adjyear(int value) {
    int year = watched_year, reference = watched_reference;
    // A difference of exactly 6 in either direction still keeps the watched year.
    if (reference - value < -6) return year + 1;
    if (reference - value > 6) return year - 1;
    return year;
}

int ConvertComma(const char* text, int size, char* output) {
    if (!text || !output || size < 1) return -1;
    int at = 0;
    for (const char* c = text; *c; ++c) {
        const char* piece = *c == ',' ? "^2C" : (*c == '\\' ? "^5C" : nullptr);
        int length = piece ? 3 : 1;
        // Keeps one byte for the terminator: "a,b" becomes "a^2Cb" and needs a size of 6. On -1
        // the output may hold a first part without a terminator, so it must not be read as a
        // string.
        if (at + length >= size) return -1;
        if (piece)
            std::memcpy(output + at, piece, 3);
        else
            output[at] = *c;
        at += length;
    }
    output[at] = '\0';
    return 0;
}

uint8_t get_semaphore(uint8_t* flag) {
    if (!flag) return 0;
    // Reads and clears in one step, so a value stored by another thread in between cannot be wiped
    // unseen. Every concurrent access to the byte has to be atomic as well.
    return std::atomic_ref<uint8_t>(*flag).exchange(0);
}

uint8_t renew_semaphore(uint8_t* flag, uint8_t value) {
    // Skips 0 when the count wraps, 255 being followed by 1, because 0 means to the readers that
    // nothing is there.
    auto next = static_cast<uint8_t>(value == 255 ? 1 : value + 1);
    if (flag) std::atomic_ref<uint8_t>(*flag).store(next);
    return next;
}

// Byte 0 of the buffer is the writer's sequence and byte 1 the one last taken; both are within
// `size` and are copied too. Returns 0 for a whole copy, -1 for bad arguments or data taken
// already, -2 for a sequence of 0, and -3 when the sequence changed during the last try. After -3
// the destination may mix two states and must not be used.
int PickupCramData(uint8_t* destination, uint8_t* buffer, int size, int tries) {
    if (tries < 1 || !destination || !buffer || size < 2) return -1;
    std::atomic_ref<uint8_t> written(buffer[0]);
    std::atomic_ref<uint8_t> taken(buffer[1]);
    uint8_t sequence = written.load();
    int result = -1;
    for (int attempt = 0; attempt < tries; ++attempt) {
        if (sequence == 0) {
            result = -2;
            continue;
        }
        if (sequence == taken.load()) return -1;
        // Marked before the copy. If the copy fails, the writer's sequence has moved on and
        // differs from this mark, so a later call still finds the data new.
        taken.store(sequence);
        // The writer may change the payload meanwhile; the sequence read after the copy tells.
        for (int i = 0; i < size; ++i)
            destination[i] = std::atomic_ref<uint8_t>(buffer[i]).load(std::memory_order_relaxed);
        uint8_t now = written.load();
        if (now == sequence) return 0;
        result = -3;
        // The next try goes for the newer data and compares against its sequence.
        sequence = now;
    }
    return result;
}
