/// The Log page: what the console has kept of the voyage. The logs of a chosen date, its replay and screenshots.
#pragma once

#include <QDate>
#include <functional>

#include "mainwindow/pages/settings_page.h"
#include "platform/program_folder.h"

class QDateEdit;

namespace kestrova {

enum class LogReport { k20Minutes, kNoon, kDetails, kEnc12Hours, kDeadReckoning };

class LogPage : public SettingsPage {
    Q_OBJECT

public:
    /// `replay` is the replay window, which is open exactly while the replay is on.
    LogPage(Settings& settings, const ProgramFolder& folder, FloatingPanel& screenshots, FloatingPanel& replay,
            QDate today);

    /// Whether the replay may be switched now.
    std::function<bool()> replay_allowed;

    QDate LogDate() const;
    /// The hour that the detailed log shows.
    int LogHour() const;
    /// A new language: the hours keep their figures, and the detailed log starts again at midnight.
    void Translate();

Q_SIGNALS:
    void ReportWanted(LogReport report);

private:
    void dtLogDateChange();

    ProgramFolder folder_;
    QDateEdit* date_;
};

/// "DR240303.txt", in the Log folder.
QString DeadReckoningLogName(QDate date);

}  // namespace kestrova
