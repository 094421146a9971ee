/// The setup program's main window: it loads the settings, runs the link tests, and saves and backs up at the end.
#pragma once

#include <QTimer>
#include <QWidget>

#include "apps/setup/files/settings_backup.h"
#include "apps/setup/windows/setup_context.h"
#include "widgets/windows/message_boxes.h"

class QTabWidget;

namespace kestrova {

class NmeaPage;

class SetupWindow : public QWidget {
    Q_OBJECT

public:
    explicit SetupWindow(const ProgramFolder& folder);
    ~SetupWindow() override;

    /// Saves, backs up and lets go of the ports. Finished follows, once any failure has been read.
    void FormClose();

Q_SIGNALS:
    void Finished();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void AddPages();
    void FormShow();
    void Timer1Timer();
    void PageControl1Change();
    void TabSheet1Show();
    void WriteBackup();
    void ReleasePorts();
    void btnReadDefaultsClick();
    void Restore(const QString& archive);

    PlainHost host_{this};
    MessageBoxes boxes_{host_};
    SetupContext context_;
    SettingsBackup backup_{context_.folder, context_.platform};
    QTimer timer_;
    QTabWidget* pages_;
    NmeaPage* nmea_page_ = nullptr;
    QWidget* chart_page_ = nullptr;
    bool ports_released_ = false;
};

}  // namespace kestrova
