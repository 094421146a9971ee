/// Keeps pictures of the screen in the folder "Screens".
#pragma once

#include <QString>
#include <optional>

class QDateTime;
class QImage;

namespace kestrova {

class ProgramFolder;

/// Saves a JPEG file named after the time as it reads, "Screens/yyMMddHHmmss.jpg". Returns its path, or nothing when
/// there is no picture or it could not be written.
std::optional<QString> SaveScreenshot(const ProgramFolder& folder, const QImage& screen, const QDateTime& local_time);

}  // namespace kestrova
