#include "routeservices/route_messages.h"

#include "routeservices/route_results.h"

namespace kestrova {

QString GenerationErrorText(std::int32_t result) {
    if (result == kResultNotAttached) return "The C-Routes system has not been initiated properly.";
    if (result == kResultInvalidArgument) return "One or more of the supplied arguments were invalid.";
    return QString(
               "C-Routes could not create a route between the specified stops.\nTry again with option 'Ignore "
               "Vessel Draught' active. (HR=%1)")
        .arg(QString("0x") + QString::number(static_cast<std::uint32_t>(result), 16));
}

}  // namespace kestrova
