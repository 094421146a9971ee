/// The sentences of direction finders and optical bearing devices.
#pragma once

#include "nmea/input/sensor_context.h"

namespace kestrova {

class Sentence;

class BearingSentences {
public:
    explicit BearingSentences(const SensorContext& context) : context_(context) {}

    void HandleBrg(const Sentence& sentence);
    /// $PRHO.
    void HandleDirectionFinder(const Sentence& sentence);
    /// $POBLN: where the device points now.
    void HandleOpticalBearing(const Sentence& sentence);
    /// $POLOP: a bearing that was taken.
    void HandleOpticalLine(const Sentence& sentence);

private:
    float MadeTrue(double relative) const;
    void SetSourceBearing(double bearing);

    const SensorContext& context_;
};

}  // namespace kestrova
