/// The demo chart's piracy information: a few invented incidents off the coast, and the note that goes with them.
#pragma once

#include <QByteArray>
#include <QDate>

namespace kestrova {

inline constexpr char kPiracyCellName[] = "ZZ2PIRAT";

/// The incidents are dated back from `today`, the newest on that very day.
QByteArray DrawPiracyCell(const QDate& today);

}  // namespace kestrova
