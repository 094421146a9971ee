/*
 * Packs a cell's key, the producer's identifier and a part number into 16 bytes and takes them out
 * again. The key is the CRC-32 of the cell's name in UTF-8. The text form borrows QUuid, which
 * shows the bytes in their stored order.
 */
#include "chartengine/cell/object_id.h"

#include <QUuid>
#include <QtEndian>
#include <cstring>

#include <zlib.h>

namespace kestrova {
namespace {

constexpr int kProducerIdOffset = 4;
constexpr int kPartOffset = 12;

}  // namespace

QString ChartObjectId::ToText() const {
    return QUuid::fromRfc4122(QByteArrayView(bytes.data(), std::ssize(bytes))).toString().toUpper();
}

std::optional<ChartObjectId> ChartObjectId::FromText(const QString& text) {
    const QUuid uuid = QUuid::fromString(text);
    // QUuid gives its null value for text that it cannot read, so null is accepted only from the
    // exact text of the null id.
    if (uuid.isNull() && text != ChartObjectId{}.ToText()) return std::nullopt;
    ChartObjectId id;
    std::memcpy(id.bytes.data(), uuid.toRfc4122().constData(), id.bytes.size());
    return id;
}

// Big-endian fields in this order make ids sort by cell, then producer, then part. Key 0x01020304,
// producer 5 and part 2 read {01020304-0000-0000-0000-000500000002}.
ChartObjectId ChartObjectId::Make(std::uint32_t cell_key, std::uint64_t producer_id, std::uint32_t part) {
    ChartObjectId id;
    qToBigEndian(cell_key, id.bytes.data());
    qToBigEndian<quint64>(producer_id, id.bytes.data() + kProducerIdOffset);
    qToBigEndian(part, id.bytes.data() + kPartOffset);
    return id;
}

std::uint32_t ChartObjectId::CellKeyOf(const QString& cell_name) {
    const QByteArray name = cell_name.toUtf8();
    return static_cast<std::uint32_t>(crc32_z(0, reinterpret_cast<const Bytef*>(name.constData()), name.size()));
}

std::uint32_t ChartObjectId::CellKey() const {
    return qFromBigEndian<std::uint32_t>(bytes.data());
}

std::uint64_t ChartObjectId::ProducerId() const {
    return qFromBigEndian<quint64>(bytes.data() + kProducerIdOffset);
}

std::uint32_t ChartObjectId::Part() const {
    return qFromBigEndian<std::uint32_t>(bytes.data() + kPartOffset);
}

}  // namespace kestrova
