#include "mainwindow/pages/data_page.h"

#include "core/settings/settings.h"
#include "widgets/controls/controls.h"

namespace kestrova {

DataPage::DataPage(Settings& settings) : SettingsPage("TabData", "Data", settings) {
    const QStringList modes = {" off", "voy", " fld", "max"};
    QComboBox* depth_save = Choice({"cmbDepthSave", {}, "Saving 3D depths"}, modes, settings.DepthSaveMode, [this] {
        const bool was_on = settings_.DepthRecordingOn;
        settings_.DepthRecordingOn = settings_.DepthSaveMode != 0;
        if (was_on && !settings_.DepthRecordingOn) Q_EMIT DepthRecordingStopped();
    });
    setLayout(Column({
        MakeSection("gbDepthSave", "Depths", Form({{MakeCaption("txDepthSave", "Record"), depth_save}})),
        kStretch,
    }));
}

}  // namespace kestrova
