/// The link to the other consoles: route replication over FTP and the acknowledgements that come back.
#pragma once

#include "apps/helmdeck/console.h"
#include "links/station_link.h"

namespace kestrova {

class AlertsArea;
class DataArea;
class LoaderArea;
class RoutesArea;
class ServerArea;

class StationArea {
public:
    StationArea(Console& console, DataArea& data, AlertsArea& alerts, RoutesArea& routes, LoaderArea& loader,
                ServerArea& server);

    StationLink link;
};

/// The box for what the archive reader reported, if it reported anything worth a box.
void ShowImportResult(Prompts& prompts, const MessageTexts& texts, ImportResultCode code);

}  // namespace kestrova
