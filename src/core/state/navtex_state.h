/// The NAVTEX transmitters and what has been received from them.
#pragma once

#include <QString>
#include <array>
#include <vector>

#include "core/settings/settings.h"
#include "geo/position.h"
#include "platform/date_time.h"

namespace kestrova {

/// One line of the station file. Whether it is selected is the setting `navtex_stations` at the same index.
struct NavtexStation {
    int navarea = 0;
    QString country;
    QString name;
    GeoPoint position;    ///< Not set in an empty entry.
    char letter_518 = 0;  ///< Its identifier on 518 kHz; anything but A to Z means none.
    char letter_490 = 0;
    int range = 0;  ///< NM
};

using NavtexStationTable = std::array<NavtexStation, kNavtexStationCount>;

/// The values are those of the NRX sentence and the message file; others may occur.
enum class NavtexFrequency { kNotGiven = 0, k490 = 1, k518 = 2, k4209 = 3 };

struct NavtexMessage {
    int sequence = 0;       ///< The receiver's number for it.
    int error_count = 0;    ///< Characters that the receiver could not make out.
    QString code;           ///< Station letter, subject letter and two-digit serial number.
    DayCount received = 0;  ///< UTC; 0 when the receiver gave no date.
    NavtexFrequency frequency = NavtexFrequency::kNotGiven;
    bool kept = false;
    bool read = false;
    bool listed = false;              ///< It passed the window's filters, and is marked on the chart.
    GeoPoint position;                ///< The first one in the text; not set when there is none.
    std::vector<GeoPoint> positions;  ///< All of them, when there are two or more.
    QString text;                     ///< Lines end in LF. Empty in an unused entry.
};

inline constexpr int kNavtexMessageCount = 200;

struct NavtexState {
    NavtexStationTable stations;
    /// A ring: it runs from the newest message at NavtexRingHead downwards, and on from the top.
    std::array<NavtexMessage, kNavtexMessageCount> messages;
    int NavtexRingHead = kNavtexMessageCount - 1;

    // What the operator does with them. The window writes these, and the chart follows.
    bool NavtexOn = false;  ///< The tool button is down: the listed messages are marked on the chart.
    bool window_shown = false;
    std::optional<int> selected_message;  ///< Its index in the ring.

    /// The index of the newest message (0), the one before it (1), and so on up to 199.
    int IndexByAge(int age) const { return (NavtexRingHead - age + kNavtexMessageCount) % kNavtexMessageCount; }
};

}  // namespace kestrova
