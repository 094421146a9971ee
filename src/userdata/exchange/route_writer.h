/// Writes a route as a route list file (".lst").
#pragma once

#include <QByteArray>

#include "platform/program_folder.h"
#include "userdata/routes/route_store.h"

namespace kestrova {

enum class RouteFileUse {
    kExchange,
    kSnapshot,  ///< Also has what means something on this console only, or what other readers do not expect.
};

/// The route in the order in which it is sailed.
QByteArray FormatRouteFile(const R_typ& route, const RouteStore& store, RouteFileUse use = RouteFileUse::kExchange);

[[nodiscard]] bool WriteRouteFile(const QString& path, const R_typ& route, const RouteStore& store);
/// Writes "Data/PrimaryRoute.lst" or "Data/SecondaryRoute.lst".
[[nodiscard]] bool WriteActiveRouteFiles(const ProgramFolder& folder, const RouteBuffers& routes, RouteSlot slot,
                                         const RouteStore& store);

}  // namespace kestrova
