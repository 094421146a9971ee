/// The real main program in a program folder of its own, seen only from outside: by its ports, sockets and files.
#pragma once

#include <QHostAddress>
#include <QTimer>
#include <deque>
#include <memory>

#include "core/settings/choices.h"
#include "platform/ini_file.h"
#include "support/pty.h"
#include "support/spawned_program.h"
#include "support/test_support.h"

namespace kestrova {

/// Set it up, Start() it, and wait for what it sends. It is switched off at the end, and must go without a fault.
class RunningConsole {
public:
    /// With the shipped files, and a loopback address that no other console has.
    RunningConsole();
    /// On that loopback address.
    explicit RunningConsole(const QHostAddress& address);
    ~RunningConsole();

    /// A key of Kestrova.ini.
    void Set(const QString& section, const QString& key, const QVariant& value);
    /// Switches on COM`number`, sending the `port_xmit` bits, and gives the far end of its line.
    Pty& AddSerialPort(int number, int xmit = 0);
    /// Switches on a COM port whose device does not exist.
    void AddMissingSerialPort(int number);
    /// Network line 1 to 4, which is port 13 to 16: the console connects to a server, or with "0.0.0.0" listens.
    void AddNetworkLine(int line, const QString& address, quint16 port);
    void AddSensor(SensorSlot slot, int port, int sentence_id);

    void Start();
    /// On that X display, in place of none.
    void ShowOn(const QString& display) { display_ = display; }
    /// Again, on the files that the last run left.
    void Restart();
    /// True when the program ended of itself, in good order.
    bool WaitForExit();
    /// As a service manager would. True when the program ended in good order.
    bool SwitchOff();
    /// Its process group, which a helper may kill at a moment of its choosing.
    pid_t ProcessGroup() const { return program_->Pid().value_or(0); }
    /// Reaps it once it was killed (or kills it first, as a power cut would); Restart() starts it again.
    void Killed();

    const QHostAddress& Address() const { return address_; }
    /// What it has written to its standard error so far.
    QByteArray Errors() const { return program_->Errors(); }
    const TempFolder& Home() const { return home_; }
    /// Its Platform.ini, saved at the start.
    IniFile& Platform() { return *platform_; }

private:
    void AddDevice(int number, const QString& device, int xmit);
    void Launch();

    TempFolder home_;
    QHostAddress address_;
    std::optional<IniFile> settings_;
    std::optional<IniFile> platform_;
    std::deque<Pty> far_ends_;
    /// Made anew for each run.
    std::unique_ptr<SpawnedProgram> program_ = std::make_unique<SpawnedProgram>();
    QString display_;
};

/// An instrument that repeats its sentences, five times a second, while the test waits.
class Talker {
public:
    explicit Talker(std::function<void(const QByteArray&)> send);
    explicit Talker(Pty& line) : Talker([&line](const QByteArray& bytes) { line.Send(bytes); }) {}

    /// Adds the checksums. An empty list is silence.
    void Say(const QByteArrayList& sentences);

private:
    QByteArray bytes_;
    QTimer timer_;
};

/// A loopback address that no other console of this run has, nor any of another run on this machine: the consoles
/// listen on fixed ports of their own address.
QHostAddress NextLoopbackAddress();

/// A UDP port that is free now.
quint16 FreeUdpPort();

}  // namespace kestrova
