/// The base of the side panel's pages: controls that each show and change one field of the settings.
#pragma once

#include <QWidget>
#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QPushButton;
class QSlider;

namespace kestrova {

class FloatingPanel;
struct Settings;

class SettingsPage : public QWidget {
    Q_OBJECT

public:
    /// Shows the settings as they are now: other pages and windows change some of them too.
    void Refresh();

Q_SIGNALS:
    /// After any change by the operator, and after the page's own signal about it.
    void Changed();
    /// Each time the page comes into view.
    void Shown();

protected:
    using Action = std::function<void()>;

    struct Label {
        QString name;
        QString caption{};
        QString hint{};
    };

    SettingsPage(const QString& name, const QString& title, Settings& settings);

    /// `then` runs once the field holds the new value.
    QCheckBox* Switch(const Label& label, bool& field, Action then = {});
    QComboBox* Choice(const Label& label, const QStringList& entries, int& field, Action then = {});
    QComboBox* Choice(const Label& label, const QStringList& entries, std::function<int()> get,
                      std::function<void(int)> set);
    QSlider* Slider(const Label& label, int maximum, std::function<int()> get, std::function<void(int)> set);
    /// A button that is down while the window shows.
    QPushButton* WindowButton(const Label& label, FloatingPanel& window);

    /// For a control of the page's own making: how to bring it up to date, and what to call when it has been used.
    void OnRefresh(Action show) { refreshers_.push_back(std::move(show)); }
    void NoteChange();

    /// The wheel scrolls the page. It must not change a limit, or run a command, that passes under the pointer.
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    Settings& settings_;

private:
    std::vector<Action> refreshers_;
};

/// "5 min.", for a list of entries.
template <typename Values, typename Text>
QStringList EntriesOf(const Values& values, Text text) {
    QStringList entries;
    for (const auto value : values) entries << text(value);
    return entries;
}

/// "30 sec.", "5 min." or "12 h."
QString DurationText(double seconds);

}  // namespace kestrova
