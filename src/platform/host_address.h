/// Addresses as people write them in settings: dotted decimal, whatever the padding of each part.
#pragma once

#include <QHostAddress>
#include <QString>

namespace kestrova {

/// "192.168.001.002" is 192.168.1.2 and "10.0.0.010" is 10.0.0.10: a leading zero never makes a part octal, as it
/// would for the C library and for Qt. Other forms (IPv6) are read as Qt reads them; anything else is a null address.
QHostAddress ReadHostAddress(const QString& text);

/// The address in its plain form, "10.0.0.10"; empty for what is no address.
QString PlainHostAddress(const QString& text);
/// An IPv4 address, also one mapped into IPv6, in dotted decimal; any other as Qt writes it.
QString PlainHostAddress(const QHostAddress& address);

}  // namespace kestrova
