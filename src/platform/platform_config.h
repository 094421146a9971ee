/// Platform.ini: what is particular to this machine.
#pragma once

#include <QString>
#include <map>

namespace kestrova {

class ProgramFolder;

/// [Host]: what the programs may do to the computer. Each key is 1 or 0; by default nothing is allowed.
struct HostPermissions {
    bool power_off = false;      ///< PowerOff
    bool set_clock = false;      ///< SetClock
    bool set_time_zone = false;  ///< SetTimeZone
    bool system_mixer = false;   ///< SystemMixer
    bool lock_desktop = false;   ///< LockDesktop
};

/// [Network]: the transfer between consoles.
struct NetworkConfig {
    quint16 ftp_port = 21;  ///< FtpPort
    QString ftp_user;       ///< FtpUser; never logged or shown.
    QString ftp_password;   ///< FtpPassword; never logged or shown.
};

struct PlatformConfig {
    static PlatformConfig Load(const ProgramFolder& folder);

    /// The device of COM`number`, counted from 1; /dev/ttyS0 and so on where none is named.
    QString SerialDevice(int number) const;

    std::map<int, QString> serial_devices;  ///< [Serial] COM1=/dev/ttyUSB0
    std::map<char, QString> drives;         ///< [Drives] D=/media/usb, by capital letter
    HostPermissions host;
    /// [Network] Broadcast: where the programs send what is meant for every computer on the ship's network.
    QString broadcast_address = "255.255.255.255";
    NetworkConfig network;
};

/// Platform.ini may hold a login: only its owner may read it.
void ProtectPlatformFile(const ProgramFolder& folder);

}  // namespace kestrova
