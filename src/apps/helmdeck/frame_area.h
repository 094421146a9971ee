/// The main window's own business: colours, language, hints, the clock, saving and the way out.
#pragma once

#include <QCheckBox>

#include "apps/helmdeck/console.h"
#include "dialogs/system/off_dlg.h"
#include "mainwindow/frame/hint_filter.h"
#include "mainwindow/panels/clock_panel.h"
#include "mainwindow/panels/message_panel.h"
#include "mainwindow/panels/own_ship_panel.h"

namespace kestrova {

/// Puts the pointer just below the middle of the main window, on the buttons of the box that comes there.
void PointAtBox(const QWidget& form);

class FrameArea : public QObject {
public:
    explicit FrameArea(Console& console);

    void ShowClock(const QDateTime& time) { clock_panel_.Show(time); }

    OwnShipPanel& own_ship_panel = *new OwnShipPanel;  ///< The side panel owns it.
    MessagePanel message_panel;

private:
    void AddFrame();
    void AddColours();
    void AddLanguage();
    void AddSaving();
    void AddExit();

    Console& console_;
    HintFilter hints_{console_.settings, console_.side_panel};
    ClockPanel& clock_panel_ = *new ClockPanel(console_.side_panel.HideBox());
    TOffDlg off_dlg_{console_.form, console_.prompts};
};

}  // namespace kestrova
