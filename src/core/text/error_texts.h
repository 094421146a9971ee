/// Readable texts for socket and system errors.
#pragma once

#include <QAbstractSocket>
#include <QString>

namespace kestrova {

/// The number by which the operator and the service manuals know a socket error.
int SocketErrorNumber(QAbstractSocket::SocketError error);
/// "#10061 Connection refused."
QString WinsockErrorText(int number);

/// The system's text for an errno value.
QString SystemErrorText(int error_number);

}  // namespace kestrova
