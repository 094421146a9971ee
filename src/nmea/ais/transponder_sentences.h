/// The sentences of the AIS transponder: reports, its own alarms, and its answers to messages that we sent.
#pragma once

#include "nmea/ais/ais_assembler.h"
#include "nmea/ais/ais_decoder.h"

namespace kestrova {

class TransponderSentences {
public:
    TransponderSentences(const SensorContext& context, OwnShipInput& own_ship, ParseFlags& flags)
        : context_(context), flags_(flags), decoder_(context, own_ship) {}

    void HandleVdm(const Sentence& sentence);
    void HandleVdo(const Sentence& sentence);
    void HandleAlr(const Sentence& sentence);
    void HandleAbk(const Sentence& sentence);

private:
    bool HeardTransponder(const Sentence& sentence) const;

    const SensorContext& context_;
    ParseFlags& flags_;
    AisAssembler assembler_;
    AisDecoder decoder_;
};

}  // namespace kestrova
