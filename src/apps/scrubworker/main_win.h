/// The worker's only window: a small spinner that turns while the data are washed, and the timer that starts the job.
#pragma once

#include <QTimer>
#include <QWidget>

#include "userdata/repair/repair_log.h"

namespace kestrova {

/// Six lamps in a ring, one of them lit.
class LedSpiral : public QWidget {
public:
    static constexpr int kPositions = 6;

    LedSpiral();
    int Position() const { return position_; }
    /// One on, and after the last the first again.
    void Step() { position_ = (position_ + 1) % kPositions; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int position_ = 0;
};

class TMainWin : public QWidget {
public:
    /// The job washes Data folder `index` of `root` and adds its lines to `log`; it starts 10 ms after the window.
    TMainWin(int index, QString root, RepairLog& log);

    /// 0 when the washed files are in place, 1 when the job failed.
    int ExitCode() const { return exit_code_; }
    void StepSpinner();
    /// Told once for each object looked at: the spinner turns, and is painted at once, since the job runs on this
    /// thread.
    void RebuildProgress();

private:
    void TimerTimer();

    int index_;
    QString root_;
    RepairLog& log_;
    QWidget* PanelMain;
    LedSpiral* iLedSpiral;
    QTimer Timer;
    int exit_code_ = 0;
};

}  // namespace kestrova
