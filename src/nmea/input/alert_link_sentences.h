/// Hands the alert sentences of other bridge equipment to the alert manager, and keeps their links alive.
#pragma once

#include "nmea/input/sensor_context.h"

namespace kestrova {

class Sentence;

class AlertLinkSentences {
public:
    explicit AlertLinkSentences(const SensorContext& context) : context_(context) {}

    void HandleAck(const Sentence& sentence);
    void HandleAlf(const Sentence& sentence);
    void HandleAcn(const Sentence& sentence);
    void HandleArc(const Sentence& sentence);
    void HandleAlc(const Sentence& sentence);
    void HandleHbt(const Sentence& sentence);

private:
    const SensorContext& context_;
};

}  // namespace kestrova
