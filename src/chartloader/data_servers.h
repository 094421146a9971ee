/// The agencies that issue S-63 cell permits.
#pragma once

#include <QString>

namespace kestrova {

inline constexpr int DataServerCount = 32;

/// Two letters.
QString DataServerCode(int row);
QString DataServerName(int row);

}  // namespace kestrova
