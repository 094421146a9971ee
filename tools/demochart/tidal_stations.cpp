#include "demochart/tidal_stations.h"

namespace kestrova {

// Invented constants of a plausible semi-diurnal coast: a spring range of some 3.7 m and a stream of some 2 kn.
// The phases are against UTC.
constexpr const char* kPortTide =
    "Z0,2.10;M2,1.35,160.0;S2,0.48,200.0;N2,0.27,140.0;K2,0.13,200.0;K1,0.09,110.0;"
    "O1,0.08,330.0";
constexpr const char* kEntranceStream = "M2,1.60,70.0;S2,0.55,110.0;N2,0.30,50.0";

void AddTidalStations(Sheet& sheet) {
    using enum Attribute;
    // Full harmonic method.
    sheet.Add(ObjectClass::T_HMON, Spot{-0.6, 3.05}, {{OBJNAM, "Port Alder"}, {T_MTOD, "2"}, {T_VAHC, kPortTide}});
    sheet.Add(ObjectClass::TS_PRH, Spot{0.3, -1.7},
              {{OBJNAM, "Alder Sound Entrance"}, {T_MTOD, "2"}, {ORIENT, "355"}, {T_VAHC, kEntranceStream}});
}

}  // namespace kestrova
