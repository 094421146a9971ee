#include "links/command_server.h"

#include "core/startup/program_state.h"
#include "core/state/own_ship_state.h"
#include "core/state/requests.h"
#include "support/test_support.h"

namespace kestrova {
namespace {

TEST(CommandServerTest, AClientsSocketErrorIsShownInServiceModeOnly) {
    const TempFolder folder;
    ProgramState program;
    RecordedPrompts prompts;
    Requests requests;
    const OwnShipState ship;
    const MapView main_view(ViewId::kMain);
    const CommandServer server(folder.Folder(), {ship, main_view, [] { return QImage(); }}, requests,
                               {program, prompts});

    server.ServerSocket3ClientError(QAbstractSocket::NetworkError);
    EXPECT_TRUE(prompts.shown.empty()) << "outside service mode";
    program.ServiceMode = true;
    server.ServerSocket3ClientError(QAbstractSocket::RemoteHostClosedError);
    EXPECT_TRUE(prompts.shown.empty()) << "a viewer that hangs up is no fault";
    server.ServerSocket3ClientError(QAbstractSocket::NetworkError);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown.front().title, "TCP/IP error ServerSocket3!");
    EXPECT_FALSE(prompts.shown.front().text.isEmpty());
}

}  // namespace
}  // namespace kestrova
