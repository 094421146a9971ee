/// Pictures for remote viewers: the command server, and the mark that tells the operator of them.
#pragma once

#include "apps/helmdeck/console.h"
#include "links/command_server.h"
#include "widgets/windows/floating_panel.h"

namespace kestrova {

class ChartArea;

class ServerArea {
public:
    ServerArea(Console& console, ChartArea& chart);

    CommandServer server;

private:
    FloatingPanel request_mark_;
};

}  // namespace kestrova
