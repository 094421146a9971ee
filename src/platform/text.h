/// Text in files and on the wire (Windows-1252), and numbers to and from text whatever the locale.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include <fmt/printf.h>

namespace kestrova {

/// Every byte decodes, and encodes back to itself.
QString FromCp1252(std::string_view bytes);
QString FromCp1252(const QByteArray& bytes);
inline QString FromCp1252(const char* bytes) {
    return FromCp1252(std::string_view(bytes));
}
/// A character that the code page lacks becomes '?'.
QByteArray ToCp1252(QStringView text);

inline std::string_view AsView(const QByteArray& bytes) {
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}
inline QByteArray ToBytes(std::string_view bytes) {
    return {bytes.data(), static_cast<qsizetype>(bytes.size())};
}

/// Splits at LF or CR LF; a final line end adds no empty line.
QStringList SplitLines(const QString& text);

/// The number at the start of the text, after any blanks; 0 when there is none. Saturates.
std::int32_t LeadingInt(std::string_view text);
std::int32_t LeadingInt(QStringView text);
/// As LeadingInt. Always finite.
double LeadingReal(std::string_view text);
double LeadingReal(QStringView text);

/// The number that the whole text is, blanks around it aside.
std::optional<std::int32_t> ParseInt(QStringView text);
/// As ParseInt; a decimal comma is as good as a point. Always finite.
std::optional<double> ParseReal(QStringView text);

namespace detail {

template <bool kUtf8, typename T>
decltype(auto) Printable(const T& value) {
    if constexpr (std::is_same_v<T, QString>) {
        return kUtf8 ? value.toStdString() : ToCp1252(value).toStdString();
    } else if constexpr (std::is_same_v<T, QByteArray>) {
        return AsView(value);
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<int>(value);
    } else {
        return (value);
    }
}

/// A format that does not fit its arguments gives the format itself: no text is worth an exception.
std::string SafePrintf(std::string_view format, fmt::printf_args arguments);

template <typename... Arguments>
std::string Printf(std::string_view format, const Arguments&... arguments) {
    return SafePrintf(format, fmt::make_printf_args(arguments...));
}

}  // namespace detail

/// printf for the screen. The format is UTF-8, as our sources are; %s takes a QString too. Types must match: %d takes
/// no real, %f no integer.
template <typename... Arguments>
QString Format(std::string_view format, const Arguments&... arguments) {
    return QString::fromStdString(detail::Printf(format, detail::Printable<true>(arguments)...));
}

/// printf for files and the wire. The format is copied byte by byte; a QString is encoded as Windows-1252.
template <typename... Arguments>
QByteArray FormatBytes(std::string_view format, const Arguments&... arguments) {
    return ToBytes(detail::Printf(format, detail::Printable<false>(arguments)...));
}

}  // namespace kestrova
