/*
 * Searches folders for cells and gathers, for each, its data sets, the files beside them and what
 * a catalogue says about them. Scan collects paths and may be called for several folders; Cells
 * then reads the catalogues, sorts the files into cells and hands these over, which empties the
 * Finder. Problems with a catalogue are noted in the cells instead of thrown, so one bad exchange
 * set does not stop the others. Paths are compared in upper case, because the catalogue and the
 * medium may differ in case.
 */
#include "chartengine/install/exchange_set.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QtEndian>
#include <set>

#include <zlib.h>

#include "chartengine/s57/iso8211.h"
#include "chartengine/s57/refusal.h"
#include "platform/files.h"

namespace kestrova {
namespace {

constexpr char kCatalogueName[] = "CATALOG.031";
/// Offices nest a cell this deep at most: ENC_ROOT/producer/cell/edition/update.
constexpr int kDeepestNesting = 4;

// Gives an empty string when there is no slash or only a leading one, which ends the climb in
// Scan.
QString FolderOf(const QString& path) {
    return path.left(std::max<qsizetype>(0, path.lastIndexOf('/')));
}

struct DataSetName {
    QString cell;
    int extension;
};

std::optional<DataSetName> AsDataSet(const QString& path) {
    // The catalogue's own name would fit the pattern and is excluded. The slash is required, so
    // this takes a path, not a bare name: /m/ab1.007 gives cell AB1 and extension 7.
    static const QRegularExpression kPattern(R"(/(?!CATALOG\.)([A-Z0-9_]{1,32})\.([0-9]{3})\z)");
    const auto match = kPattern.match(path.toUpper());
    if (!match.hasMatch()) return std::nullopt;
    return DataSetName{match.captured(1), match.captured(2).toInt()};
}

class Finder {
public:
    void Scan(const QString& folder) {
        // Resolves links and dots, so that overlapping folders yield equal paths, which the set
        // keeps once. It is empty for a folder that does not exist.
        const QString root = QFileInfo(folder).canonicalFilePath();
        if (root.isEmpty()) return;
        roots_.push_back(root);
        for (QDirIterator entry(root, QDir::Files, QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
             entry.hasNext();) {
            paths_.insert(entry.next());
        }
        // The operator may point at one cell's folder inside an exchange set.
        QString above = FolderOf(root);
        // From /m/ENC_ROOT/P/C/1/0 the four steps look in 1, C, P and ENC_ROOT.
        for (int level = 0; level < kDeepestNesting && !above.isEmpty(); ++level, above = FolderOf(above)) {
            const QString path = FindPathIgnoringCase(above, kCatalogueName);
            if (QFileInfo::exists(path)) paths_.insert(path);
        }
    }

    std::vector<OfferedCell> Cells() {
        // Catalogues must be read before any file is added, since a path may sort ahead of the
        // catalogue that lists it. The full set of paths is needed before missing files can be
        // told.
        for (const QString& path : paths_) {
            upper_paths_.insert(path.toUpper());
            if (OfferedFile{path}.Name() == kCatalogueName) AddCatalogue(path);
        }
        for (const QString& path : paths_) AddFile(path);
        for (const auto& [path, crc] : crcs_) NoteIfMissing(path);

        std::vector<OfferedCell> cells;
        for (auto& [name, cell] : cells_) {
            cell.name = name;
            AddNeighbours(cell);
            cells.push_back(std::move(cell));
        }
        return cells;
    }

private:
    void AddCatalogue(const QString& path) {
        const QString folder = FolderOf(path) + '/';
        catalogue_folders_.push_back(folder.toUpper());
        try {
            for (const auto& [file, crc] : ReadExchangeCatalogue(OfferedFile{path}.Read()))
                crcs_[folder.toUpper() + file] = crc;
        } catch (const Refusal& refusal) {
            // Kept by folder, so that only the cells beneath this catalogue are affected.
            faults_[folder] = refusal.reason;
        }
    }

    void AddFile(const QString& path) {
        const auto listed = crcs_.find(path.toUpper());
        const OfferedFile file{path, listed != crcs_.end() ? listed->second : std::nullopt};
        const auto data_set = AsDataSet(path);
        if (!data_set) {
            // Which cells these files belong to is settled in AddNeighbours, once the data sets
            // are known.
            others_[FolderOf(path)].push_back(file);
            return;
        }
        OfferedCell& cell = cells_[data_set->cell];
        cell.data_sets.push_back(file);
        const auto in_exchange_set = [&](const QString& folder) { return path.toUpper().startsWith(folder); };
        // A cell outside the folder of any catalogue is not unlisted; it merely has no CRC to
        // compare.
        if (listed == crcs_.end() && std::ranges::any_of(catalogue_folders_, in_exchange_set))
            cell.unlisted << file.Name();
        // With nested catalogues the innermost fault stays, because a shorter path sorts first and
        // is overwritten.
        for (const auto& [folder, fault] : faults_) {
            if (path.startsWith(folder)) cell.catalogue_fault = fault;
        }
    }

    void NoteIfMissing(const QString& listed_path) {
        const auto data_set = AsDataSet(listed_path);
        // A catalogue found above the chosen folder also lists cells that were not searched for,
        // and those must not count as missing. The slash keeps /M/AB1 from matching /M/AB12.
        const auto holds_it = [&](const QString& root) { return listed_path.startsWith(root.toUpper() + '/'); };
        if (data_set && !upper_paths_.contains(listed_path) && std::ranges::any_of(roots_, holds_it)) {
            // May create a cell that has no data sets at all, so that its absence is still
            // reported.
            cells_[data_set->cell].missing.push_back(data_set->extension);
        }
    }

    /// A file in a folder further down, or of a later update, comes later and so wins over one of the same name.
    void AddNeighbours(OfferedCell& cell) {
        std::set<QString> folders;
        // For /s/AB1/2/0/AB1.000 these are /s/AB1/2/0 and /s/AB1/2. The set drops repeats and puts
        // a folder before those inside it.
        for (const OfferedFile& file : cell.data_sets)
            folders.insert({FolderOf(file.path), FolderOf(FolderOf(file.path))});
        // Copied, not moved, because several cells may share a folder.
        for (const QString& folder : folders)
            cell.others.insert(cell.others.end(), others_[folder].begin(), others_[folder].end());
    }

    QStringList roots_;
    std::set<QString> paths_;
    std::set<QString> upper_paths_;
    ExchangeCatalogue crcs_;             ///< By whole path.
    QStringList catalogue_folders_;      ///< In upper case, each with its closing slash.
    std::map<QString, QString> faults_;  ///< By the folder of the catalogue.
    std::map<QString, OfferedCell> cells_;
    std::map<QString, std::vector<OfferedFile>> others_;  ///< By folder.
};

}  // namespace

QString OfferedFile::Name() const {
    return path.section('/', -1).toUpper();
}

QByteArray OfferedFile::Read() const {
    const auto bytes = ReadWholeFile(path);
    if (!bytes) throw Refusal{Name() + " cannot be read."};
    // Without a CRC the content is returned as it was read.
    if (!crc) return *bytes;
    // A catalogue value of 0x12345678 is met by that CRC or by 0x78563412.
    const auto actual =
        static_cast<std::uint32_t>(crc32_z(0, reinterpret_cast<const Bytef*>(bytes->constData()), bytes->size()));
    // Producers differ on the order in which they write the four bytes.
    if (actual == *crc || qbswap(actual) == *crc) return *bytes;
    // The catalogue of a protected set has the CRC of the plain cell: say what is really the matter.
    if (AsDataSet(path)) ReadIso8211(Name(), *bytes);
    // Reached by a data set only if it could be read as ISO 8211; otherwise the call above has
    // thrown its own reason.
    throw Refusal{Name() + " does not have the CRC that its catalogue gives."};
}

std::vector<OfferedCell> FindOfferedCells(const QStringList& folders) {
    Finder finder;
    for (const QString& folder : folders) finder.Scan(folder);
    return finder.Cells();
}

ExchangeCatalogue ReadExchangeCatalogue(const QByteArray& bytes) {
    ExchangeCatalogue catalogue;
    for (const Iso8211Record& record : ReadIso8211(kCatalogueName, bytes)) {
        // Subfields are read strictly in sequence, so even the unwanted ones must be read to reach
        // the CRC.
        SubfieldReader entry(record.Find("CATD"));
        entry.Fixed(2 + 10);  // RCNM, RCID
        const QString file = FromLatin1(entry.Text()).replace('\\', '/').toUpper();
        entry.Text();    // LFIL
        entry.Text();    // VOLM
        entry.Fixed(3);  // IMPL
        for (int limit = 0; limit < 4; ++limit) entry.Text();
        const QString crc_text = FromLatin1(entry.Text()).trimmed();
        bool is_number = false;
        const std::uint32_t crc = crc_text.toUInt(&is_number, 16);
        // An empty CRC is allowed and lists the file without a check; text that is no 32-bit
        // hexadecimal number refuses the whole catalogue.
        if (!is_number && !crc_text.isEmpty()) throw Refusal{QString(kCatalogueName) + " is damaged."};
        // Cleaning turns ./AB1/AB1.000 into AB1/AB1.000, so that the catalogue's folder plus this
        // key equals the path found on the medium. A repeated name keeps its last entry.
        catalogue[QDir::cleanPath(file)] = is_number ? std::optional(crc) : std::nullopt;
    }
    return catalogue;
}

}  // namespace kestrova
