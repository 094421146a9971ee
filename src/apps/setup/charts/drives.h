/// The drives on which charts are looked for.
#pragma once

#include <vector>

#include "platform/platform_config.h"

namespace kestrova {

struct ChartDrive {
    QString text;  ///< " D:  USB - stick"
    QString root;  ///< Empty when it is not present.
    bool is_disc = false;
};

/// C to H, as Platform.ini maps them.
std::vector<ChartDrive> ListDrives(const PlatformConfig& platform);
/// The index of the last disc drive, else of the first drive that is present, else 0.
int LikeliestDrive(const std::vector<ChartDrive>& drives);

}  // namespace kestrova
