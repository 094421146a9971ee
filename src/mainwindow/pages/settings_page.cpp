/*
 * Binds controls to the settings in both directions. Each factory registers a refresher that
 * copies the setting into the control, and connects the control's signal to a handler that stores
 * the value and ends in `NoteChange`. That call runs all refreshers before it emits `Changed`, so
 * controls that depend on one another agree by the time listeners hear of it. The fields and
 * windows passed in are held by reference and must live as long as the page.
 */
#include "mainwindow/pages/settings_page.h"

#include <QAbstractSpinBox>
#include <QEvent>

#include "geo/units.h"
#include "platform/text.h"
#include "widgets/controls/controls.h"
#include "widgets/windows/floating_panel.h"

namespace kestrova {

SettingsPage::SettingsPage(const QString& name, const QString& title, Settings& settings) : settings_(settings) {
    setObjectName(name);
    setWindowTitle(title);
}

void SettingsPage::Refresh() {
    for (const Action& show : refreshers_) show();
}

void SettingsPage::showEvent(QShowEvent*) {
    // Done at showing, not in the constructor, because derived pages make their controls after the
    // base is built. Installing the same filter again at a later showing does not double it.
    for (QComboBox* box : findChildren<QComboBox*>()) box->installEventFilter(this);
    for (QSlider* slider : findChildren<QSlider*>()) slider->installEventFilter(this);
    for (QAbstractSpinBox* field : findChildren<QAbstractSpinBox*>()) field->installEventFilter(this);
    Q_EMIT Shown();
}

bool SettingsPage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Wheel) return false;
    const auto* field = qobject_cast<QAbstractSpinBox*>(watched);
    // A number field that has the focus keeps the wheel, since the operator has chosen it.
    if (field && field->hasFocus()) return false;
    // Returning true keeps the event from the control; ignoring it as well lets Qt pass it on to
    // the parent, where it can scroll.
    event->ignore();
    return true;
}

void SettingsPage::NoteChange() {
    Refresh();
    Q_EMIT Changed();
}

QCheckBox* SettingsPage::Switch(const Label& label, bool& field, Action then) {
    QCheckBox* box = MakeCheckBox(label.name, label.caption, label.hint);
    OnRefresh([box, &field] { box->setChecked(field); });
    connect(box, &QCheckBox::clicked, this, [this, &field, then = std::move(then)](bool checked) {
        field = checked;
        if (then) then();
        NoteChange();
    });
    return box;
}

QComboBox* SettingsPage::Choice(const Label& label, const QStringList& entries, int& field, Action then) {
    const auto set = [&field, then = std::move(then)](int index) {
        field = index;
        if (then) then();
    };
    return Choice(
        label, entries, [&field] { return field; }, set);
}

QComboBox* SettingsPage::Choice(const Label& label, const QStringList& entries, std::function<int()> get,
                                std::function<void(int)> set) {
    QComboBox* box = MakeComboBox(label.name, entries, label.hint);
    box->setMaxVisibleItems(box->count());
    OnRefresh([box, get = std::move(get)] {
        // A stored index beyond the list shows the nearest entry: 12 in a list of ten shows entry
        // 9. The setting itself keeps its value until the operator picks an entry.
        const int index = ClampValue(get(), 0, box->count() - 1);
        if (index != box->currentIndex()) box->setCurrentIndex(index);
    });
    connect(box, &QComboBox::activated, this, [this, set = std::move(set)](int index) {
        set(index);
        NoteChange();
    });
    return box;
}

QSlider* SettingsPage::Slider(const Label& label, int maximum, std::function<int()> get, std::function<void(int)> set) {
    QSlider* slider = MakeSlider(label.name, 0, maximum, label.hint);
    slider->setPageStep(1);
    OnRefresh([slider, get = std::move(get)] {
        // Unlike `clicked` and `activated`, `valueChanged` also fires when the program moves the
        // slider. Without the blocker a refresh would store the value again and start another
        // refresh.
        const QSignalBlocker quiet(slider);
        slider->setValue(get());
    });
    connect(slider, &QSlider::valueChanged, this, [this, set = std::move(set)](int position) {
        set(position);
        NoteChange();
    });
    return slider;
}

QPushButton* SettingsPage::WindowButton(const Label& label, FloatingPanel& window) {
    QPushButton* button = MakeToggle(label.name, label.caption, label.hint);
    connect(button, &QPushButton::clicked, &window, &FloatingPanel::setVisible);
    // The window can also be opened or closed by other means, so the button follows its signals
    // and not just its own clicks.
    connect(&window, &FloatingPanel::Shown, button, [button] { button->setChecked(true); });
    connect(&window, &FloatingPanel::Hidden, button, [button] { button->setChecked(false); });
    return button;
}

// "%g" keeps fractions and drops trailing zeros: 90 gives "1.5 min.", 5400 gives "1.5 h."
QString DurationText(double seconds) {
    if (seconds < 60) return Format("%g sec.", seconds);
    return seconds < 3600 ? Format("%g min.", seconds / 60) : Format("%g h.", seconds / 3600);
}

}  // namespace kestrova
