/// The sensor input: serial ports and network lines, the sentence parser, and the target table that they fill.
#pragma once

#include "apps/helmdeck/console.h"
#include "links/network_lines.h"
#include "mainwindow/frame/activity_filter.h"
#include "navigation/alert_follow_up.h"
#include "nmea/input/sensor_news.h"
#include "nmea/input/sentence_parser.h"
#include "nmea/ports/network_buffers.h"
#include "nmea/ports/sensor_ports.h"
#include "nmea/ports/sensor_reader.h"
#include "targets/station_archive.h"
#include "targets/target_ager.h"
#include "targets/target_slots.h"
#include "targets/target_updater.h"

namespace kestrova {

class AlertsArea;
class DataArea;

class SensorsArea : public QObject {
public:
    SensorsArea(Console& console, DataArea& data, AlertsArea& alerts);

    // Members are constructed in the order they are declared. The slots come first because the
    // updater, the ager, the follow-up and the parser are all built with them.
    TargetSlots slots;
    TargetUpdater updater;
    TargetAger ager;
    StationArchive archive;
    AlertFollowUp follow_up;
    // Must stay ahead of the parser, which is constructed with it and reports through it.
    SensorNews news;
    SentenceParser parser;
    SensorPorts ports;
    // Shared by the network lines and the reader, and so declared before both.
    NetworkBuffers buffers;
    NetworkLines network;
    // Declared last, since it joins the ports, the buffers and the parser.
    SensorReader reader{ports, buffers, parser};

private:
    void AddInput();
    void AddNavtexStore();
    void AddTargets(DataArea& data, AlertsArea& alerts);

    Console& console_;
    ActivityFilter activity_{console_.devices};
};

}  // namespace kestrova
