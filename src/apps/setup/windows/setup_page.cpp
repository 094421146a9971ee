/*
 * Ties controls to settings in two directions. The operator's signal writes through
 * context_.model.Edit() or a given setter, and a callback left with OnShow reads the value back
 * into the control. ShowSettings runs those callbacks in the order they were added, so a change
 * made in one control can alter the value or range of another. Showing must not look like an edit,
 * so the connections use signals that Qt sends for the operator alone, or the callback blocks the
 * control's signals.
 */
#include "apps/setup/windows/setup_page.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#include "platform/text.h"
#include "widgets/controls/number_field.h"

namespace kestrova {
namespace {

/// Lets a fraction be typed, and drops it. A field that ignored the point would make 15 of "1.5".
class WholeNumberField : public NumberField {
public:
    // Two decimals let "1.5" be typed at all. The overrides below then take it as 1 and show "1";
    // -1.5 becomes -1, since trunc goes towards zero.
    explicit WholeNumberField(const QString& name) : NumberField(name, {.decimals = 2, .step = 1}) {}

protected:
    QString textFromValue(double value) const override { return QString::number(static_cast<int>(value)); }
    double valueFromText(const QString& text) const override { return std::trunc(NumberField::valueFromText(text)); }
};

class RoomyTabs : public QTabWidget {
public:
    // A QTabWidget must get its own bar before the first tab is added, hence in the constructor.
    RoomyTabs() { setTabBar(new Bar); }

private:
    struct Bar : QTabBar {
        QSize tabSizeHint(int index) const override { return QTabBar::tabSizeHint(index) + QSize(3 * kMargin, 0); }
    };
};

}  // namespace

SetupProgramPage::SetupProgramPage(const QString& name, SetupContext& context)
    : context_(context), settings_(context.settings) {
    setObjectName(name);
}

void SetupProgramPage::ShowSettings() {
    for (const auto& show : shows_) show();
}

// Picks up whatever was changed in the settings while the page was hidden.
void SetupProgramPage::showEvent(QShowEvent*) {
    ShowSettings();
}

void SetupProgramPage::SetPageLayout(QLayout* layout) {
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    setLayout(layout);
}

QCheckBox* SetupProgramPage::Switch(const QString& name, const QString& caption, bool Settings::*field) {
    QCheckBox* box = MakeCheckBox(name, caption);
    connect(box, &QCheckBox::clicked, this, [=, this](bool on) { context_.model.Edit().*field = on; });
    OnShow([=, this] { box->setChecked(settings_.*field); });
    return box;
}

NumberField* SetupProgramPage::Number(const QString& name, IntSetting field, int decimals) {
    NumberField* number = decimals == 0 ? new WholeNumberField(name) : new NumberField(name, {.decimals = decimals});
    number->setFixedWidth(kSetupFieldWidth);
    // The setting is an integer count of the smallest step. With one decimal, 5.4 is stored as 54,
    // and qRound keeps a product just below 54 from becoming 53.
    const double steps_per_unit = std::pow(10, decimals);
    connect(number, &NumberField::Edited, this, [=, this](double value) {
        // A refused value, such as draughts that would cross, is simply shown back as it was.
        SetShipValue(context_.model.Edit(), field, qRound(value * steps_per_unit));
        // The field takes no other value while it is still handling the key.
        QTimer::singleShot(0, this, &SetupProgramPage::ShowSettings);
    });
    OnShow([=, this] {
        // A new range can clip the old value and signal a change, which must not be stored as an
        // edit. The range is set before the value, because a spin box clips a value to the range
        // it has at that moment.
        const QSignalBlocker quiet(number);
        const ValueRange range = RangeOf(settings_, field);
        number->setRange(range.least / steps_per_unit, range.most / steps_per_unit);
        number->SetValue(settings_.*field / steps_per_unit);
    });
    return number;
}

QComboBox* SetupProgramPage::Choice(const QString& name, const QStringList& entries, std::function<int()> get,
                                    std::function<void(int)> set) {
    QComboBox* box = MakeComboBox(name, entries);
    connect(box, &QComboBox::activated, this, [this, set = std::move(set)](int index) {
        set(index);
        ShowSettings();
    });
    OnShow([box, get = std::move(get)] { box->setCurrentIndex(get()); });
    return box;
}

QComboBox* SetupProgramPage::Choice(const QString& name, const QStringList& entries, int Settings::*field) {
    return Choice(
        name, entries, [=, this] { return settings_.*field; },
        [=, this](int index) { context_.model.Edit().*field = index; });
}

QLineEdit* SetupProgramPage::Text(const QString& name, int longest, std::function<QString()> get,
                                  std::function<void(const QString&)> set) {
    auto* edit = Named<QLineEdit>(name);
    edit->setMaxLength(longest);
    connect(edit, &QLineEdit::textEdited, this, [this, edit, set = std::move(set)](const QString& text) {
        set(text);
        // The block also serves as a mark: the callback below skips an edit whose signals are
        // blocked, so the text under the cursor is not replaced while it is typed. The page's
        // other controls are still refreshed, and editingFinished brings this one into line with
        // the stored text.
        const QSignalBlocker typing(edit);
        ShowSettings();
    });
    OnShow([edit, get = std::move(get)] {
        if (!edit->signalsBlocked() && edit->text() != get()) edit->setText(get());
    });
    connect(edit, &QLineEdit::editingFinished, this, &SetupProgramPage::ShowSettings);
    return edit;
}

QTabWidget* MakePageControl(const QString& name) {
    return Named<RoomyTabs>(name);
}

QStringList SerialPortChoices() {
    // The index in the list is the port number, and "----" at 0 stands for no port.
    QStringList choices{"----"};
    for (int port = 1; port <= kSerialPortCount; ++port) choices << Format("COM %d", port);
    return choices;
}

void NameUpDown(QAbstractSpinBox* field, const QString& up_down) {
    // The inner edit must take the name first, as the next line overwrites it on the field.
    field->findChild<QLineEdit*>()->setObjectName(field->objectName());
    field->setObjectName(up_down);
}

QGridLayout* ValueForm(std::initializer_list<std::pair<const char*, QWidget*>> rows) {
    QGridLayout* form = Form({});
    int row = 0;
    for (const auto& [caption, control] : rows) {
        form->addWidget(MakeLabel({}, caption), row, 0);
        form->addWidget(control, row++, 1);
    }
    form->setColumnStretch(0, 1);
    form->setColumnStretch(1, 0);
    return form;
}

}  // namespace kestrova
