/// The rules by which inputs and outputs are given their ports, sentences and speeds.
#pragma once

#include <QStringList>

#include "apps/setup/model/sensor_rows.h"

namespace kestrova {

class Prompts;
class SetupSettings;

/// Ports count from 1, and 0 is none. A choice that is refused is explained in a box.
class SensorTable {
public:
    SensorTable(SetupSettings& model, Prompts& prompts);

    const Settings& Values() const { return settings_; }
    /// Label, sentence, port, speed or address, network port, info.
    QStringList RowTexts(const SensorRow& row) const;
    /// The row shares its port with a device that needs one to itself.
    bool HasConflict(const SensorRow& row) const;

    void SetSentence(SensorSlot slot, SentenceId id);
    void SetInfoText(SensorSlot slot, const QString& text);
    /// False when it is refused.
    bool SetPort(SensorSlot slot, int port);
    void SetBaud(SensorSlot slot, int choice);
    /// A line that would repeat another gets the network port 0.
    void StoreIpInput(SensorSlot slot, const QString& address, int network_port);

    /// The serial port has another use than sending route sentences.
    bool IsReserved(int port) const;
    /// Takes the outputs from the reserved ports, and gives the ports without an input the standard speed.
    void RefreshOutputLists();
    void SetOutput(int port, int xmit_bit, bool on);
    void cbVdrPortChange(int port);
    void cbBnwasPortChange(int port);
    void cbBnwasModeChange(FitnessAlarmMode mode);
    void SetGgaOutputPort(int port);

private:
    const char* ObjectionTo(SensorSlot slot, int port) const;
    int RowsOn(int port) const;
    /// `port`, or 0 after a box with that title when it is reserved.
    int FreeOutputPort(int port, int present, const QString& title);

    SetupSettings& model_;
    const Settings& settings_;
    Prompts& prompts_;
};

}  // namespace kestrova
