/// What the sensor input has to tell the parts of the program that it does not know.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <cstdint>
#include <optional>

#include "geo/position.h"
#include "targets/met_hydro_record.h"

namespace kestrova {

/// A safety-related text from another AIS station.
struct ReceivedAisMessage {
    std::int32_t mmsi = 0;
    QString header;  ///< Date, time, sender and kind, as the message list shows and stores them.
    QString text;
    std::optional<int> slot;  ///< The sender's, when it is a target.
};

/// A timed bearing from an optical device.
struct BearingObservation {
    int number = 0;
    QString text;
    double time = 0;  ///< Zone time, as a fraction of the day.
    float bearing = 0;
};

/// All are emitted on the main thread, while the ports are being read.
class SensorNews : public QObject {
    Q_OBJECT

Q_SIGNALS:
    /// The primary sensor's fix was taken: dead reckoning is over.
    void PositionAccepted();
    /// At most once for each read: the time for the heading echo.
    void HeadingReceived();
    /// The heading that the autopilot steers by.
    void AutopilotHeadingReceived(float heading);
    /// The autopilot has reported its course to steer or its turn value.
    void AutopilotFeedbackReceived();
    /// Metres below the surface.
    void DepthSounded(float depth);

    void SafetyMessageReceived(const kestrova::ReceivedAisMessage& message);
    void MetHydroReceived(std::int32_t station, const kestrova::MetHydroRecord& readings);
    /// The table's dialog record has new static data.
    void OwnAisDataReceived();
    /// PendingAisAlarmNumber is set, and the dialog record selected: beep, and open the target window.
    void TransponderAlarmRaised(int number, const QString& text);

    void BearingObserved(const kestrova::BearingObservation& observation);
    /// A streamer system wants this line on the chart, as a line object of style 4.
    void StreamerLineReceived(kestrova::GeoPoint from, kestrova::GeoPoint to);
    /// A $PZWQP or $PZWQS line, in the form of Sentence::SentenceText().
    void RoutePointsReceived(const QByteArray& line);
    /// A new message is in the ring.
    void NavtexMessageStored();

    /// Bytes of the display panel's binary protocol, from the display or from the console that shares it.
    void PanelInputReceived(int port_index, const QByteArray& bytes, bool from_forward_port);
    /// The push button on the alert port asks for all alerts to be acknowledged.
    void AlertContactPressed();
};

}  // namespace kestrova
