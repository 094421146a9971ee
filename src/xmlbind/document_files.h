/// The files that the data centre's component and the routing service read: UTF-16 little-endian text with a
/// byte-order mark, held as 8-bit text (UTF-8) while it is parsed and printed.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace kestrova {

/// Saves the UTF-8 text as UTF-16 little-endian behind a byte-order mark. Use FileAccess::kOwnerOnly for a file that
/// holds passwords, such as the component's configuration.
[[nodiscard]] bool SaveUtf16File(const QString& path, std::string_view text, FileAccess access);
/// The file as UTF-8: UTF-16 little-endian when it starts with that byte-order mark, else its bytes as they stand.
/// Nothing when it cannot be read.
std::optional<std::string> ReadDocumentFile(const QString& path);

/// Text as UTF-16 little-endian behind a byte-order mark, and back.
QByteArray ToUtf16File(std::string_view text);
std::string FromDocumentFile(const QByteArray& content);

/// A line end (CR LF) after each tag that other markup follows, as those programs write their files. No line end goes
/// into element text, nor between a start tag and its own end tag, so that the text reads back as it was.
std::string BreakLinesAfterMarkup(std::string_view text);

}  // namespace kestrova
