/// "Nmea Data": the sensor table, the editor of its selected row, and the live test of that row's link.
#pragma once

#include "apps/setup/windows/setup_page.h"

class QLineEdit;

namespace kestrova {

class DataTable;
class ReceivedPanel;
class TNmeaLog;

class NmeaPage : public SetupProgramPage {
public:
    explicit NmeaPage(SetupContext& context);

    /// After the settings were loaded: the first row, and its editor.
    void Reset();
    /// After each tick of the testers.
    void ShowActivity();

protected:
    void changeEvent(QEvent* event) override;

private:
    QWidget* MakeRowEditor();
    QWidget* MakeSpeedEntry();
    QWidget* MakeNetworkEntry();

    SensorSlot Slot() const { return SensorRowTable()[row_].slot; }
    int Port() const { return settings_.PortOf(Slot()); }
    void rbTCPClick();
    void rbUDPClick();
    void btnTestIpClick();
    QString Address() const;
    int NetworkPort() const;

    void SelectSensorRow(int row);
    void cbSentenceSelect(int index);
    void cbPortSelect(int port);
    /// The speed that the row's device allows, and the port opened anew at it.
    void cbBaudSelect(int choice);
    /// The speed entry for a serial port, the address entry for a network line.
    void ShowInputRowDetails();
    void StoreIpInput(const QString& address, int network_port);
    /// Points the test at the row's port.
    void FollowPort();
    void ReopenPort();
    void FillGrid();
    /// The rows' signal colours: red for a port shared with a device that needs it alone, green for data seen.
    void sgInputDrawCell();
    /// The table is cream, as the received-data sheet of a serial line.
    void PaintGrid();

    int row_ = 0;
    bool wants_tcp_ = false;  ///< "TCP" was chosen, but no server's address is typed yet.
    DataTable* grid_;
    QTabWidget* tabs_;
    ReceivedPanel* received_;
    QWidget* speed_entry_ = nullptr;
    QWidget* network_entry_ = nullptr;
    QLineEdit* tcp_ip_ = nullptr;
    QLineEdit* ip_port_ = nullptr;
    TNmeaLog* log_;
};

}  // namespace kestrova
