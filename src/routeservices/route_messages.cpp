#include "routeservices/route_messages.h"

#include "routeservices/route_results.h"

namespace kestrova {

QString GenerationErrorText(std::int32_t result) {
    if (result == kResultNotAttached) return "The C-Routes system has not been initiated properly.";
    if (result == kResultInvalidArgument) return "One or more of the supplied arguments were invalid.";
    // Nothing here says that the draught closes the way: the option to ignore it is offered where a leg's own
    // message finds that it does.
    return QString("C-Routes could not create a route between the specified stops. (HR=%1)")
        .arg(QString("0x") + QString::number(static_cast<std::uint32_t>(result), 16));
}

}  // namespace kestrova
