/// Reads the numbers and dates that S-57 writes as text.
#pragma once

#include <QDate>
#include <QStringList>
#include <optional>
#include <string_view>

#include "chartengine/s57/attribute.h"

namespace kestrova {

/// The attributes whose value is the name of a text or picture file.
inline constexpr Attribute kFileAttributes[] = {Attribute::TXTDSC, Attribute::NTXTDS, Attribute::PICREP};

/// The names of a value that may list several, as ENCAFF and the file attributes do: parted by blanks, commas or
/// semicolons, in their order, without empty ones.
QStringList SplitNameList(QStringView value);

/// The finite number that the text begins with.
std::optional<double> LeadingNumber(std::string_view text);
std::optional<int> LeadingInteger(std::string_view text);

/// "CCYYMMDD", "CCYYMM" or "CCYY", or without a year "--MMDD" or "--MM". What is left out is 0.
struct PartialDate {
    int year = 0;
    int month = 0;
    int day = 0;

    static std::optional<PartialDate> Parse(std::string_view text);
    /// The first and last day that it can mean, in `default_year` if it has no year.
    QDate FirstDay(int default_year) const;
    QDate LastDay(int default_year) const;
};

}  // namespace kestrova
