/// Search and rescue: the window that lays the patterns, and the grids it places on the chart.
#pragma once

#include "apps/helmdeck/console.h"
#include "dialogs/routes/sar_dlg.h"

namespace kestrova {

class ChartArea;
class DataArea;
class ObjectsArea;
class RoutesArea;

class SarArea {
public:
    SarArea(Console& console, DataArea& data, ChartArea& chart, RoutesArea& routes, ObjectsArea& objects);

    /// The route bar's search-and-rescue button.
    void RtSarExecute(bool down);

    SarState sar;
    TSarDlg window;
};

}  // namespace kestrova
