/// `pnF1F2`: which of the panel functions the operator keyboards' keys F1 and F2 perform.
#pragma once

#include <QStringList>

#include "widgets/windows/floating_panel.h"

class QComboBox;
class QRadioButton;

namespace kestrova {

struct Requests;
struct Settings;

/// The items of `cbF1F2`, in the order of the functions' numbers.
const QStringList& PanelFunctionNames();

class FunctionKeyPanel : public FloatingPanel {
public:
    FunctionKeyPanel(PanelHost& host, Settings& settings, Requests& requests);

    /// Opens with F1 chosen.
    void Open();

private:
    void rbF1Click();
    void cbF1F2Change(int function);

    Settings& settings_;
    Requests& requests_;
    QRadioButton* f1_;
    QRadioButton* f2_;
    QComboBox* functions_;
};

}  // namespace kestrova
