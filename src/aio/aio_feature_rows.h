/// What the notices window lists of a notice: its class, a short fixed list of attribute rows, and the text and
/// picture files that some rows name, each read once into a store that lives as long as the list.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "aio/aio_info.h"
#include "aio/aio_layer_renderer.h"

namespace kestrova {

/// The cells' ENCAFF: the ENC cells that a notice affects.
inline constexpr int kAioAffectedCells = 22284;
/// The pseudo row that shows the notice's class.
inline constexpr int kAioTypeRow = 191;
/// The rows of every notice, in this order. NTXTDS is read nowhere: the window shows the English texts.
inline constexpr int kAioAttributeOrder[] = {116, kAioTypeRow, 102, 148, kAioAffectedCells, 158, 120};

/// The notice files of one list. Names are told apart by letter case, as the attributes write them.
class NoticeFileStore {
public:
    /// The file's bytes, or nothing when it cannot be read.
    using FileReader = std::function<std::optional<QByteArray>(const QString& name)>;

    void Clear();
    /// The positions of the files that the value names, each read the first time that it is named. A name that cannot
    /// be read is left out, and tried again when it is named again.
    std::vector<std::uint32_t> LoadAttributeFiles(int code, const QString& value, const FileReader& read);

    const aio_info::AttributeBlob& At(std::uint32_t index) const { return blobs_[index]; }
    std::size_t Size() const { return blobs_.size(); }

private:
    std::vector<aio_info::AttributeBlob> blobs_;
    std::map<QString, std::uint32_t> blobIndexByName_;
};

/// The class's name in the overlay's catalogue, else its code.
QString AioClassName(int code);
/// The attribute's name in the overlay's catalogue, else its code.
QString AioAttributeName(int code);
/// The value as text, by the kind of the attribute: listed values by name, lists as "a, b", reals to six figures,
/// dates with their known parts. "Undefined" for a value that is present but unknown.
QString FormatAttributeValue(const Feature& feature, kestrova::Attribute code);

/// The record of one notice; its files go into the store.
aio_info::Feature AddFeature(const AioFeature& notice, NoticeFileStore& store);

/// By name where both have one, code unit by code unit; otherwise by class. Mixed lists may compare inconsistently.
bool FeatureNameLess(const aio_info::Feature& a, const aio_info::Feature& b);

}  // namespace kestrova
