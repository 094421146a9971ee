/// The Replay window: chooses a recorded day and minute, shows it, and lets the replay run on at a chosen speed.
#pragma once

#include <QDate>
#include <functional>

#include "platform/program_folder.h"
#include "widgets/windows/floating_window.h"

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QSlider;
class QTimeEdit;

namespace kestrova {

class MessageTexts;
class ReplayPlayer;
struct ReplayPace;

class TReplayDlg : public FloatingWindow {
    Q_OBJECT

public:
    /// `empty_targets` frees every target slot before a minute is shown.
    TReplayDlg(PanelHost& host, const ProgramFolder& folder, ReplayPlayer& player, ReplayPace& pace,
               const MessageTexts& texts, QDate today, std::function<void()> empty_targets);

    /// "Show positions": loads the chosen minute of the chosen day.
    void btnStartClick();
    /// The start/stop button has been pressed or raised.
    void btnSpdClick();
    void tbSpdChange(int position);
    /// The time for "Show positions", as the target lookup chooses it.
    void SetMoment(const QDateTime& moment);

Q_SIGNALS:
    /// The replay runs on, or stands.
    void RunningChanged(bool running);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void dtTimeChange();
    void FormShow();
    void ShowMinute(int minute);
    void StopReplayReset();
    bool FormKeyDown(int key);

    ProgramFolder folder_;
    ReplayPlayer& player_;
    ReplayPace& pace_;
    const MessageTexts& texts_;
    std::function<void()> empty_targets_;
    QDateEdit* date_;
    QTimeEdit* time_;
    QPushButton* start_;
    QCheckBox* dead_reckoning_;
    QPushButton* speed_button_;
    QLineEdit* speed_text_;
    QSlider* speed_;
};

}  // namespace kestrova
