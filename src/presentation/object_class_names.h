/// The names by which the operator knows the classes of chart objects.
#pragma once

#include <QString>

namespace kestrova {

/// Classes that no chart holds: the danger checks report under them.
inline constexpr int kAntigroundingFailureClass = 27270;
inline constexpr int kSafetyContourClass = 56000;

/// At most 34 characters, as alert sentences carry it. Any thread may ask.
QString ObjectClassLongName(int code);

}  // namespace kestrova
