/*
 * Checks the texts made for positions, distances, times to go and errors, then the ship's own date
 * and time, then the splitting of text into tokens. A ManualClock stands for the computer's time,
 * so the results do not depend on the day of the run. Tokens() walks a CStrTok to its end and
 * joins the pieces into one string for comparison.
 */
#include "core/text/formatting.h"

#include "core/state/own_ship_state.h"
#include "core/text/error_texts.h"
#include "core/text/str_tok.h"
#include "core/time/ship_time.h"
#include "support/test_support.h"

namespace kestrova {
namespace {

TEST(Formatting, Texts) {
    // Positions count 600000 to the degree, so 2349 is 0.2349 minutes and is cut to 00.234, not
    // rounded, and -1 shows as zero but keeps its W. The NMEA form rounds: 33.999995 degrees are
    // 33 degrees 59.9997 minutes, which must carry to 3400.000. Distances come in nautical miles:
    // 1.2 * 1852 gives 2222 m.
    const std::pair<QString, const char*> cases[] = {
        {FormatLatLon(54 * 600000 + 2349, Axis::kLatitude), " 54° 00.234' N"},
        {FormatLatLon(-1, Axis::kLongitude), "000° 00.000' W"},
        {FormatNmeaPosition(ToGeoPoint(LatLon{-33.999995, 10.5})), "3400.000,S,01030.000,E"},
        {FormatDistance(0.05, false).WithUnit(), "93 m"},
        {FormatDistance(24, false).WithUnit(), "24.00 NM"},
        {FormatDistance(241, false).WithUnit(), "241 NM"},
        {FormatDistance(1.2, true).WithUnit(), "2222 m"},
        {FormatDistance(1.3, true).WithUnit(), "2.41 km"},
        {FormatDistance(20, true).WithUnit(), "37.0 km"},
        {FormatTimeToGo(7, 10), "42 min 00 s"},
        {FormatTimeToGo(5, 5), "1 hr 00 min"},
        {FormatTimeToGo(24.5, 1), "24 hr 30 min"},
        {FormatTimeToGo(25.25, 1), "1 d 1 hr 15 mi"},
        {FormatTimeToGo(25.25, 1, DurationForm::kShort), "1 d 1 hr"},
        {FormatTimeToGo(1, 0), ".............. "},
        {FormatTimeToGo(12, 24), "30 min 00 s"},
        {FormatTimeToGo(1, 7), "8 min 34 s"},
        {FormatTimeToGo(48, 1), "1 d 24 hr 00 mi"},
        {StripBracketSuffix("Base A [2]"), "Base A"},
        {StripBracketSuffix("A [x]"), "A"},
        {StripBracketSuffix("A[x]"), "A[x]"},
        {StripBracketSuffix(" [1]"), " [1]"},
        {StripBracketSuffix("World"), "World"},
        {WinsockErrorText(SocketErrorNumber(QAbstractSocket::ConnectionRefusedError)), "#10061 Connection refused."},
        {WinsockErrorText(10059), "Error #: 10059"},
        {SystemErrorText(-5), "Unknown"}};
    // FormatTimeToGo divides its first number by its second: 7 / 10 of an hour is 42 minutes, 1 /
    // 7 is 8 minutes 34 seconds. A divisor of 0 gives dots in place of a time.
    for (const auto& [text, expected] : cases) EXPECT_EQ(text, expected);
}

TEST(ShipTime, TheZoneIsTheShipsOwn) {
    const ManualClock clock(QDateTime(QDate(2026, 6, 1), QTime(2, 0), Qt::UTC));
    const int five_hours_west = 30;
    EXPECT_EQ(ZoneTimeNow(clock, five_hours_west).toString("d hh:mm"), "31 21:00");
    // Day 25569 is the start of 1970. The fraction .9 is dropped: midnight in a zone five hours
    // west is 5 * 3600 seconds after midnight UTC, and one second is added.
    EXPECT_EQ(DateToTimeT(25569.9, five_hours_west), 5 * 3600 + 1);
    // A variable is needed here: a day out of range is taken as 0 and also set to 0 in the caller.
    DayCount impossible = 100001;
    EXPECT_EQ(DateToTimeT(impossible, 0), DateToTimeT(0.0, 0));
    EXPECT_EQ(impossible, 0);
}

TEST(ShipTime, TheSensorsDateGoesBeforeTheComputersWhileTheSensorSendsIt) {
    const ManualClock clock;
    const QDateTime computer = clock.Utc();
    const QDateTime sensed(QDate(2031, 2, 3), QTime(4, 5, 6), Qt::UTC);
    const struct {
        int year, month, day, hour;
        std::optional<SensorInput> alive;
        QDateTime expected;
    } cases[] = {
        {2031, 2, 3, 4, SensorInput::kPosition2, sensed},
        {2031, 2, 3, 4, SensorInput::kTime, sensed},
        {0, 2, 3, 4, SensorInput::kPosition1, computer},      // no date has come
        {2031, 2, 30, 4, SensorInput::kPosition1, computer},  // no such day
        {2031, 2, 3, 25, SensorInput::kPosition1, computer},
        {2031, 2, 3, 4, std::nullopt, computer},  // the sensor has stopped
    };
    for (const auto& c : cases) {
        OwnShipState ship{
            .UtcHour = c.hour, .UtcMinute = 5, .UtcSecond = 6, .UtcDay = c.day, .UtcMonth = c.month, .UtcYear = c.year};
        if (c.alive) ship.SensorDataAge[*c.alive] = 10;
        EXPECT_EQ(SensorShipTime(ship, clock), c.expected) << c.year << "-" << c.month << "-" << c.day << " " << c.hour;
    }
    OwnShipState stopped{.UtcDay = 3, .UtcMonth = 2, .UtcYear = 2031};
    // The position input is still alive, but the time input at 0 is enough to fall back on the
    // computer's clock.
    stopped.SensorDataAge[SensorInput::kPosition1] = 10;
    stopped.SensorDataAge[SensorInput::kTime] = 0;
    EXPECT_EQ(SensorShipTime(stopped, clock), computer) << "the time sentence has just stopped";
}

// The tokenizer is taken by value, so the walk uses the caller's options without moving its
// position. The angle brackets make empty tokens visible.
std::string Tokens(CStrTok tokenizer, std::string_view text, std::string_view delimiters) {
    std::string tokens;
    for (auto token = tokenizer.Start(text, delimiters); token; token = tokenizer.Next(delimiters)) {
        tokens += "<" + std::string(*token) + ">";
    }
    return tokens;
}

TEST(CStrTok, SplitsAsItsOptionsSay) {
    CStrTok tokenizer;
    EXPECT_EQ(Tokens(tokenizer, ",a,,b,", ","), "<a><b>");
    EXPECT_EQ(tokenizer.Start("12,34*5F", ","), "12");
    // Next may be given other delimiters than Start. The comma that ended "12" is still there:
    // with "*" alone it belongs to the next token, with ",*" it is skipped.
    EXPECT_EQ(tokenizer.Next("*"), ",34");
    EXPECT_EQ(tokenizer.Start("12,34*5F", ","), "12");
    EXPECT_EQ(tokenizer.Next(",*"), "34");
    EXPECT_EQ(tokenizer.Start(",,,", ","), std::nullopt);
    EXPECT_TRUE(tokenizer.IsEnd());
    tokenizer.EmptyTokens = true;
    EXPECT_EQ(Tokens(tokenizer, ",a,,b,", ","), "<><a><><b><>");
    tokenizer = {};
    tokenizer.ReturnDelimiters = true;
    EXPECT_EQ(Tokens(tokenizer, "a,,b", ","), "<a><,><,><b>");
    tokenizer = {};
    tokenizer.WholeStringDelimiter = true;
    // Here the full "<->" is needed to split, so the single "-" before it stays with x.
    EXPECT_EQ(Tokens(tokenizer, "x-<->y", "<->"), "<x-><y>");
    tokenizer.ReturnDelimiters = true;
    EXPECT_EQ(Tokens(tokenizer, "a,b", ","), "<a><,><b>");
}

}  // namespace
}  // namespace kestrova
