/// The bearing list on disk: "Log/bearings.csv" (and the operator's exports, in the same form) and the printable
/// "log/bearings.txt".
#pragma once

#include <QByteArray>
#include <vector>

#include "navigation/bearings/bearing_list.h"

namespace kestrova {

inline constexpr char kBearingsCsvHeader[] =
    "From lat.;From lon.;To lat.;To lon.;Date;Time;LOP;Type;Brg;Dist mtr.;Note\r\n";
inline constexpr char kBearingsFileName[] = "Log/bearings.csv";
inline constexpr char kBearingsTextName[] = "log/bearings.txt";
inline constexpr char kBearingsFormatError[] = "Error in bearing list file format, unable to load the file";

/// Windows-1252, CR LF. Only the ticked records for an export.
QByteArray WriteBearingsCsv(const std::vector<TBearings>& records, bool ticked_only);

struct BearingsCsv {
    bool header_matches = false;
    std::vector<TBearings> records;  ///< Ids are left to the list.
    std::vector<int> bad_lines;      ///< Line numbers, from 1, of lines that were left out.
};

/// Reads every whole line after the header; a line that does not make a record is left out and counted.
BearingsCsv ReadBearingsCsv(const QByteArray& bytes);

/// The ticked records as a fixed-width list, headed by `now`'s date and time.
QByteArray WriteBearingsText(const std::vector<TBearings>& records, const QDateTime& now);

}  // namespace kestrova
