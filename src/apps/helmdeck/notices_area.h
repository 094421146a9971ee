/// The notices to mariners at a chart position: the notices window and the query click that opens it.
#pragma once

#include "apps/helmdeck/console.h"
#include "dialogs/aio/aio_inspector.h"
#include "mainwindow/chart/notice_query_tool.h"

namespace kestrova {

class ChartArea;

/// It stands below every area with a query tool of its own but the chart's: a click that meets a notice opens the
/// notices, and any other goes on to the chart objects.
class NoticesArea : public QObject {
public:
    NoticesArea(Console& console, ChartArea& chart);

    TKetrellAIOInspector window;

private:
    bool ShowNoticesAt(GeoPoint position);

    ChartArea& chart_;
    NoticeQueryTool query_tool_;
};

}  // namespace kestrova
