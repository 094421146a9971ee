/*
 * Turns the offered files of one cell into a verdict and, where there is something to compile, a
 * job. The Planner's constructor refuses a faulty offer, loads the data sets and sorts them by
 * version. Plan then chooses a base, looks for a cancellation, chains the updates on and checks
 * that nothing newer was left over. These steps share version_, which starts at the base or the
 * installed cell and moves up with each update taken, so their order matters and a Planner serves
 * for one plan.
 */
#include "chartengine/install/cell_plan.h"

#include "chartengine/s57/data_set_header.h"
#include "chartengine/s57/refusal.h"

namespace kestrova {
namespace {

struct DataSet {
    DataSetHeader header;
    QByteArray bytes;
};

// Compares by edition first, then by update: edition 3 update 0 is newer than edition 2 update 9.
struct Version {
    int edition = 0;
    int update = 0;
    auto operator<=>(const Version&) const = default;
};

Version VersionOf(const DataSet& data_set) {
    return {data_set.header.edition, data_set.header.update};
}

// Pads the number to three digits, so that names sort in the order of updates: cell AB1 and 7 give
// AB1.007.
QString SourceName(const QString& cell_name, int extension) {
    return QString("%1.%2").arg(cell_name).arg(extension, 3, 10, QChar('0'));
}

DataSet Load(const OfferedFile& file) {
    DataSet data_set{.bytes = file.Read()};
    data_set.header = ReadDataSetHeader(file.Name(), ReadIso8211(file.Name(), data_set.bytes));
    // The name and the header must agree: .000 goes with a base cell, other extensions with an
    // update. Equality here means that they contradict each other.
    if (file.Name().endsWith(".000") == data_set.header.is_update) {
        throw Refusal{file.Name() + (data_set.header.is_update ? " is not a base cell." : " is not an update.")};
    }
    return data_set;
}

class Planner {
public:
    Planner(const OfferedCell& offered, const Cell* installed) : offered_(offered), installed_(installed) {
        // Comes before the test for unlisted files: an unreadable catalogue yields no entries, so
        // its cells count as unlisted as well, and this reason is the true one.
        if (!offered.catalogue_fault.isEmpty()) throw Refusal{offered.catalogue_fault};
        // A file that the catalogue leaves out would escape its CRC check.
        if (!offered.unlisted.isEmpty())
            throw Refusal{offered.unlisted.join(", ") + " is not listed in the catalogue of its exchange set."};
        for (const OfferedFile& file : offered.data_sets) data_sets_.push_back(Load(file));
        // Later steps rely on this order: NewerBase takes the last match as the newest, AddUpdates
        // expects rising numbers, and the last element shows the newest edition.
        std::ranges::stable_sort(data_sets_, {}, VersionOf);
        if (installed) installed_version_ = {installed->Info().edition, installed->Info().update};
    }

    CellPlan Plan() {
        const DataSet* base = NewerBase();
        if (!base && !installed_) {
            // With neither a base nor an installed cell there is nothing to compare dates with, so
            // any cancellation settles it.
            if (std::ranges::any_of(data_sets_, IsCancellation)) return {CellOutcome::kWithdrawn};
            throw Refusal{"The base cell " + SourceName(offered_.name, 0) + " is neither installed nor offered."};
        }
        version_ = base ? VersionOf(*base) : installed_version_;
        if (IsCancelled(base ? base->header.issue_date : installed_->Info().update_date))
            return {CellOutcome::kWithdrawn};

        CompileJob job{.cell_name = offered_.name, .offered_files = offered_.others};
        if (base) job.sources[SourceName(offered_.name, 0)] = base->bytes;
        AddUpdates(job);
        CheckNothingIsLeftOut();
        // Must come before the installed sources are added below, or a cell without news would
        // look like one to compile.
        if (job.sources.empty()) return {CellOutcome::kUpToDate};

        // A re-issued base of the installed edition counts as an update, not as a new
        // installation.
        const bool same_edition = installed_ && version_.edition == installed_version_.edition;
        // Without a new base the compiler needs the installed base and updates beneath the new
        // ones. A new base replaces them all.
        if (!base) {
            for (const QString& name : installed_->SourceNames()) job.sources[name] = *installed_->Source(name);
        }
        if (installed_) {
            for (const QString& name : installed_->FileNames()) job.kept_files[name] = *installed_->File(name);
        }
        return {same_edition ? CellOutcome::kUpdated : CellOutcome::kInstalled, std::move(job)};
    }

private:
    static bool IsCancellation(const DataSet& data_set) {
        return data_set.header.is_update && data_set.header.edition == 0;
    }

    /// A new edition, or a re-issue that includes updates which the installed cell lacks.
    const DataSet* NewerBase() const {
        const DataSet* newest = nullptr;
        for (const DataSet& data_set : data_sets_) {
            if (!data_set.header.is_update && (!installed_ || VersionOf(data_set) > installed_version_))
                newest = &data_set;
        }
        return newest;
    }

    /// A cancellation names no edition; its date tells whether it is about an earlier one.
    bool IsCancelled(QDate issued) const {
        // With version_ at update 3 and a base issued on some day, a cancellation counts if its
        // update number is 4 or more and its date is that day or later.
        return std::ranges::any_of(data_sets_, [&](const DataSet& data_set) {
            return IsCancellation(data_set) && data_set.header.update > version_.update &&
                   data_set.header.issue_date >= issued;
        });
    }

    void AddUpdates(CompileJob& job) {
        for (const DataSet& data_set : data_sets_) {
            const DataSetHeader& header = data_set.header;
            // Also skips a second copy of an update, because version_ has moved past it by then.
            if (!header.is_update || header.edition != version_.edition || header.update <= version_.update) continue;
            // From update 3, offered updates 3, 4 and 5 add 4 and 5, while 4 and 6 take 4 and then
            // refuse because 5 is missing.
            if (header.update != version_.update + 1) {
                throw Refusal{QString("There is a gap in the updates: update %1 is missing, but update %2 is offered.")
                                  .arg(version_.update + 1)
                                  .arg(header.update)};
            }
            job.sources[SourceName(offered_.name, ++version_.update)] = data_set.bytes;
        }
    }

    /// Success must mean that the cell is as new as the medium says it should be.
    void CheckNothingIsLeftOut() const {
        for (const int extension : offered_.missing) {
            // A listed file that is absent does no harm if its number has been reached already.
            // With no data sets at all any missing file refuses, which keeps back() below from an
            // empty list; an offered cell therefore needs at least one data set or missing entry.
            if (extension <= version_.update && !data_sets_.empty()) continue;
            throw Refusal{SourceName(offered_.name, extension) + " is listed in the catalogue but is missing."};
        }
        const int newest = data_sets_.back().header.edition;
        if (newest > version_.edition) {
            throw Refusal{QString("The updates are for edition %1, whose base cell is neither installed nor offered.")
                              .arg(newest)};
        }
        if (newest < version_.edition) {
            throw Refusal{
                QString("Edition %1 is older than the installed edition %2.").arg(newest).arg(version_.edition)};
        }
    }

    const OfferedCell& offered_;
    const Cell* installed_;
    std::vector<DataSet> data_sets_;  ///< By version.
    Version installed_version_;
    Version version_;  ///< Reached so far.
};

}  // namespace

CellPlan PlanCell(const OfferedCell& offered, const Cell* installed) {
    return Planner(offered, installed).Plan();
}

}  // namespace kestrova
