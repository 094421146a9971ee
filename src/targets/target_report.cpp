/*
 * Copies a position report field by field and unscaled; the updater derives speed and course
 * itself, and calls this once it has accepted the report, whose repeat count then judges the next.
 */
#include "targets/target_report.h"

namespace kestrova {

void CopyAisReport(const AisPositionReport& report, Arpa_typ& target) {
    target.nav_status = report.nav_status;
    target.ais_lon = report.position.lon;
    target.ais_lat = report.position.lat;
    target.cog10 = report.cog10;
    target.sog10 = report.sog10;
    target.heading10 = report.heading10;
    target.rot = report.rot;
    target.utc_second = report.utc_second;
    target.pos_accuracy = report.pos_accuracy;
    target.correlation = report.correlation;
    target.repeat = report.repeat;
}

}  // namespace kestrova
