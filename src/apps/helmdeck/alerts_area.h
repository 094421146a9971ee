/// The bridge alerts: their list, their sounds, the notice line and the ways to acknowledge them.
#pragma once

#include "alerts/alarm_lines.h"
#include "alerts/alarm_manager.h"
#include "alerts/alert_acknowledger.h"
#include "alerts/antigrounding_alerts.h"
#include "alerts/notice/notice_line.h"
#include "alerts/sound/alert_announcer.h"
#include "alerts/sound/alert_sounder.h"
#include "apps/helmdeck/console.h"
#include "dialogs/alerts/alarm_list.h"

namespace kestrova {

class AlertsArea : public QObject {
public:
    explicit AlertsArea(Console& console);

    AlarmManager alerts;
    NoticeLine notice{alerts};
    AlarmLines lines;
    AlertAnnouncer announcer;
    AlertSounder sounder;
    AlertAcknowledger acknowledger;
    AntigroundingAlerts antigrounding;
    TAlarmList list;

private:
    void AddList();
    void AddNotice(Console& console);
    void NoticeClick();
    void AddSoundFault(Console& console);
};

}  // namespace kestrova
