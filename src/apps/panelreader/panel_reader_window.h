/// panelreader: reads the bridge display's model name and colour profile unattended, then has the calibration
/// program work out the calibration from that profile.
#pragma once

#include <QTimer>
#include <QWidget>

#include "links/display_link.h"
#include "platform/child_process.h"
#include "platform/platform_config.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace kestrova {

class PanelReaderWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr int kMostFailedChecks = 4;

    PanelReaderWindow(ProgramFolder folder, QStringList arguments, QString calibration_program);

    void btnGetProfileClick();
    void btnExitClick() { close(); }
    void Timer1Timer();
    int LinkState() const { return link_state_; }

Q_SIGNALS:
    void StartFailed(const QString& text);

protected:
    bool event(QEvent* event) override;

private:
    void FormActivate();
    void ReadModelReply();
    void ReadProfileReply();
    void ReadBlockReply();
    void Complete();
    /// Ends with the message on the window and in the error file.
    void Fail(const QString& message, const QString& diagnostic = {});
    /// The message and OK in place of the progress bar.
    void ShowMessage();
    void StartCalibration();
    QString PortText() const { return QString::number(settings_.port); }

    ProgramFolder folder_;
    QStringList arguments_;
    QString calibration_program_;
    PlatformConfig platform_;
    DisplayToolSettings settings_;
    DisplayLine line_;
    QTimer timer_;
    ChildProcess calibration_;
    int link_state_ = link_state::kIdle;
    int blocks_ = 0;
    int requests_sent_ = 0;
    int failed_checks_ = 0;
    QByteArray last_pass_;
    bool started_ = false;
    QLabel* model_;
    QProgressBar* progress_;
    QLabel* message_;
    QPushButton* ok_;
};

}  // namespace kestrova
