/// Changes or deletes one recorded depth of the sea floor.
#pragma once

#include <functional>

#include "widgets/windows/floating_window.h"

class QPushButton;

namespace kestrova {

class NumberField;

class TDptEdit : public FloatingWindow {
    Q_OBJECT

public:
    explicit TDptEdit(PanelHost& host);

    /// Offers the depth in whole metres beside the click, a point of the host's surface, and keeps the operator to
    /// it until OK or Del. `done` is given the figure: 0 to delete the depth.
    void Edit(int metres, QPoint click, std::function<void(int)> done);

    void btnOKClick();
    void btnDelClick();

private:
    void Finish(int metres);

    NumberField* csDpt;
    QPushButton* btnOK;
    QPoint click_;
    std::function<void(int)> done_;
};

}  // namespace kestrova
