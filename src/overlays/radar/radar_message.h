/// What the foot of the chart says of the radar overlay: the last news stays for as long as it holds, so that a radar
/// that is lost, silent or in stand-by is named on the chart until it transmits again or the overlay goes off.
#pragma once

#include <QString>

#include "overlays/radar/radar_thread.h"

namespace kestrova {

class RadarMessage {
public:
    /// The overlay's news replaces what was said before.
    void Take(const RadarStatus& status);
    /// The overlay is off: nothing is said.
    void Clear() { text_.clear(); }
    /// Empty while the radar transmits and its echoes come.
    const QString& Text() const { return text_; }

private:
    QString text_;
};

}  // namespace kestrova
