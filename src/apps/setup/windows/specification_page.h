/// "Specification": the ship's particulars, where her sensors sit, the other consoles, and the options.
#pragma once

#include "apps/setup/windows/setup_page.h"

namespace kestrova {

class SpecificationPage : public SetupProgramPage {
public:
    /// `restore` is what the button "Restore saved default values" does.
    SpecificationPage(SetupContext& context, std::function<void()> restore);

private:
    NumberField* UpDown(const QString& up_down, const QString& edit, IntSetting field, int decimals = 0);
    QLayout* MakeShip();
    QLayout* MakeSensorPlaces();
    QWidget* MakeIdentity();
    QWidget* MakeOtherConsoles();
    QWidget* MakeMonitor();
    void ckVideoClick(bool checked);
    QWidget* MakeOptions();
    QLayout* PlaceForm(NumberField* from_bow, NumberField* to_starboard);
};

}  // namespace kestrova
