/// Which NAVTEX messages the operator's filters let through, and the notes that can be added to them.
#pragma once

#include <QDateTime>
#include <vector>

#include "core/state/navtex_state.h"

namespace kestrova {

/// Sets every message's `listed` flag, and gives the ring indexes of the listed ones, newest first.
std::vector<int> ListNavtexMessages(NavtexState& navtex, const Settings_typ& settings, DayCount now);

/// The first selected station that has the message's letter on its frequency, or null.
const NavtexStation* FindNavtexSender(const NavtexState& navtex, const Settings_typ& settings,
                                      const NavtexMessage& message);

/// The note becomes part of the text, under one heading for all notes, stamped with the local short date and time.
void AddNavtexNote(NavtexMessage& message, const QString& note, const QDateTime& time);

/// Where the message is marked on the chart.
std::vector<GeoPoint> NavtexMarks(const NavtexMessage& message);

}  // namespace kestrova
