/// Other programs' windows on the desktop that this console shares.
#pragma once

#include <QByteArray>
#include <QStringList>

namespace kestrova {

/// Asks every top-level window whose title is one of `titles` to close, as its own close button would. `display` is
/// the X display to use, by default that of the environment. Returns how many windows were asked: none without an
/// X display.
int CloseDesktopWindows(const QStringList& titles, const QByteArray& display = {});

}  // namespace kestrova
