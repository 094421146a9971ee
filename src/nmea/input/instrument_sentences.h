/// The sentences of compass, log, sounder, rudder indicator and weather instruments.
#pragma once

#include "nmea/input/own_ship_input.h"

namespace kestrova {

class Sentence;

class InstrumentSentences {
public:
    InstrumentSentences(const SensorContext& context, OwnShipInput& own_ship)
        : context_(context), ship_(context.ship), own_ship_(own_ship) {}

    void HandleHdt(const Sentence& sentence);
    void HandleThs(const Sentence& sentence);
    void HandleOsd(const Sentence& sentence);
    void HandleVhw(const Sentence& sentence);
    void HandleRot(const Sentence& sentence);
    void HandleVbw(const Sentence& sentence);
    void HandleRsa(const Sentence& sentence);
    void HandleDpt(const Sentence& sentence);
    void HandleDbt(const Sentence& sentence);
    void HandleMtw(const Sentence& sentence);
    void HandleMwv(const Sentence& sentence);
    void HandleVdr(const Sentence& sentence);
    /// $PZWQC, from another console.
    void HandleCombinedSensor(const Sentence& sentence);

private:
    void ApplyCompass(const Sentence& sentence, SensorPair sensors, char valid_letter);
    void ApplyWaterSpeed(double knots);
    void ApplySounding(double below_transducer, double transducer_height);
    void ApplyDepth(double below_surface);

    const SensorContext& context_;
    OwnShipState& ship_;
    OwnShipInput& own_ship_;
};

/// Takes the first four fields of RSA, or of the autopilot's rudder sentence. True when the starboard angle was valid.
bool ApplyRudderAngles(const Sentence& sentence, OwnShipState& ship);

}  // namespace kestrova
