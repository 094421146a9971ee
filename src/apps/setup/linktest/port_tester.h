/// Holds the twelve serial ports open and listens on them, so that an engineer sees what is connected where.
#pragma once

#include <QObject>

#include "core/hardware/library_function.h"
#include "core/settings/settings.h"
#include "platform/platform_config.h"
#include "platform/serial_port.h"

namespace kestrova {

class TestParser;

enum class LinkLamp { kClosed, kOpen, kData, kFault };

/// Ports count from 1.
class PortTester : public QObject {
    Q_OBJECT

public:
    PortTester(const ProgramFolder& folder, PlatformConfig platform, const Settings& settings, TestParser& parser);

    /// All but the control unit's, which belongs to the keyboard library.
    void OpenAll();
    void CloseAll();
    /// Opens it anew, at the speed that the settings now give.
    bool OpenTestPort(int port);
    /// A port that opened at the start and has been released to a display tool since is opened again.
    void TakeBackReleasedPort(int port);
    void CloseTestPort(int port) { ports_[port - 1].Close(); }
    bool IsOpen(int port) const;
    LinkLamp LampOf(int port) const;
    QString DeviceOf(int port) const { return platform_.SerialDevice(port); }

    /// Every 100 ms.
    void Tick();

    bool ControlUnitAnswers() const;
    /// Tells the keyboard library which port is the control unit's.
    void HandOverControlUnitPort();

Q_SIGNALS:
    /// On the selected port: "Error: FrameOverrun".
    void LineErrors(const QString& text);

private:
    bool PollTestPort(int port);
    void SendMonitorQuery();

    const PlatformConfig platform_;
    const Settings& settings_;
    TestParser& parser_;
    std::array<SerialPort, kSerialPortCount> ports_;
    std::array<bool, kSerialPortCount> had_data_{};
    std::array<bool, kSerialPortCount> available_{};  ///< Opened when all were.
    int ticks_ = 0;

    OptionalLibrary keyboard_;
    const LibraryFunction<int()> keyboard_status_{keyboard_, "_KEYPANELGetStat"};
    const LibraryFunction<void(int port)> put_keyboard_port_{keyboard_, "_KEYPANELPutSPort"};
};

}  // namespace kestrova
