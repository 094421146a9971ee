/*
 * Prepares a program folder, runs the console in it as a child process, and plays the instruments
 * around it. The Set and Add methods fill two ini files, which Start() saves before Launch()
 * spawns the program, so they have to be called before Start(). SwitchOff(), WaitForExit() and
 * Killed() each see a run to its end, and a further run needs a new process object. A Talker feeds
 * a line from a timer for as long as the test waits.
 */
#include "system/running_console.h"

#include <QCoreApplication>
#include <QUdpSocket>
#include <csignal>

#include "core/text/sentence.h"

namespace kestrova {

using namespace std::chrono_literals;

// All of 127.0.0.0/8 is loopback. The process id keeps apart the test runs that share a machine. The last number has
// three digits, so that the address is never too short for a console to take it as a peer's.
QHostAddress NextLoopbackAddress() {
    static quint32 consoles = 0;
    const auto process = static_cast<quint32>(QCoreApplication::applicationPid());
    // The middle two bytes run from 1 to 0xFFFE, which keeps clear of 127.0.0.x and of the
    // broadcast address 127.255.255.255. Process 4660 gives 4661, or 0x1235, so its first console
    // is at 127.18.53.100. The last byte goes from 100 to 253 and then starts over.
    return QHostAddress(0x7F000000 | (process % 0xFFFE + 1) << 8 | (consoles++ % 154 + 100));
}

RunningConsole::RunningConsole() : RunningConsole(NextLoopbackAddress()) {}

RunningConsole::RunningConsole(const QHostAddress& address) : address_(address) {
    home_.AddShippedFiles();
    settings_.emplace(home_.Path("Kestrova.ini"));
    platform_.emplace(home_.Path("Platform.ini"));
    Set("Setup", "sorvik_net_own_ip", address_.toString());
    Set("Setup", "route_to_radar_local_ip", address_.toString());
    // What is meant for the whole ship's network stays on this computer.
    platform_->WriteString("Network", "Broadcast", "127.255.255.255");
}

RunningConsole::~RunningConsole() {
    // A console that was set up just to lend its address has nothing to switch off.
    if (!program_->IsStarted()) return;
    EXPECT_TRUE(SwitchOff()) << (program_->Output() + program_->Errors()).toStdString();
}

void RunningConsole::Set(const QString& section, const QString& key, const QVariant& value) {
    settings_->WriteString(section, key, value.toString());
}

Pty& RunningConsole::AddSerialPort(int number, int xmit) {
    // Tests keep the returned reference while they add more ports; a deque leaves it valid as it
    // grows at the end, where a vector could move its elements.
    Pty& far_end = far_ends_.emplace_back();
    AddDevice(number, far_end.Device(), xmit);
    return far_end;
}

void RunningConsole::AddMissingSerialPort(int number) {
    AddDevice(number, home_.Path("no-such-device"), 0);
}

void RunningConsole::AddDevice(int number, const QString& device, int xmit) {
    platform_->WriteString("Serial", QString("COM%1").arg(number), device);
    Set("NmeaPort", QString("port_active_%1").arg(number), 1);
    Set("NmeaPort", QString("port_xmit_%1").arg(number), xmit);
}

void RunningConsole::AddNetworkLine(int line, const QString& address, quint16 port) {
    Set("NmeaPort", QString("port_active_%1").arg(12 + line), 1);
    Set("NmeaPort", QString("tcp_adr_%1").arg(line), address);
    Set("NmeaPort", QString("tcp_port_%1").arg(line), int{port});
}

void RunningConsole::AddSensor(SensorSlot slot, int port, int sentence_id) {
    const int number = static_cast<int>(slot) + 1;
    Set("NmeaPort", QString("sensor_port_%1").arg(number), port);
    Set("NmeaPort", QString("sensor_id_%1").arg(number), sentence_id);
}

void RunningConsole::Start() {
    ASSERT_TRUE(settings_->Save() && platform_->Save());
    Launch();
}

void RunningConsole::Restart() {
    ASSERT_FALSE(program_->IsRunning());
    // Neither ini file is saved here, unlike in Start(), so the settings held in memory do not
    // overwrite what the last run left.
    program_ = std::make_unique<SpawnedProgram>();
    Launch();
}

void RunningConsole::Launch() {
    QStringList environment{"KESTROVA_HOME=" + home_.Path(), "QT_QPA_PLATFORM=offscreen"};
    if (!display_.isEmpty())
        environment = {"KESTROVA_HOME=" + home_.Path(), "QT_QPA_PLATFORM=xcb", "DISPLAY=" + display_};
    ASSERT_TRUE(program_->Start(ProgramPath("helmdeck"), {"/NOSPLASH"}, environment));
}

bool RunningConsole::SwitchOff() {
    program_->Terminate();
    return program_->WaitForEnd() && program_->ExitedNormally() && program_->ExitCode() == 0;
}

void RunningConsole::Killed() {
    // The negative number signals the whole process group, so the program's own children go too.
    // If a helper has already killed it, the signal is skipped and the program is just reaped.
    if (const auto pid = program_->Pid(); pid && program_->IsRunning()) ::kill(-*pid, SIGKILL);
    EXPECT_TRUE(program_->WaitForEnd());
    EXPECT_FALSE(program_->ExitedNormally()) << "it was to be killed";
    program_ = std::make_unique<SpawnedProgram>();
}

bool RunningConsole::WaitForExit() {
    return program_->WaitForEnd(std::chrono::seconds(60)) && program_->ExitedNormally() && program_->ExitCode() == 0;
}

Talker::Talker(std::function<void(const QByteArray&)> send) {
    // Say() itself sends nothing: the next tick passes all the sentences on in one block, and each
    // later tick repeats them.
    timer_.callOnTimeout([this, send = std::move(send)] {
        if (!bytes_.isEmpty()) send(bytes_);
    });
    timer_.start(200ms);
}

void Talker::Say(const QByteArrayList& sentences) {
    bytes_.clear();
    for (const QByteArray& sentence : sentences) bytes_ += AppendNmeaChecksum(sentence);
}

quint16 FreeUdpPort() {
    QUdpSocket socket;
    // Binding without a port lets the system choose one, and the socket lets go of it on return so
    // that the console can bind it.
    EXPECT_TRUE(socket.bind(QHostAddress::LocalHost));
    return socket.localPort();
}

}  // namespace kestrova
