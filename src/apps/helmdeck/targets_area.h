/// The other ships: radar sentences, association, collision alerts, AIS messages, and the windows that show them.
#pragma once

#include "apps/helmdeck/console.h"
#include "dialogs/targets/ais_db_dlg.h"
#include "dialogs/targets/ais_list_dlg.h"
#include "dialogs/targets/arpa_dlg.h"
#include "dialogs/targets/sim_dlg.h"
#include "mainwindow/targets/target_tools.h"
#include "navigation/target_danger_evaluator.h"
#include "nmea/ais/transponder_link.h"
#include "nmea/radar/radar_target_parser.h"
#include "overlays/targets/target_painter.h"
#include "targets/association/target_connector.h"
#include "targets/display/shown_targets.h"
#include "targets/messages/ais_message_store.h"

namespace kestrova {

class AlertsArea;
class ChartArea;
class DataArea;
class OutputArea;
class SensorsArea;

// Declaration order is construction order here. The connector comes before the shown targets, and
// the messages before the transponder, because each later one is built on the earlier.
class TargetsArea : public QObject {
public:
    TargetsArea(Console& console, DataArea& data, AlertsArea& alerts, SensorsArea& sensors, ChartArea& chart,
                OutputArea& output);

    target_connector connector;
    // The target list, the painter and the chart tools all draw on this one object, so they agree
    // on which targets are shown.
    ShownTargets shown;
    AisMessageStore messages;
    TransponderLink transponder;

    TArpaDlg target_window;
    TAisListDlg target_list;
    TAisDbDlg ais_database;
    TSimDlg simulated_target;

private:
    void AddRules(SensorsArea& sensors);
    void AddTargetWindow(DataArea& data, AlertsArea& alerts, SensorsArea& sensors);
    void AddChart(ChartArea& chart);
    void AddCameraAim(ChartArea& chart);
    void AddAisCommand(AlertsArea& alerts);
    void AisExecute(bool down, AlertsArea& alerts);
    void AisBtnMouseDown();
    void AddRadarCommand(int radar);
    /// The targets of radar 1 or 2 shown or hidden.
    void Arpa1Execute(bool down);
    void Arpa2Execute(bool down);
    // The radar is an index into the button table, 0 or 1; other values are out of range.
    void ShowRadarTargets(int radar, bool down);
    /// Right button: radar 1 or 2 becomes the radar whose cursor and antenna are used.
    void Arpa1BtnMouseDown();
    void Arpa2BtnMouseDown();
    void ChooseRadar(int radar);
    void NoteLayerChanged();

    // Has to stand before the painter and the tools, whose initialisers below read it.
    Console& console_;
    RadarTargetParser radar_parser_;
    TargetDangerEvaluator dangers_;
    TargetPainter painter_{shown, console_.ship, console_.interaction, console_.choices};
    // Declared before the three tools that receive it. The window is looked up through this object
    // at each call.
    const OpenTarget open_ = [this](int slot) { target_window.ShowTarget(slot); };
    TargetTool tool_{shown, console_.settings, open_};
    TargetTrackQueryTool track_query_{shown, console_.interaction, open_};
    // Built in the constructor's list because it needs the camera from OutputArea, which is not
    // kept as a member.
    CameraAimTool camera_aim_;
};

}  // namespace kestrova
