/// Chooses the ports that send the route sentences, and those of the voyage data recorder and the watch alarm.
#pragma once

#include "apps/setup/windows/setup_page.h"

namespace kestrova {

class OutputPage : public SetupProgramPage {
public:
    explicit OutputPage(SetupContext& context);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLayout* MakeOutputSwitches();
    QLayout* MakeSpecialPorts();
};

}  // namespace kestrova
