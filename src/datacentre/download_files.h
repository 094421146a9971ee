/// The file helpers of the weather download: the UTF-16 document files and the clean-up of product lists.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <string>

#include "platform/files.h"

namespace kestrova {

/// A whole document file as 8-bit text (UTF-8): UTF-16 behind a byte-order mark of either order, else the bytes as
/// they stand. Nothing for a missing, empty or unreadable file.
std::optional<std::string> LoadUnicodeTextFile(const QString& path);
/// Writes the text as UTF-16 little-endian behind a byte-order mark, beside the file, synced and renamed: on any
/// failure the old file stays as it was and the result is false. Files that hold passwords are written owner-only.
[[nodiscard]] bool SaveUnicodeTextFile(const QString& path, const std::string& text,
                                       FileAccess access = FileAccess::kShared);
/// The bytes of a document file as LoadUnicodeTextFile reads them; nothing for none.
std::optional<std::string> DecodeUnicodeText(const QByteArray& content);
/// UTF-16 little-endian behind a byte-order mark, as SaveUnicodeTextFile writes it.
QByteArray EncodeUnicodeText(const std::string& text);
/// Deletes the "*.products.xml" and "*.subscription.xml" files of the folder (not of its subfolders).
void DeleteSubscriptionXmlFiles(const QString& folder);

}  // namespace kestrova
