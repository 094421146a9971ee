/*
 * Turns each status of the radar link into one line of text that replaces the last; a radar that
 * transmits empties it.
 */
#include "overlays/radar/radar_message.h"

namespace kestrova {

void RadarMessage::Take(const RadarStatus& status) {
    switch (status.code) {
        case RadarStatusCode::kTransmitting: text_.clear(); break;
        case RadarStatusCode::kLinkLost:
        case RadarStatusCode::kEchoesStopped: text_ = QStringLiteral("Radar overlay lost connection to radar"); break;
        // The casts match %ld, as the values are int. A result of -5 at stage 3 reads "stage 3
        // error -5".
        case RadarStatusCode::kStageFailed:
            text_ =
                QString::asprintf("Radar overlay error: stage %ld error %ld", long(status.value1), long(status.value2));
            break;
        case RadarStatusCode::kNotFound: text_ = QStringLiteral("Radar overlay could not connect"); break;
        case RadarStatusCode::kStarting: text_ = QStringLiteral("Radar overlay connecting"); break;
        case RadarStatusCode::kStandby: text_ = QStringLiteral("Radar is in Stand-by"); break;
    }
}

}  // namespace kestrova
