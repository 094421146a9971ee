/// Any bytes as a message from the route planner and as one of its route files: reading and checking them, storing a
/// valid route, building its document again and merging the two must be safe, and a stored route must read back.
#include <cstdlib>

#include "links/planner_documents.h"

namespace kestrova {
namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

void Check(Json::Value document) {
    if (!ValidateRouteDocument(document).isEmpty()) return;
    const Json::Value planner = document;
    SetStandardValues(document);
    const StoredRoute stored = ToStoredRoute(document, 7, 1000);
    Require(stored.Count() <= kMaxWaypoints);
    Require(stored.header.name.size() <= kMaxObjectNameLength);
    Require(stored.check_stamp == kUncheckedStamp);
    const std::optional<Json::Value> full = BuildRouteDocument(stored, {80, 10, 10}, true);
    Require(full.has_value());
    Require(ValidateRouteDocument(*full).isEmpty());
    // What the store keeps comes back from its own document.
    const StoredRoute again = ToStoredRoute(*full, 7, 1000);
    Require(again.Count() == stored.Count());
    for (int index = 0; index < stored.Count(); ++index)
        Require(again.waypoints[index].position == stored.waypoints[index].position);
    Json::Value target = planner;
    Require(MergeRouteDetails(target, *full).isEmpty());
    Require(ParseJson(StyledText(target)).has_value());
    Require(MakeRouteFileName(TextOf(planner["routes"][0]["route_name"])).endsWith(".route"));
}

}  // namespace
}  // namespace kestrova

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (const auto active = kestrova::ReadActiveRoutes(bytes))
        kestrova::StripRouteLabel(active->primary + active->secondary);
    if (const auto document = kestrova::ParseJson(bytes)) kestrova::Check(*document);
    return 0;
}
