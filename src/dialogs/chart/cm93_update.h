/// Chart update orders: a folder of S-57 update files installed into a loaded database, with the operator asked what
/// to do about each refused update; the views show the result at once.
#pragma once

#include "chartloader/update_installer.h"
#include "widgets/windows/floating_window.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kestrova {

class MapManager;

/// The question about a refused update: Continue (Enter), Skip (Escape) or Stop.
class TUpdateMsgDlg : public FloatingWindow {
    Q_OBJECT

public:
    explicit TUpdateMsgDlg(PanelHost& host);

    /// Shows the text modally; the answer comes by Answered.
    void Ask(const QString& text);

Q_SIGNALS:
    void Answered(kestrova::UpdateAnswer answer);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Give(UpdateAnswer answer);

    QLabel* info_;
};

class TCm93Update : public FloatingWindow {
    Q_OBJECT

public:
    TCm93Update(PanelHost& host, MapManager& manager);

    /// The database that the updates go into.
    void UpdatesPanelAX1DatabaseChanged(const QString& name);
    void StartUpdate();
    TUpdateMsgDlg& Question() { return question_; }

Q_SIGNALS:
    /// The update is installed and the views reloaded.
    void UpdateApplied(const QString& database);

private:
    void FillDatabases();
    void Finished(const InstallReport& report, const QString& database);

    MapManager& manager_;
    UpdateInstaller installer_;
    TUpdateMsgDlg question_;
    QString last_database_;
    QComboBox* databases_;
    QLineEdit* folder_;
    QPushButton* browse_;
    QPushButton* start_;
    QListWidget* results_;
    QLabel* status_;
};

}  // namespace kestrova
