/// The windows for routes and user objects.
#pragma once

#include "apps/helmdeck/console.h"
#include "dialogs/routes/db_obj.h"
#include "dialogs/routes/dlg_copy.h"
#include "dialogs/routes/dlg_file_edit.h"
#include "dialogs/routes/eta_list.h"
#include "dialogs/routes/list_dlg.h"
#include "dialogs/routes/obj_pic.h"
#include "dialogs/routes/position_dlg.h"
#include "dialogs/routes/query_dlg.h"
#include "dialogs/routes/route_files.h"
#include "dialogs/routes/symb_dlg.h"
#include "dialogs/routes/wp_dlg.h"

namespace kestrova {

class ChartArea;
class DataArea;
class EditingBar;
class ObjectsArea;
class RoutesArea;

class RouteWindowsArea : public QObject {
    Console& console_;
    ChartArea& chart_;
    RoutesArea& routes_;
    ObjectsArea& objects_;
    RouteWindowContext context_;
    RouteFiles files_{console_.form, context_};
    TObjPic picture_{console_.form, console_.prompts};

public:
    RouteWindowsArea(Console& console, DataArea& data, ChartArea& chart, RoutesArea& routes, ObjectsArea& objects);

    TDbObj selection{console_.form, context_, files_};
    TWpDlg waypoints{console_.form, context_};
    TEtaList eta_list{console_.form, context_};
    TDlgFileEdit listing{console_.form, context_, files_};
    TQueryDlg object_info{console_.form, context_, picture_};
    TPositionDlg position{console_.form, context_};
    TSymbDlg object_filter{console_.form, context_};
    TListDlg point_list{console_.form, context_};
    /// Asks whether an imported object may replace a newer one that is stored.
    TDlgCopy replace{console_.form, context_.data.database, context_.data.importer, console_.settings};

private:
    void AddPositionWindow();
    void AddWaypointWindow();
    void RtCalcExecute(bool down);
    void AddSelectionWindow();
    void AddListings();
    void AddObjectInfo();
    void AddObjectWindows();
    /// The line bar's list button: the point list beside the bar while it is down.
    void btnLiListClick(bool down);
    /// The name of a route or line being drawn is typed at the foot of the chart, which must not hide where the
    /// operator is clicking.
    void KeepDrawingClearOfObjectInfo();
    bool IsDrawing() const;
    /// Binds a button of an editing bar, which is then down while the window shows.
    void BindWindow(EditingBar& bar, const char* button, FloatingPanel& window, const std::function<void()>& open = {});

    bool taking_route_ = false;  ///< The selection window stays, so that the route can be exported.
};

}  // namespace kestrova
