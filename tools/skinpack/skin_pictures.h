/// The six pictures of the skin pack: for the conning panel and the autopilot panel each a day picture, a night
/// picture and the outline, all drawn here.
#pragma once

#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

namespace kestrova {

/// Members by name, each a Windows bitmap.
std::vector<std::pair<QString, QByteArray>> DrawSkinPictures();

}  // namespace kestrova
