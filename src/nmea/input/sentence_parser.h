/// Turns the bytes of the sensor inputs into changes of own ship, targets, alerts and messages.
#pragma once

#include <array>
#include <string_view>

#include "nmea/ais/transponder_sentences.h"
#include "nmea/input/alert_link_sentences.h"
#include "nmea/input/bearing_sentences.h"
#include "nmea/input/formatter.h"
#include "nmea/input/instrument_sentences.h"
#include "nmea/input/navtex_receiver.h"
#include "nmea/input/position_sentences.h"
#include "nmea/input/radar_sentences.h"
#include "nmea/input/sentence_framer.h"
#include "nmea/input/steering_sentences.h"
#include "nmea/input/streamer_sentences.h"

namespace kestrova {

/// Main thread only. Whatever is malformed, or meant for no configured sensor, is dropped without a word.
class SentenceParser {
public:
    explicit SentenceParser(const SensorContext& context) : context_(context) {}
    SentenceParser(const SentenceParser&) = delete;
    SentenceParser& operator=(const SentenceParser&) = delete;

    const SensorContext& Context() const { return context_; }
    /// Without one, the radars' target sentences only keep their inputs alive.
    void SetTrackedTargetParser(TrackedTargetParser& parser) { radars_.SetTrackedTargetParser(parser); }

    /// The next bytes of an input, cut anywhere.
    ParseFlags ParseSensorBuffer(int input, std::string_view bytes);

private:
    PortRole RoleOf(int input) const;
    bool MayLackChecksum(Formatter formatter) const;
    void Dispatch(Formatter formatter, const Sentence& sentence);

    const SensorContext context_;
    ParseFlags flags_;
    std::array<SentenceFramer, kInputCount> framers_;

    OwnShipInput own_ship_{context_, flags_};
    PositionSentences positions_{context_, own_ship_};
    InstrumentSentences instruments_{context_, own_ship_};
    TransponderSentences transponder_{context_, own_ship_, flags_};
    RadarSentences radars_{context_, flags_};
    AlertLinkSentences alert_links_{context_};
    NavtexReceiver navtex_{context_};
    BearingSentences bearings_{context_};
    StreamerSentences streamers_{context_, flags_};
    SteeringSentences steering_{context_};
};

}  // namespace kestrova
