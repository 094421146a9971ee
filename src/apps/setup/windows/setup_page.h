/// The base of the pages: it makes controls that are tied to a setting.
#pragma once

#include <QWidget>

#include "apps/setup/model/ship_limits.h"
#include "apps/setup/windows/setup_context.h"
#include "widgets/controls/controls.h"

class QTabWidget;

namespace kestrova {

class NumberField;

inline constexpr int kSetupFieldWidth = 92;

/// A control stores the operator's change in the settings, and then the whole page is shown anew from them. So no rule
/// has to know which controls it affects.
class SetupProgramPage : public QWidget {
public:
    SetupProgramPage(const QString& name, SetupContext& context);

    void ShowSettings();

protected:
    void showEvent(QShowEvent* event) override;
    /// Runs at every ShowSettings.
    void OnShow(std::function<void()> show) { shows_.push_back(std::move(show)); }
    void SetPageLayout(QLayout* layout);

    QCheckBox* Switch(const QString& name, const QString& caption, bool Settings::*field);
    /// Shows whole units, or tenths of them with one decimal.
    NumberField* Number(const QString& name, IntSetting field, int decimals = 0);
    QComboBox* Choice(const QString& name, const QStringList& entries, std::function<int()> get,
                      std::function<void(int)> set);
    QComboBox* Choice(const QString& name, const QStringList& entries, int Settings::*field);
    QLineEdit* Text(const QString& name, int longest, std::function<QString()> get,
                    std::function<void(const QString&)> set);
    /// The operator's value was not taken.

    SetupContext& context_;
    const Settings& settings_;

private:
    std::vector<std::function<void()>> shows_;
};

/// With more room between the tabs than the side panel can afford.
QTabWidget* MakePageControl(const QString& name);
/// "----", then "COM 1" to "COM 12".
QStringList SerialPortChoices();
/// The field is the up-down `up_down`; its text keeps the field's own name, as the edit beside an up-down.
void NameUpDown(QAbstractSpinBox* field, const QString& up_down);
/// Captions at the left, and their controls in one column at the right.
QGridLayout* ValueForm(std::initializer_list<std::pair<const char*, QWidget*>> rows);

}  // namespace kestrova
