/*
 * Gives the console a lasting number and picks the network address it goes by.
 */
#include "core/startup/console_identity.h"

#include <QNetworkInterface>
#include <QRandomGenerator>

#include "platform/ini_file.h"
#include "platform/program_folder.h"

namespace kestrova {
namespace {

// Times 10000 it starts the console's route ids, which are 32-bit numbers above those of all other objects.
constexpr int kLowestInstallation = 50000;
// The last number whose whole block of 10000 ids fits a signed 32-bit integer: 214747 * 10000 +
// 9999 = 2147479999.
constexpr int kHighestInstallation = 214747;
constexpr char kConsoleNetwork[] = "172.31.3";

}  // namespace

int InstallationNumber(const ProgramFolder& folder) {
    IniFile ini(folder.Path("Installation.ini"));
    const int kept = ini.ReadInteger("Installation", "number", 0);
    // A small kept number is raised, so 123 gives 50123; zero, a negative number or one above the
    // highest leads to a new draw.
    if (kept > 0 && kept <= kHighestInstallation) return kept < kLowestInstallation ? kept + kLowestInstallation : kept;

    // bounded() leaves out its upper end, hence the + 1.
    const int drawn = QRandomGenerator::system()->bounded(kLowestInstallation, kHighestInstallation + 1);
    ini.WriteInteger("Installation", "number", drawn);
    if (!ini.Save()) qWarning("The installation number could not be kept; the next start draws another.");
    return drawn;
}

QStringList LocalAddresses() {
    QStringList addresses;
    for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback())
            addresses << address.toString();
    }
    return addresses;
}

QString ChooseOwnAddress(const QStringList& addresses) {
    // An empty list gives index -1, for which value() returns an empty string.
    return addresses.filter(kConsoleNetwork).value(0, addresses.value(addresses.size() - 1));
}

}  // namespace kestrova
