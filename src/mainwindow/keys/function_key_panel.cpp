/*
 * Lets the operator choose what F1 and F2 do: the radio buttons pick the key, and the one list
 * shows and changes that key's setting. Because both keys share the list, rbF1Click has to reload
 * it whenever the chosen key changes. A choice goes into the settings at once, and the countdown
 * asks for the save later.
 */
#include "mainwindow/keys/function_key_panel.h"

#include "core/settings/settings.h"
#include "core/state/requests.h"
#include "widgets/controls/controls.h"

namespace kestrova {
namespace {

constexpr int kSaveDelaySeconds = 2;

}  // namespace

// The position in this list is the number stored in the settings and acted on by
// OperatorKeys::DoPanelFunction, so a new order would change what stored keys do. "Chart Legend",
// for example, is 9.
const QStringList& PanelFunctionNames() {
    static const QStringList names = {"Scale W 1:100M",        "Scale W 1:20M",      "Scale A: 1:3M",
                                      "Scale B: 1:1M",         "Scale C: 1:300.000", "Scale D: 1:100.000",
                                      "Scale E: 1:30.000",     "Scale F: 1:10.000",  "Scale G: 1:3.000",
                                      "Chart Legend",          "Chart Base",         "Chart selection 1",
                                      "Chart selection 2",     "Chart selection 3",  "ESCAPE function",
                                      "Enter manual Position", "Next menu Page",     "Toggle Display Video",
                                      "Day / dusk / night",    "Show/hide Wp list",  "Position Mark"};
    return names;
}

FunctionKeyPanel::FunctionKeyPanel(PanelHost& host, Settings& settings, Requests& requests)
    : FloatingPanel(host, "pnF1F2"),
      settings_(settings),
      requests_(requests),
      f1_(MakeRadioButton("rbF1", "F1")),
      f2_(MakeRadioButton("rbF2", "F2")),
      functions_(MakeComboBox("cbF1F2", PanelFunctionNames())) {
    QPushButton* close = MakeButton("btnX", "X", "Close");
    connect(f1_, &QRadioButton::clicked, this, &FunctionKeyPanel::rbF1Click);
    connect(f2_, &QRadioButton::clicked, this, &FunctionKeyPanel::rbF1Click);
    // activated comes from the user's choice alone, so the setCurrentIndex in rbF1Click neither
    // writes a setting nor arms a save.
    connect(functions_, &QComboBox::activated, this, &FunctionKeyPanel::cbF1F2Change);
    connect(close, &QPushButton::clicked, this, &QWidget::hide);
    setLayout(Column({Row({f1_, f2_, kStretch, close}), functions_}));
    hide();
}

void FunctionKeyPanel::Open() {
    f1_->setChecked(true);
    // setChecked does not emit clicked, so the list is loaded by hand.
    rbF1Click();
    show();
}

/// Both keys' buttons: the list shows what the chosen key does.
void FunctionKeyPanel::rbF1Click() {
    functions_->setCurrentIndex(f1_->isChecked() ? settings_.PanelFunctionF1 : settings_.PanelFunctionF2);
}

void FunctionKeyPanel::cbF1F2Change(int function) {
    (f1_->isChecked() ? settings_.PanelFunctionF1 : settings_.PanelFunctionF2) = function;
    requests_.SaveSettingsCountdown.Arm(kSaveDelaySeconds);
}

}  // namespace kestrova
