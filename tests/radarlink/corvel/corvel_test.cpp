/*
 * Checks a library of integer navigation arithmetic, unit and date conversions, and a parser for
 * comma-separated or fixed-column text. Positions are minutes of arc times 65536, while angles and
 * fractions use several binary scales, so most expected values depend on the scale of the function
 * called. The rhumb line functions work on points that remember their Mercator latitude, which the
 * caller must invalidate when a point is to be worked out anew. The shared buffer functions and
 * adjyear also rely on what an earlier call left behind, so the order of those calls matters.
 */
#include "radarlink/corvel/corvel.h"

#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

constexpr int32_t kDegree = 60 * 65536;  // a degree as a position

TEST(CorvelFixedPoint, ProductsAndQuotientsKeepTheirScaleAndSign) {
    EXPECT_NEAR(xmpy(1 << 30, 1 << 30), 1 << 29, 2);  // 0.5 x 0.5 as x-fractions
    EXPECT_NEAR(xmpy(-(1 << 30), 1 << 30), -(1 << 29), 2);
    // Keeps the upper 32 bits of the 64-bit product: 2^30 x 8 = 2^33, and 2^33 / 2^32 = 2.
    EXPECT_EQ(lmul(1 << 30, 8), 2);
    // The quotient is a fraction in which 2^31 would be 1, so 1/2 gives 2^30 and a quotient of 1
    // or more does not fit.
    EXPECT_EQ(xdiv(1, 2), 1 << 30);
    EXPECT_EQ(xdiv(-1, 2), -(1 << 30));
    // Past its range the quotient saturates, by sign.
    EXPECT_EQ(xxdiv(10, 5, 0), 0x7fffffff);
    // The lower limit is -0x7fffffff and not INT32_MIN, so the limits are symmetrical and the
    // result can be negated without overflow.
    EXPECT_EQ(xxdiv(-10, 5, 0), static_cast<int32_t>(0x80000001u));
    EXPECT_EQ(xxdiv(1 << 20, 1 << 22, 0), 1 << 29);
    // INT32_MIN has no positive counterpart in 32 bits, so the result is the largest value instead
    // of an overflow.
    EXPECT_EQ(xabs(INT32_MIN), INT32_MAX);
    EXPECT_EQ(xsqrt(1 << 29), 1 << 29);  // sqrt(0.25) = 0.5 as an x-value
}

TEST(CorvelFixedPoint, ToRoundRoundsToTheStepAndSurvivesAZeroStep) {
    // The step is the second argument divided by the third, and the result counts steps, rounded
    // to the nearest: 1260 / 100 = 12.6 gives 13.
    EXPECT_EQ(ToRound(1234, 100, 1), 12);
    EXPECT_EQ(ToRound(1260, 100, 1), 13);
    EXPECT_EQ(ToRound(-1260, 100, 1), -13);
    EXPECT_EQ(ToRound(1234, 100, 0), 1234);  // no division by zero
    // Integer division makes the step 5 / 10 = 0, which is handled like a zero divisor: the value
    // comes back unchanged.
    EXPECT_EQ(ToRound(1234, 5, 10), 1234);   // a step of 0
}

TEST(CorvelTrigonometry, SinesCosinesAndBearings) {
    EXPECT_EQ(xsin(kXAngleQuarterTurn), 1 << 30);
    EXPECT_EQ(xsin(0), 0);
    EXPECT_NEAR(xcos(kXAngleHalfTurn), -(1 << 30), 4);
    EXPECT_NEAR(xsin(-kXAngleQuarterTurn), -(1 << 30), 4);
    for (int32_t angle : {0, 1000000, kXAngleQuarterTurn / 3, kXAngleQuarterTurn, kXAngleHalfTurn + 12345, -777777}) {
        // Sines are scaled so that 2^30 is 1; a difference of 3000 is therefore about 0.000003.
        EXPECT_NEAR(xsin_t(angle), xsin(angle), 3000) << angle;
        EXPECT_NEAR(xcos_t(angle), xcos(angle), 3000) << angle;
    }
    EXPECT_EQ(xatan2(0, 1000), 0);
    // Angles from xatan2 are radians times 2^28, so a quarter turn is 1.5708 x 2^28 = 421657428.
    // The first argument is the one along the quarter turn, and the result runs on to three
    // quarters instead of turning negative.
    EXPECT_EQ(xatan2(1000, 0), 421657428);
    EXPECT_NEAR(xatan2(-1000, 0), 3 * 421657428, 2);
    // xatan takes a ratio in which 65536 is 1 and answers in radians times 2^30, four times as
    // fine as xatan2, so the two results cannot be mixed.
    EXPECT_NEAR(xatan(65536), 843314856, 2);  // pi/4 as an x-value
    // sine and cosine take tenths of a degree and return 65536 for 1.
    EXPECT_EQ(sine(900), 65536);
    EXPECT_EQ(sine(2700), -65536);
    EXPECT_EQ(cosine(0), 65536);
    EXPECT_EQ(sine(300), 32767);  // floor(65536 x 0.5 - tiny)
    EXPECT_NEAR(s15LL_to_s3radLL(90 * kDegree), kXAngleQuarterTurn, 2);
}

// Latitudes stop at the pole, whereas longitudes and courses wrap round. Courses are tenths of a
// degree, either 0 to 3599 or -1800 to 1799, so exactly half a turn comes out as -1800 from
// round_int_1800.
TEST(CorvelCourses, NormalisationTable) {
    struct Case {
        int32_t (*function)(int32_t);
        int32_t in, out;
    } cases[] = {
        {AjustLat, kPositionQuarterTurn + 1, kPositionQuarterTurn},
        {AjustLat, -kPositionQuarterTurn - 5, -kPositionQuarterTurn},
        {AjustLon, kPositionHalfTurn + 1, -kPositionHalfTurn + 1},
        {AjustLon, -kPositionHalfTurn - 1, kPositionHalfTurn - 1},
        {round_int, -1, 3599},
        {round_int, 3600, 0},
        {round_int, 7200, 0},
        {round_int_1800, -1801, 1799},
        {round_int_1800, 1800, -1800},
        {course_check, -3601, 3599},
        {course_check_half, 2700, -900},
    };
    for (const auto& c : cases) EXPECT_EQ(c.function(c.in), c.out) << c.in;
    // The difference is taken the short way across the 180 degree meridian: -170 - 170 = -340, and
    // one turn more gives 20.
    EXPECT_EQ(SubLon(-170 * kDegree, 170 * kDegree), 20 * kDegree);
}

TEST(CorvelMercator, MeridionalPartsAndTheirInverse) {
    EXPECT_NEAR(xmercat_lat(45 * kDegree) / 65536.0, 3029.94, 0.05);
    EXPECT_EQ(xmercat_lat(0), 0);
    EXPECT_EQ(xmercat_lat(-45 * kDegree), -xmercat_lat(45 * kDegree));
    // Meridional parts grow without limit towards the pole. Past 89 degrees a straight line takes
    // over here: 10 units of latitude add 10 x 64 = 640.
    EXPECT_EQ(xmercat_lat(89 * kDegree + 10), 1068207728 + 640);
    for (int32_t lat : {1 * kDegree, 30 * kDegree, -60 * kDegree, 88 * kDegree}) {
        EXPECT_NEAR(xamercat_lat(xmercat_lat(lat)), lat, 8) << lat;
    }
    EXPECT_EQ(xamercat_lat(1068207728 + 640), 89 * kDegree + 20);
}

TEST(CorvelRhumbLine, RangeAndBearingBetweenPositions) {
    // Starting from -1 shows that the function really writes both results when the positions
    // coincide and there is no direction to compute.
    double distance = -1, bearing = -1;
    get_xrb(50, xmercat_lat(50), 50, 0, 0, 0, &distance, &bearing);
    EXPECT_EQ(distance, 0);
    EXPECT_EQ(bearing, 0);

    // One degree of latitude north along a meridian: 60 minutes on the library's sphere.
    RbPoint from{.lat = 50 * kDegree, .lon = 3 * kDegree};
    RbPoint to{.lat = 51 * kDegree, .lon = 3 * kDegree};
    RangeBearing result;
    EXPECT_EQ(cal_rb(&from, &to, &result), 0);
    EXPECT_NEAR(result.distance, 60 * 1.00181, 0.01);
    EXPECT_NEAR(result.bearing, 0, 1e-6);
    // cal_rb stores the Mercator latitude in the points it is given and marks it valid, so its
    // arguments are changed and later calls can reuse the value.
    EXPECT_EQ(from.mercator_valid, 1);

    // Due east along the equator, 1 degree: 60 minutes of departure.
    RbPoint east{.lat = 0, .lon = 4 * kDegree};
    RbPoint start{.lat = 0, .lon = 3 * kDegree};
    cal_rb(&start, &east, &result);
    EXPECT_NEAR(result.distance, 60 * 1.00181, 0.01);
    EXPECT_NEAR(result.bearing, std::numbers::pi / 2, 1e-6);

    // There and back again.
    RbPoint reached;
    rb_to_point(from, result.distance * 3, 0.7, &reached);
    RbPoint from_again = from;
    // Clearing the mark makes cal_rb compute the Mercator latitude afresh, so the way back does
    // not lean on the value stored earlier.
    from_again.mercator_valid = 0;
    cal_rb(&from_again, &reached, &result);
    EXPECT_NEAR(result.distance, 60 * 1.00181 * 3, 0.05);
    EXPECT_NEAR(result.bearing, 0.7, 1e-4);
}

TEST(CorvelRhumbLine, CrossTrackErrorSideAndPassing) {
    // Leg from A south to B along 3 degrees east; C lies 1 minute east of the leg, north of B.
    XteWork work;
    work.a = {.lat = 51 * kDegree, .lon = 3 * kDegree};
    work.b = {.lat = 50 * kDegree, .lon = 3 * kDegree};
    // At 50.5 degrees north a minute of longitude is only about 0.636 as long as one of latitude,
    // so 60 / 38 = 1.58 minutes of longitude make a distance of about 1.
    work.c = {.lat = 50 * kDegree + 30 * 65536, .lon = 3 * kDegree + 65536 * 60 / 38};
    EXPECT_EQ(cal_xte(&work), 0);
    EXPECT_NEAR(std::abs(work.xte), 1.0, 0.1);
    // Only the change of sign between the two sides is checked, not which side is positive.
    double first_side = work.xte;
    work.c.lon = 3 * kDegree - 65536 * 60 / 38;
    work.c.mercator_valid = 0;
    cal_xte(&work);
    EXPECT_LT(first_side * work.xte, 0);                         // the other side
    work.c = {.lat = 49 * kDegree, .lon = 3 * kDegree + 65536};  // beyond B
    // The return value -1 reports that C has passed the end of the leg; the leg runs south to 50
    // degrees and C is at 49.
    EXPECT_EQ(cal_xte(&work), -1);
}

TEST(CorvelGreatCircle, EllipsoidalDistanceAndBearing) {
    // Converts degrees to radians times 2^28, the scale of xatan2; 45 degrees become about
    // 210828714.
    auto x = [](double degrees) { return static_cast<int32_t>(degrees * std::numbers::pi / 180 * 268435456.0); };
    double distance = -1, bearing = -1;
    xgreat_rb(x(50), x(1), x(50), x(1), &distance, &bearing);
    EXPECT_EQ(distance, 0);
    EXPECT_EQ(bearing, 0);
    // One degree of latitude at 45 degrees on WGS 72: about 111.13 km.
    xgreat_rb(x(44.5), x(10), x(45.5), x(10), &distance, &bearing);
    EXPECT_NEAR(distance, 111132, 60);
    EXPECT_NEAR(bearing, 0, 1e-6);
    xgreat_rb(x(0), x(10), x(0), x(11), &distance, &bearing);
    // A degree along the equator is longer than the degree of latitude at 45 degrees above, 111319
    // against 111132 metres. On a sphere both would be equal, so this pair shows that the
    // flattening is taken into account.
    EXPECT_NEAR(distance, 111319, 60);
    EXPECT_NEAR(bearing, std::numbers::pi / 2, 1e-6);
}

TEST(CorvelConversions, DataFormatsTable) {
    uint16_t u16 = 0;
    // Tenths of a degree become radians times 10000: 90 degrees are 1.5708. The result is both
    // returned and stored through the pointer, which may be null.
    EXPECT_EQ(chg_10deg_to_df02(900, &u16), 15708);
    EXPECT_EQ(u16, 15708);
    EXPECT_EQ(chg_10deg_to_df02(4500, nullptr), 15708);  // taken modulo 3600
    int16_t s16 = 0;
    EXPECT_EQ(chg_10deg_to_df04(1800, &s16), 31416);
    EXPECT_EQ(chg_10deg_to_df04(-1800, nullptr), -31416);
    // The signed format covers half a turn to either side, so 270 degrees become -90.
    EXPECT_EQ(chg_10deg_to_df04(2700, nullptr), -15708);
    uint32_t u32 = 0;
    chg_10000nm_to_df09(10000, &u32);
    EXPECT_EQ(u32, 185200u);
    chg_df09_to_1000nm(185200, &u32);
    EXPECT_EQ(u32, 1000u);
    int32_t s32 = 0;
    EXPECT_EQ(chg_s15m_to_df23(60 * 65536, &s32), 10000000);
    EXPECT_EQ(chg_df23_to_s15m(10000000, nullptr), 60 * 65536);
    EXPECT_EQ(chg_10000nm_to_df15(-10000, nullptr), -185200);
    chg_10kt_to_df35_X(100, &u32);  // 10 kn
    EXPECT_EQ(u32, 514u);
    // Needs rounding: 5.14 m/s are 9.991 knots, and cutting off the tenths would give 99 instead
    // of 100.
    chg_df35_X_to_10kt(514, &u16);
    EXPECT_EQ(u16, 100);
    chg_10degc_to_df38(-3000, &u16);  // below absolute zero
    EXPECT_EQ(u16, 0);
    // 273.2 K are 0.05 degrees Celsius, half a tenth, which rounds up to 1.
    EXPECT_EQ(chg_df38_to_10degc(2732, nullptr), 1);
    EXPECT_EQ(chg_df02_to_10deg(15708, nullptr), 900);
    // 3.2 radians are more than half a turn, so the result is held at 180.0 degrees.
    chg_df04_to_10deg(32000, &s16);
    EXPECT_EQ(s16, 1800);
    EXPECT_EQ(chg_df46_to_10ft(-3048, nullptr), -100);
}

TEST(CorvelConversions, ModeIndicators) {
    EXPECT_EQ(chg_mi_to_dd067("N", 1), 0);
    EXPECT_EQ(chg_mi_to_dd067("NA", 2), 1);  // N counts only alone
    EXPECT_EQ(chg_mi_to_dd067("SD", 2), 2);
    // 15 is the answer when no letter is recognised, and also for an empty text.
    EXPECT_EQ(chg_mi_to_dd067("X", 1), 15);
    EXPECT_EQ(chg_mi_to_dd025("MA", 2), 4);  // the last in table order
    EXPECT_EQ(chg_mi_to_dd025("", 0), 15);
    // Filled with x so that the check below sees the unused bytes being zeroed. The number 9 falls
    // back to N.
    char text[3] = {'x', 'x', 'x'};
    chg_dd067_to_mi(text, 3, 9);
    EXPECT_EQ(std::string(text, 3), std::string("N\0\0", 3));
    chg_dd025_to_mi(text, 3, 2);
    EXPECT_EQ(text[0], 'E');
}

TEST(CorvelUnits, DistancesDepthsTemperatures) {
    EXPECT_EQ(change_depth(10, 0, 1), 33);
    // 2000000000 metres would be about 6.56 thousand million feet, beyond 32 bits, so the result
    // stops at the limit of its sign.
    EXPECT_EQ(change_depth(2000000000, 0, 1), 2147483647);
    EXPECT_EQ(change_depth(-2000000000, 0, 1), -2147483647 - 1);
    EXPECT_EQ(change_distance(10, 0, 1), 19);
    EXPECT_DOUBLE_EQ(change_distance_double(5, 3, 4), 5);
    EXPECT_EQ(change_temp_magn(100, 0, 1, 1), 212);
    EXPECT_EQ(change_temp_magn(212, 1, 0, 1), 100);
    EXPECT_NEAR(inchHg_to_bar(bar_to_inchHg(1.013)), 1.013, 1e-12);
}

TEST(CorvelDates, DayCountsAndTexts) {
    EXPECT_EQ(ChangeDateFmtToDf41(1970, 1, 1), 0);
    // Days count from 1 January 1970: 30 x 365 + 7 leap days = 10957 up to the year 2000, and 31 +
    // 29 more make 11017.
    EXPECT_EQ(ChangeDateFmtToDf41(2000, 3, 1), 11017);
    EXPECT_EQ(ChangeDateFmtToDf41(2100, 3, 1) - ChangeDateFmtToDf41(2100, 2, 28), 1);  // no leap day
    // This date lies 84006 days after the start, too many for 16 bits, so the fixed value 0xFFFE
    // is returned instead of a wrapped count.
    EXPECT_EQ(ChangeDateFmtToDf41(2200, 1, 1), 0xFFFE);
    int16_t year, month, day;
    chgDateToINT16Date(11017, &year, &month, &day);
    EXPECT_EQ(year * 10000 + month * 100 + day, 20000301);
    char text[16];
    chgDateToStr(11017, text, 0, 1);
    EXPECT_STREQ(text, " 1.MAR.2000");
    chgDateToStr(11017, text, 1, 1);
    EXPECT_STREQ(text, "2000.03.01");
    // A last argument of 0 marks the date as not valid: dashes are written whatever the day count
    // says.
    chgDateToStr(11017, text, 2, 0);
    EXPECT_STREQ(text, "---.--.----");

    struct Case {
        int hour, minute;
        const char *text, *half;
    } cases[] = {{0, 5, "12:05", "PM"}, {12, 30, "12:30", "AM"}, {13, 0, " 1:00", "PM"}, {9, 7, " 9:07", "AM"}};
    for (const auto& c : cases) {
        char clock[8], half[8];
        chgTimeToStr(ChangeTimeFmtToDf06(c.hour, c.minute, 0, 0), clock, half, 0, 1);
        EXPECT_STREQ(clock, c.text);
        EXPECT_STREQ(half, c.half);
    }
    char clock[8];
    // A day has 864000000 units of 1/10000 second, so this is half a second past 24 hours and
    // wraps to 0:00. The text for the half day may be null here.
    chgTimeToStr(864005000, clock, nullptr, 1, 1);
    EXPECT_STREQ(clock, " 0:00");

    CalTime time{.year = 1987, .month = 2, .day = 3, .hour = 4, .minute = 5, .second = 6};
    uint32_t seconds = caltsec(time);
    // Seconds count from the start of 1986: one year, then January, then two full days of
    // February.
    EXPECT_EQ(seconds, (365u + 31 + 2) * 86400 + 4 * 3600 + 5 * 60 + 6);
    CalTime back;
    EXPECT_EQ(calyear(seconds, &back), 2);
    EXPECT_EQ(back.day * 100 + back.second, 306);
    EXPECT_EQ(time_check(time), 0);
    EXPECT_EQ(time_check(CalTime{.year = 2024, .month = 2, .day = 30}), 1);
    EXPECT_EQ(caltsec(CalTime{.year = 2054, .month = 1, .day = 1}), 0u);

    // adjyear reads the year and reference left here, so this call must come first. The reference
    // value itself gives 2026, while 1 and 20 fall into the years before and after.
    SetWatchForAdjyear(YearWatch{.year = 2026, .reference = 12});
    EXPECT_EQ(adjyear(12), 2026);
    EXPECT_EQ(adjyear(1), 2025);
    EXPECT_EQ(adjyear(20), 2027);
}

TEST(CorvelTexts, ConvertCommaEscapesAndStopsWhenFull) {
    char out[8];
    EXPECT_EQ(ConvertComma("a,b", 8, out), 0);
    EXPECT_STREQ(out, "a^2Cb");
    // The comma grows to three characters, so the text needs five bytes and a terminator; a size
    // of 5 is one too small.
    EXPECT_EQ(ConvertComma("a,b", 5, out), -1);
    EXPECT_EQ(ConvertComma("\\", 8, out), 0);
    EXPECT_STREQ(out, "^5C");
}

TEST(CorvelSharedBuffer, PickupAndSequenceFlags) {
    uint8_t flag = 0;
    // The number after 255 is 1 and not 0, because 0 is kept to mean that nothing has been
    // written. get_semaphore returns the flag and clears it.
    EXPECT_EQ(renew_semaphore(&flag, 255), 1);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(get_semaphore(&flag), 1);
    EXPECT_EQ(flag, 0);

    uint8_t buffer[6] = {0, 0, 9, 9, 9, 9};
    uint8_t copy[6] = {};
    // The first byte is the sequence number of the write; 0 means that there is no data yet, which
    // gives -2. The last argument limits the tries, and with none allowed the answer is -1.
    EXPECT_EQ(PickupCramData(copy, buffer, 6, 3), -2);
    EXPECT_EQ(copy[2], 0);  // nothing copied
    EXPECT_EQ(PickupCramData(copy, buffer, 6, 0), -1);
    buffer[0] = renew_semaphore(nullptr, 0);
    EXPECT_EQ(PickupCramData(copy, buffer, 6, 3), 0);
    EXPECT_EQ(copy[2], 9);
    // The copy keeps the sequence number it was taken with, and an equal number in the buffer
    // means nothing new. The same copy must therefore be passed to each call.
    EXPECT_EQ(PickupCramData(copy, buffer, 6, 3), -1);  // the same write again
}

// input_scanf returns 0 even for lines with bad fields; what went wrong is found in the status of
// each record.
std::vector<ScanField> Scan(const char* data, const char* format, size_t count = 8) {
    std::vector<ScanField> fields(count);
    EXPECT_EQ(input_scanf(data, format, fields), 0);
    return fields;
}

TEST(CorvelFieldParser, ReplyLines) {
    // With a leading n the fields are separated by commas, and the digit before d is one more than
    // the decimal places kept, so %1d reads whole numbers.
    auto fields = Scan("$N61,1,2\r\n", "n%4s%1d%1d%1d");
    EXPECT_STREQ(fields[0].text, "$N61");
    EXPECT_EQ(fields[0].status, kScanValid);
    EXPECT_EQ(fields[1].word, 1);
    EXPECT_EQ(fields[1].status, kScanValid);
    EXPECT_EQ(fields[2].word, 2);
    EXPECT_EQ(fields[3].status, kScanMissing);

    struct Case {
        const char* field;
        int16_t value;
        // %3d keeps two places: 12 is padded to 1200, 12.345 is cut to 1234, and 400 would be
        // 40000, which does not fit in int16_t.
        uint8_t status;
    } cases[] = {{"12.34", 1234, kScanValid}, {"12", 1200, kScanValid}, {"12.345", 1234, kScanValid},
                 {"-1.5", -150, kScanValid},  {"", 0, kScanEmpty},      {"1x", 0, kScanBad},
                 {"400", 0, kScanBad}};
    for (const auto& c : cases) {
        std::string line = std::string("$N62,") + c.field + "\r\n";
        auto parsed = Scan(line.c_str(), "n%4s%3d");
        EXPECT_EQ(parsed[1].status, c.status) << c.field;
        if (c.status == kScanValid) {
            EXPECT_EQ(parsed[1].word, c.value) << c.field;
        }
    }
}

TEST(CorvelFieldParser, SkipsEscapesChecksumsAndTheCallersBit) {
    std::vector<ScanField> fields(4);
    fields[1].status = 0x80;
    // %*s passes over a field without using a record, so 7 lands in the first one. ^41 is the
    // hexadecimal escape for A, and the last field before the checksum ends at the asterisk.
    input_scanf("$ARPA,7,^41B,1FF*3C,99999\r", "n%*s%1d%s%x%1d", fields);
    EXPECT_EQ(fields[0].word, 7);
    // The parser adds its result to the status and keeps the bit 0x80 that was set before the
    // call.
    EXPECT_EQ(fields[1].status, 0x80 | kScanValid);
    EXPECT_STREQ(fields[1].text, "AB");
    EXPECT_EQ(fields[2].value, 0x1FF);
    EXPECT_EQ(fields[3].status, kScanBad);  // beyond int16

    // Many places asked for: the padding overflows the type, and says so.
    EXPECT_EQ(Scan("$N70,1.5", "n%4s%24d")[1].status, kScanBad);
    EXPECT_EQ(Scan("$N70,99999999999999999999999", "n%4s%1ld")[1].status, kScanBad);
    EXPECT_STREQ(Scan("$N70,AB", "n%4s%99999999999999999999s")[1].text, "AB");
    auto bad = Scan("$N00,^4", "n%4s%s");
    // An escape cut off after one digit makes the field bad. Only this bit is tested, as others
    // may be set with it.
    EXPECT_EQ(bad[1].status & kScanBad, kScanBad);
    auto longer = Scan("$N00,AB", "n%4s%c");
    EXPECT_EQ(longer[1].status, kScanTooLong);
    // More conversions than records: parsed and not stored.
    auto few = Scan("$N00,1,2,3", "n%4s%1d%1d%1d", 2);
    EXPECT_EQ(few[1].word, 1);
}

TEST(CorvelFieldParser, AnglesAndFixedColumns) {
    auto angles = Scan("$X,3530.1234,13945.50005,18000.0001,12060.0", "n%4s%n%o%p%p");
    // Angles count 1/10000 minutes, 600000 to a degree: 3530.1234 is 35 degrees and 30.1234
    // minutes.
    EXPECT_EQ(angles[1].value, 35 * 600000 + 301234);
    EXPECT_EQ(angles[2].value, 139 * 600000 + 455001);  // the fifth decimal rounds
    EXPECT_EQ(angles[3].status, kScanBad);              // beyond 180 degrees
    EXPECT_EQ(angles[4].status, kScanBad);              // 60 minutes
    // Without the leading n the digit is a column width: %3d takes " 12" and %1d the 4 after it.
    // The blank is why the status is kScanPartial.
    auto fixed = Scan("AB 124N353012", "%2s%3d%1d%p");
    EXPECT_STREQ(fixed[0].text, "AB");
    EXPECT_EQ(fixed[1].word, 12);
    EXPECT_EQ(fixed[1].status, kScanPartial);
    EXPECT_EQ(fixed[2].word, 4);
    // The last two digits are hundredths of a minute, not seconds: 30.12 minutes are 301200.
    EXPECT_EQ(fixed[3].value, 35 * 600000 + 301200);
    auto literal = Scan("X=5", "X=%1d");
    EXPECT_EQ(literal[0].word, 5);
    auto mismatch = Scan("Y=5", "X=%1d");
    // Parsing ends at the first literal that differs, so the record is left as it was created.
    EXPECT_EQ(mismatch[0].status, 0);
}

}  // namespace
