/// The demo chart: an invented coast at three usage bands. Not for navigation.
#pragma once

#include <QString>

namespace kestrova {

/// Writes it as an S-57 exchange set into the folder.
[[nodiscard]] bool WriteDemoChart(const QString& root);

}  // namespace kestrova
