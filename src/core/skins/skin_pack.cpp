/*
 * Reads named members from a pack file, builds packs in the same layout, and cuts an outline from
 * a picture. A pack is a signature, a member count, a directory of 8-byte offsets, and one record
 * per member: data size, name length, scrambled name, data. Numbers are little-endian whatever the
 * machine. Reader and builder must change together, as each spells this layout out for itself.
 */
#include "core/skins/skin_pack.h"

#include <QBuffer>
#include <QFile>
#include <QtEndian>
#include <algorithm>

namespace kestrova {
namespace {

constexpr char kScramble = 0x5A;
constexpr int kTolerance = 10;

template <typename T>
bool ReadValue(QFile& file, T& value) {
    char bytes[sizeof(T)];
    if (file.read(bytes, sizeof bytes) != static_cast<qint64>(sizeof bytes)) return false;
    value = qFromLittleEndian<T>(bytes);
    return true;
}

template <typename T>
void AppendValue(QByteArray& bytes, T value) {
    char raw[sizeof(T)];
    qToLittleEndian(value, raw);
    bytes.append(raw, sizeof raw);
}

// Each channel may differ by up to 10 either way: against white, 245 counts as transparent and 244
// does not.
bool IsTransparent(QRgb pixel, QColor transparent) {
    const auto near = [](int channel, int value) {
        return channel >= std::max(value - kTolerance, 0) && channel <= std::min(value + kTolerance, 255);
    };
    return near(qRed(pixel), transparent.red()) && near(qGreen(pixel), transparent.green()) &&
           near(qBlue(pixel), transparent.blue());
}

}  // namespace

// XOR with one constant undoes itself, so the same call scrambles and restores.
QByteArray ScramblePackName(QByteArray name) {
    for (char& character : name) character ^= kScramble;
    return name;
}

PackResult ReadPackMember(const QString& pack, const QString& member, QByteArray& data) {
    QFile file(pack);
    if (pack.isEmpty() || !file.open(QIODevice::ReadOnly)) return PackResult::kCannotOpen;
    std::uint32_t signature = 0;
    if (!ReadValue(file, signature) || signature != kSkinPackSignature) return PackResult::kBadSignature;
    std::uint32_t count = 0;
    if (!ReadValue(file, count)) return PackResult::kNoMember;
    // No directory can hold more entries than the file has room for.
    count = static_cast<std::uint32_t>(std::min<qint64>(count, file.size() / 8));
    std::vector<std::uint64_t> offsets(count);
    for (std::uint64_t& offset : offsets) {
        if (!ReadValue(file, offset)) return PackResult::kNoMember;
    }
    const QByteArray wanted = member.toUtf8();
    for (const std::uint64_t offset : offsets) {
        std::uint32_t size = 0;
        std::uint32_t name_length = 0;
        // A record that cannot be reached or read ends the search, so entries after it are not
        // tried.
        if (offset > static_cast<std::uint64_t>(file.size()) || !file.seek(static_cast<qint64>(offset)) ||
            !ReadValue(file, size) || !ReadValue(file, name_length))
            break;
        // Checked before the read, so that a damaged length cannot ask for more bytes than remain.
        if (name_length > file.size() - file.pos()) break;
        const QByteArray name = file.read(name_length);
        if (name.size() != static_cast<qsizetype>(name_length)) break;
        if (ScramblePackName(name) != wanted) continue;
        if (size > file.size() - file.pos()) break;  // Cut short: counted as missing.
        data = file.read(size);
        return data.size() == static_cast<qsizetype>(size) ? PackResult::kOk : PackResult::kNoMember;
    }
    return PackResult::kNoMember;
}

PackResult LoadBitmapFromPack(QImage* bitmap, const QString& pack, const QString& member) {
    if (!bitmap) return PackResult::kNoTarget;
    if (pack.isEmpty()) return PackResult::kCannotOpen;
    if (member.isEmpty()) return PackResult::kNoMember;
    QByteArray data;
    if (const PackResult result = ReadPackMember(pack, member, data); result != PackResult::kOk) return result;
    QImage loaded;
    if (!loaded.loadFromData(data, "BMP")) return PackResult::kNoMember;
    *bitmap = std::move(loaded);
    return PackResult::kOk;
}

QByteArray BuildSkinPack(const std::vector<std::pair<QString, QByteArray>>& members) {
    QByteArray pack;
    AppendValue(pack, kSkinPackSignature);
    AppendValue(pack, static_cast<std::uint32_t>(members.size()));
    // Offsets count from the start of the pack. With two members the first record begins at 8 + 16
    // = 24; if it has a 5-byte name and 100 bytes of data, the second begins at 24 + 8 + 105 =
    // 137.
    std::uint64_t offset = 8 + 8 * members.size();
    QByteArray records;
    for (const auto& [name, data] : members) {
        AppendValue(pack, offset);
        const QByteArray stored = ScramblePackName(name.toUtf8());
        AppendValue(records, static_cast<std::uint32_t>(data.size()));
        AppendValue(records, static_cast<std::uint32_t>(stored.size()));
        records += stored + data;
        offset += 8 + static_cast<std::uint64_t>(stored.size() + data.size());
    }
    return pack + records;
}

QRegion ShapeFromSkin(const QImage& skin, QColor transparent) {
    if (skin.isNull()) return {};
    // Gives four bytes per pixel, as the cast of each row to QRgb needs.
    const QImage pixels = skin.convertToFormat(QImage::Format_RGB32);
    QRegion shape;
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        int start = -1;
        // Runs one step past the last pixel, where opaque is false, so that a run reaching the
        // right edge is closed too. With pixels 2 to 4 opaque in a width of 5, x = 5 adds a
        // rectangle 3 wide at 2.
        for (int x = 0; x <= pixels.width(); ++x) {
            const bool opaque = x < pixels.width() && !IsTransparent(row[x], transparent);
            if (opaque && start < 0) start = x;
            if (!opaque && start >= 0) {
                shape += QRect(start, y, x - start, 1);
                start = -1;
            }
        }
    }
    return shape;
}

}  // namespace kestrova
