#include "mainwindow/chart/piracy_tool.h"

namespace kestrova {

ClickResult PiracyTool::Click(const ChartClick& click) {
    constexpr int kReach = 10;
    if (click.button != Qt::LeftButton || !click.by_pointer || !manager_.PiracyOverlay()) return ClickResult::kPassed;
    // The box of the four corners holds the square around the click, however the chart is turned.
    GeoRect box = GeoRect::At(click.projection.ToGeo(click.pixel));
    for (const QPoint corner :
         {QPoint(-kReach, -kReach), QPoint(kReach, -kReach), QPoint(kReach, kReach), QPoint(-kReach, kReach)}) {
        box.Extend(click.projection.ToGeo(click.pixel + corner));
    }
    std::vector<ChartObjectId> hit;
    for (const TMapPiracy& incident : ShownPiracyIncidents(manager_, box, filter_)) {
        if (click.IsWithin(incident.position, kReach)) hit.push_back(incident.objectId);
    }
    if (hit.empty()) return ClickResult::kPassed;
    show_(hit);
    return ClickResult::kTaken;
}

}  // namespace kestrova
