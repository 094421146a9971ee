/// The sentences of the position sensors: position, time, datum, and course and speed over ground.
#pragma once

#include <array>

#include "nmea/input/own_ship_input.h"

namespace kestrova {

class Sentence;

class PositionSentences {
public:
    PositionSentences(const SensorContext& context, OwnShipInput& own_ship) : context_(context), own_ship_(own_ship) {}

    void HandleGga(const Sentence& sentence);
    void HandleGns(const Sentence& sentence);
    void HandleGll(const Sentence& sentence);
    void HandleRmc(const Sentence& sentence);
    void HandleVtg(const Sentence& sentence);
    void HandleZda(const Sentence& sentence);
    void HandleDtm(const Sentence& sentence);

private:
    void ApplySatelliteFix(const Sentence& sentence, SentenceId id, FixQuality quality, FixStatus status);

    const SensorContext& context_;
    OwnShipInput& own_ship_;
    std::array<bool, 2> datum_alert_raised_{};
};

}  // namespace kestrova
