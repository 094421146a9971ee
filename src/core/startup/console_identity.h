/// What tells this console from the others on the ship.
#pragma once

#include <QStringList>

namespace kestrova {

class ProgramFolder;

/// From 50000 to 214747. It is drawn at the first call and kept in "Installation.ini".
int InstallationNumber(const ProgramFolder& folder);

/// The computer's IPv4 addresses, without loopback.
QStringList LocalAddresses();
/// The first address on the consoles' own network, or else the last one.
QString ChooseOwnAddress(const QStringList& addresses);

}  // namespace kestrova
