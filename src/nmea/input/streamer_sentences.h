/// The sentences of the two positioning systems for seismic streamers.
#pragma once

#include "nmea/input/sensor_context.h"

namespace kestrova {

class Sentence;

class StreamerSentences {
public:
    StreamerSentences(const SensorContext& context, ParseFlags& flags) : context_(context), flags_(flags) {}

    /// $DNCN, and the reference points $DNPSR, $DNPST, $DNPET and $DNPER.
    void HandlePositions(const Sentence& sentence);
    /// $PRTNS.
    void HandleSystem(const Sentence& sentence);

private:
    void StorePosition(const Sentence& sentence, int field, int entry);
    void TakeReferencePoint(const Sentence& sentence);
    void TakeTrackedObject(const Sentence& sentence);
    void TakeContour(const Sentence& sentence);
    void TakeLine(const Sentence& sentence);

    const SensorContext& context_;
    ParseFlags& flags_;
};

}  // namespace kestrova
