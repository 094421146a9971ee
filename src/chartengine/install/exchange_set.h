/// Finds the cells that exchange sets and bare folders offer, with what their catalogues say of each file.
#pragma once

#include <QByteArray>
#include <QStringList>
#include <map>
#include <optional>
#include <vector>

namespace kestrova {

struct OfferedFile {
    QString path;
    std::optional<std::uint32_t> crc = {};

    QString Name() const;  ///< In upper case, without its folder.
    /// Throws a Refusal when the file cannot be read or its CRC is wrong.
    QByteArray Read() const;
};

struct OfferedCell {
    QString name;
    std::vector<OfferedFile> data_sets;  ///< Base cells and updates, of any edition.
    std::vector<OfferedFile> others;     ///< What lies beside them: its text and picture files are among these.
    std::vector<int> missing;            ///< Extensions that a catalogue lists but that are not there; 0 is the base.
    QString catalogue_fault;             ///< Set when its catalogue cannot be read.
    /// Its data sets that lie in an exchange set whose catalogue does not list them: their CRC cannot be checked.
    QStringList unlisted;
};

/// By name.
std::vector<OfferedCell> FindOfferedCells(const QStringList& folders);

/// The files that a CATALOG.031 lists, by upper-case path with forward slashes. Throws a Refusal when it is damaged.
using ExchangeCatalogue = std::map<QString, std::optional<std::uint32_t>>;
ExchangeCatalogue ReadExchangeCatalogue(const QByteArray& bytes);

}  // namespace kestrova
