/// "Specification": the ship's particulars, where her sensors sit, the other consoles, and the options.
#pragma once

#include "apps/setup/windows/setup_page.h"

namespace kestrova {

class SpecificationPage : public SetupProgramPage {
public:
    /// `restore` is what the button "Restore saved default values" does.
    SpecificationPage(SetupContext& context, std::function<void()> restore);

private:
    QLayout* MakeShip();
    QLayout* MakeSensorPlaces();
    QWidget* MakeIdentity();
    QWidget* MakeOtherConsoles();
    QWidget* MakeMonitor();
    void ckVideoClick(bool checked);
    QWidget* MakeOptions();
    QLayout* PlaceForm(const QString& name, const QString& number, IntSetting from_bow, IntSetting to_starboard);
};

}  // namespace kestrova
