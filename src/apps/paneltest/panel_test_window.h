/// paneltest: the installer's test of the bridge display over its control line: buzzer, brightness and model name.
#pragma once

#include <QTimer>
#include <QWidget>

#include "links/display_link.h"
#include "platform/platform_config.h"

class QLabel;
class QPushButton;

namespace kestrova {

class PanelTestWindow : public QWidget {
    Q_OBJECT

public:
    PanelTestWindow(ProgramFolder folder, QStringList arguments);
    ~PanelTestWindow() override;

    void btnBuzzClick();
    void btnDayLightClick() { Brightness(1); }
    void btnDuskClick() { Brightness(2); }
    void btnNightClick() { Brightness(3); }
    void btnMModNameClick();
    void Timer1Timer();
    int LinkState() const { return link_state_; }

Q_SIGNALS:
    /// The start-up could not read its port number.
    void StartFailed(const QString& text);

protected:
    bool event(QEvent* event) override;

private:
    void FormActivate();
    void FormDestroy();
    bool OpenPort();
    void Brightness(int mode);
    void Arm(int interval_ms);
    void EndExchange();

    ProgramFolder folder_;
    QStringList arguments_;
    PlatformConfig platform_;
    DisplayToolSettings settings_;
    DisplayLine line_;
    QTimer timer_;
    int link_state_ = link_state::kIdle;
    int brightness_mode_ = 1;
    bool activated_ = false;
    QLabel* com_open_;
    QLabel* model_;
};

}  // namespace kestrova
