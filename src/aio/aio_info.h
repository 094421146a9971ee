/// The records of the notices window: a listed notice, its attribute rows and the notice files that they name.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

#include "chartengine/cell/object_id.h"

namespace kestrova::aio_info {

struct BaseItem {
    int code = 0;  ///< Of the class, or of the attribute.
    QString name;
};

/// One attribute row.
struct Attribute : BaseItem {
    QString text;                      ///< The value, as shown.
    std::vector<std::uint32_t> files;  ///< In the store: the files that the value names.
};

/// One listed notice.
struct Feature : BaseItem {
    std::optional<ChartObjectId> oid;   ///< Its chart object's identity.
    std::vector<Attribute> attributes;  ///< In display order.
    std::vector<std::uint32_t> pictureFiles;
    std::vector<std::uint32_t> textFiles;
    std::vector<std::uint32_t> nationalTextFiles;
    int nameIndex = -1;  ///< Of the OBJNAM row; -1 without one.

    /// Its OBJNAM row's text, or nothing.
    const QString* NameText() const;
};

enum class BlobKind { kEmpty = 0, kPicture = 1, kText = 2, kNationalText = 3 };

/// One notice file.
struct AttributeBlob {
    BlobKind kind = BlobKind::kEmpty;
    QByteArray data;
    QString name;  ///< As the attribute wrote it.
};

}  // namespace kestrova::aio_info
