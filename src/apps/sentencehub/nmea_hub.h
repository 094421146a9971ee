/// The network server's work, without its window: polls the serial ports, puts their lines together and hands those
/// that pass to the output groups.
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <array>
#include <memory>

#include "apps/sentencehub/hub_config.h"
#include "apps/sentencehub/line_assembly.h"
#include "apps/sentencehub/output_group.h"
#include "platform/platform_config.h"
#include "platform/serial_port.h"

namespace kestrova {

/// What a port's lamp shows.
enum class Lamp { kClosed, kOpen, kLine };

/// How a line is shown on the activity labels.
enum class LineTone { kPassed, kHeld, kError };

class NmeaHub : public QObject, private LineSink {
    Q_OBJECT

public:
    /// Restarts closed servers and sockets after this many ticks: about once a minute.
    static constexpr int kRestartTicks = 600;

    NmeaHub(HubConfig& config, const PlatformConfig& platform, const QHostAddress& own_address,
            QObject* parent = nullptr);
    ~NmeaHub() override;

    /// Once every 100 ms.
    void Timer1Timer();
    /// All ports closed; the next tick opens them again and starts the outputs.
    void RequestRestart();
    void CloseSerialPorts();
    void StartOutputs();

    void SetSelectedPort(int port) { selected_port_ = port; }
    int SelectedPort() const { return selected_port_; }
    bool IsOpen(int port) const { return open_[port]; }
    const OutputGroup& Group(int group) const { return *groups_[group - 1]; }

Q_SIGNALS:
    void LampChanged(int port, Lamp lamp);
    /// A line of the selected port, or its error in place of the line.
    void ActivityLine(const QByteArray& line, LineTone tone);
    void ClientCountChanged(int group, int count);
    /// The ports have been opened again and the outputs started.
    void Restarted();

private:
    bool OpenSerialPort(int port);
    bool PollSerialPort(int port);
    void SendToGroup(const QByteArray& line, int port) override;
    void ShowLine(int port, const QByteArray& line, bool passed) override;
    void ShowError(int port, const QString& error) override;

    HubConfig& config_;
    PlatformConfig platform_;
    QHostAddress own_address_;
    std::array<SerialPort, kHubPorts> ports_;
    std::array<bool, kHubPorts> open_{};
    std::array<bool, kHubPorts> active_{};
    std::array<std::unique_ptr<PortAssembler>, kHubPorts> assemblers_;
    std::array<std::unique_ptr<OutputGroup>, kOutputGroups> groups_;
    std::array<int, kOutputGroups> shown_counts_{};
    QByteArray display_line_;
    int selected_port_ = 0;
    bool started_ = false;
    int restart_counter_ = 0;
};

}  // namespace kestrova
