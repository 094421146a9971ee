/// The download page "Configure Connection": the part of the data centre's configuration that the window knows,
/// edited and saved; every other group and field of the file stays as it was.
#pragma once

#include <QWidget>
#include <array>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kestrova {

class WeatherDLManager;

class WeatherConnectionPage : public QWidget {
    Q_OBJECT

public:
    /// `show_last_error` shows the manager's last error and empties it.
    WeatherConnectionPage(WeatherDLManager* manager, std::function<void()> show_last_error);

    /// Shows the configuration, or that it must be edited by hand.
    void LoadConnectionPage();
    void WDCbtnSaveClick();

Q_SIGNALS:
    /// "Back", or the configuration was saved: the request page again.
    void Done();

private:
    WeatherDLManager* manager_;
    std::function<void()> show_last_error_;

    QWidget* common_panel_;
    QRadioButton* internet_;
    QRadioButton* email_;
    std::array<QRadioButton*, 3> hosts_{};
    QLineEdit* timeout_;
    QLineEdit* attachment_size_;
    QWidget* http_panel_;
    std::array<QRadioButton*, 3> proxy_types_{};
    QWidget* http_manual_panel_;
    QLineEdit* proxy_server_;
    QLineEdit* proxy_port_;
    QCheckBox* proxy_manual_;
    QWidget* http_basic_panel_;
    QLineEdit* proxy_user_;
    QLineEdit* proxy_password_;
    QLabel* edit_manually_;
    QPushButton* save_config_;
};

}  // namespace kestrova
