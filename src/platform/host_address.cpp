#include "platform/host_address.h"

#include <QStringList>

namespace kestrova {
namespace {

constexpr int kIpv4Parts = 4;
constexpr int kLongestPart = 3;
constexpr uint kLargestPart = 255;

std::optional<quint32> ReadDottedDecimal(const QString& text) {
    const QStringList parts = text.split('.');
    if (parts.size() != kIpv4Parts) return std::nullopt;
    quint32 address = 0;
    for (const QString& part : parts) {
        if (part.isEmpty() || part.size() > kLongestPart) return std::nullopt;
        if (!std::ranges::all_of(part, [](QChar c) { return c >= '0' && c <= '9'; })) return std::nullopt;
        const uint value = part.toUInt();
        if (value > kLargestPart) return std::nullopt;
        address = address << 8 | value;
    }
    return address;
}

}  // namespace

QHostAddress ReadHostAddress(const QString& text) {
    const QString trimmed = text.trimmed();
    if (const std::optional<quint32> address = ReadDottedDecimal(trimmed)) return QHostAddress(*address);
    // Only IPv6 is left to Qt: its IPv4 forms read "010" as octal and "10.1" as 10.0.0.1.
    if (!trimmed.contains(':')) return {};
    QHostAddress address;
    return address.setAddress(trimmed) ? address : QHostAddress();
}

QString PlainHostAddress(const QString& text) {
    const QHostAddress address = ReadHostAddress(text);
    return address.isNull() ? QString() : PlainHostAddress(address);
}

QString PlainHostAddress(const QHostAddress& address) {
    bool is_ipv4 = false;
    const quint32 ipv4 = address.toIPv4Address(&is_ipv4);
    return is_ipv4 ? QHostAddress(ipv4).toString() : address.toString();
}

}  // namespace kestrova
