/// Joins the NRX sentences of a NAVTEX receiver into messages.
#pragma once

#include <optional>

#include "core/state/navtex_state.h"
#include "nmea/input/sensor_context.h"

namespace kestrova {

class Sentence;

class NavtexReceiver {
public:
    explicit NavtexReceiver(const SensorContext& context) : context_(context) {}

    void HandleNrx(const Sentence& sentence);

private:
    struct Reception {
        int sentence_count = 0;
        int last_sentence = 0;
        NavtexMessage message;
    };

    void Start(const Sentence& sentence);
    void Finish();

    const SensorContext& context_;
    std::optional<Reception> reception_;
};

}  // namespace kestrova
