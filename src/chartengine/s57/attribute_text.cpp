/*
 * Turns the digits at the front of attribute texts into numbers and partial dates, and splits
 * lists of names. Both number readers share one template, and the date parser cuts its text into
 * groups that it passes to the integer reader. A part left out of a date stays 0 until FirstDay or
 * LastDay fills it in.
 */
#include "chartengine/s57/attribute_text.h"

#include <QRegularExpression>
#include <algorithm>
#include <charconv>
#include <cmath>

namespace kestrova {
namespace {

template <typename Number>
std::optional<Number> Leading(std::string_view text) {
    // from_chars takes neither blanks nor a plus sign. For a text of nothing else the search gives
    // npos, which min turns into the whole size.
    text.remove_prefix(std::min(text.find_first_not_of(" +"), text.size()));
    Number value{};
    // What follows the number is ignored: "12.5 m" gives 12.5. A number out of range fails like a
    // missing one.
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc()) return std::nullopt;
    return value;
}

QDate DayOf(int year, int month, int day) {
    // Cuts the day to the length of the month: day 31 of February 2023 becomes the 28th.
    return {year, month, std::min(day, QDate(year, month, 1).daysInMonth())};
}

}  // namespace

std::optional<double> LeadingNumber(std::string_view text) {
    const auto value = Leading<double>(text);
    // from_chars also reads "inf" and "nan".
    return value && std::isfinite(*value) ? value : std::nullopt;
}

std::optional<int> LeadingInteger(std::string_view text) {
    return Leading<int>(text);
}

std::optional<PartialDate> PartialDate::Parse(std::string_view text) {
    const auto take = [&text](std::size_t digits) {
        // A group that is used up or has no digits counts as 0, so "2024" leaves month and day at
        // 0.
        const int value = LeadingInteger(text.substr(0, digits)).value_or(0);
        text.remove_prefix(std::min(digits, text.size()));
        return value;
    };
    PartialDate date;
    if (text.starts_with("--")) {
        text.remove_prefix(std::min(text.find_first_not_of('-'), text.size()));
    } else {
        date.year = take(4);
        if (date.year <= 0) return std::nullopt;
    }
    date.month = take(2);
    date.day = take(2);
    // Without a year there must be a month; with one, 0 stands for a month left out.
    const bool sound = date.month >= (date.year == 0 ? 1 : 0) && date.month <= 12 && date.day >= 0 && date.day <= 31;
    return sound ? std::optional(date) : std::nullopt;
}

QDate PartialDate::FirstDay(int default_year) const {
    return DayOf(year ? year : default_year, month ? month : 1, day ? day : 1);
}

QDate PartialDate::LastDay(int default_year) const {
    // Day 31 is cut to the month's end by DayOf, so "202402" ends on 29 February.
    return DayOf(year ? year : default_year, month ? month : 12, day ? day : 31);
}

QStringList SplitNameList(QStringView value) {
    static const QRegularExpression kSeparators("[ ,;]+");
    return value.toString().split(kSeparators, Qt::SkipEmptyParts);
}

}  // namespace kestrova
