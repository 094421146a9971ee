/// A sentence parser with all the state that it works on. The fuzz target and the benchmark use it too.
#pragma once

#include "alerts/alarm_manager.h"
#include "core/state/device_state.h"
#include "core/state/operator_choices.h"
#include "core/state/requests.h"
#include "core/state/route_buffers.h"
#include "core/text/sentence.h"
#include "nmea/input/sensor_news.h"
#include "nmea/input/sentence_parser.h"
#include "platform/clock.h"
#include "platform/host_control.h"
#include "platform/prompts.h"
#include "platform/text.h"
#include "targets/target_slots.h"
#include "targets/target_updater.h"

namespace kestrova {

// Members are built in the order they stand, and later ones are handed earlier ones, so a new
// member belongs above whatever takes it. The parser stands last because it takes nearly all of
// them. The callback in host captures this, so a rig has to stay where it was built.
struct SensorRig {
    static constexpr std::int32_t kOwnMmsi = 219000001;

    // Keeps the texts and drops the continuation, so whatever should follow an answer does not
    // run.
    struct Boxes final : Prompts {
        void Show(const Prompt& prompt, Continuation) override { texts << prompt.text; }
        QStringList texts;
    };

    SensorRig() {
        settings.mmsi = kOwnMmsi;
        settings.tc_ap_type = AutopilotType::kAp80;
        ship.OwnShipPlaced = true;
        ship.OwnShipGeo = ToGeoPoint(LatLon{54, 10});
    }

    // Inputs count from 0 but sensor_port from 1: input 13 is stored as 14.
    void Connect(SensorSlot slot, SentenceId id = {}, int input = 0) {
        settings.sensor_port[static_cast<std::size_t>(slot)] = input + 1;
        settings.sensor_id[static_cast<std::size_t>(slot)] = static_cast<int>(id);
    }
    /// Adds the checksum.
    ParseFlags Send(const QByteArray& sentence, int input = 0) {
        // Goes straight to the parser, past the ports and the reader.
        return parser.ParseSensorBuffer(input, AsView(AppendNmeaChecksum(sentence)));
    }
    int Age(SensorInput input) const { return ship.SensorDataAge[input]; }
    // An alert that is not found counts as inactive, so this may be asked before one was raised.
    bool IsActive(AlertCode code) const {
        const TAlarm* const alert = alerts.FindAlert(SingleAlertId(code), code);
        return alert && alert->active;
    }

    ManualClock clock;
    Settings settings;
    OperatorChoices choices;
    RouteBuffers routes;
    OwnShipState ship;
    DeviceState devices;
    NavtexState navtex;
    Requests requests;
    TargetTable targets;
    AlarmManager alerts{clock, settings};
    TargetSlots slots{targets, alerts};
    TargetUpdater updater{targets, slots, ship, settings, alerts};
    QStringList clock_commands;
    // Commands are recorded as one line each and reported as successful; the computer's clock is
    // not touched.
    HostControl host{{.set_clock = true}, [this](const QStringList& command) {
                         clock_commands << command.join(' ');
                         return true;
                     }};
    Boxes boxes;
    SensorNews news;
    SentenceParser parser{{settings, choices, routes, ship, devices, navtex, requests, targets, slots, updater, alerts,
                           clock, host, boxes, news}};
};

}  // namespace kestrova
