/*
 * Reads the first record of a data set into a DataSetHeader and checks the number of records
 * against what it announces. The subfields have no names in the data, so they must be taken
 * strictly in order, including those that are not kept. Every failed check throws a Refusal that
 * begins with the file name.
 */
#include "chartengine/s57/data_set_header.h"

#include <algorithm>

#include "chartengine/s57/attribute_text.h"
#include "chartengine/s57/refusal.h"

namespace kestrova {
namespace {

constexpr std::uint32_t kDataSetRecord = 10;    // RCNM
constexpr std::uint32_t kRevision = 2;          // EXPP
constexpr std::uint32_t kWideLexicalLevel = 2;  // NALL
constexpr std::size_t kDateSize = 8;
constexpr int kRecordCounters = 8;  // Four kinds of features, four of geometry.

}  // namespace

DataSetHeader ReadDataSetHeader(const QString& file_name, std::span<const Iso8211Record> records) {
    if (records.empty()) throw Refusal{file_name + " is truncated."};
    SubfieldReader identification(records.front().Find("DSID"));
    // A record without DSID gives an empty field, which reads as 0 and is refused here too.
    if (identification.Unsigned(1) != kDataSetRecord) throw Refusal{file_name + " is not an S-57 cell."};

    DataSetHeader header;
    identification.Fixed(4);  // RCID
    header.is_update = identification.Unsigned(1) == kRevision;
    identification.Fixed(1);  // INTU
    // The name may carry an extension: "ab123456.001" becomes "AB123456".
    header.cell_name = FromLatin1(identification.Text()).section('.', 0, 0).toUpper();
    // Edition and update are texts that end in a terminator, unlike the binary numbers around
    // them. They need two statements in this order, since each call moves the reader on.
    const auto edition = LeadingInteger(identification.Text());
    const auto update = LeadingInteger(identification.Text());
    constexpr int kHighestUpdate = 999;
    // Edition 0 passes, because a cancelling update uses it.
    if (!edition || !update || *edition < 0 || *update < 0 || *update > kHighestUpdate) {
        throw Refusal{file_name + " has no valid edition and update number."};
    }
    header.edition = *edition;
    header.update = *update;
    identification.Fixed(kDateSize);  // UADT
    // A text that is no date gives an invalid QDate and does not refuse the file.
    header.issue_date = QDate::fromString(FromLatin1(identification.Fixed(kDateSize)), "yyyyMMdd");

    SubfieldReader structure(records.front().Find("DSSI"));
    structure.Fixed(2);  // DSTR, AALL
    header.wide_national_texts = structure.Unsigned(1) == kWideLexicalLevel;

    // A file that was cut between two records looks whole but for this.
    std::int64_t announced = 0;
    // The eight counters are four bytes each and are summed in 64 bits, which their total cannot
    // overflow.
    for (int counter = 0; counter < kRecordCounters; ++counter) announced += structure.Unsigned(4);
    // Counts feature and geometry records only. The header record has neither tag and is left out,
    // as the counters leave it out.
    const auto present = std::ranges::count_if(records, [](const Iso8211Record& record) {
        return !record.Find("FRID").empty() || !record.Find("VRID").empty();
    });
    // More records than announced are accepted; only a shortfall refuses the file.
    if (present < announced) {
        throw Refusal{
            QString("%1 is truncated: it holds %2 of its %3 records.").arg(file_name).arg(present).arg(announced)};
    }
    return header;
}

}  // namespace kestrova
