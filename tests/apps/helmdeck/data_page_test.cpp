#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTcpServer>

#include "geo/units.h"
#include "helmdeck_fixture.h"
#include "links/ftp_server.h"
#include "platform/zip_archive.h"

namespace kestrova {
namespace {

const QHostAddress kOwnAddress("127.0.0.11");
const QHostAddress kPeerAddress("127.0.0.12");
const FtpLogin kLogin{"console", "for-the-test"};

/// The other console's FTP server, which keeps what this one sends.
class DataPageTest : public HelmdeckTest {
protected:
    DataPageTest()
        : peer_({.folder = peer_folder_.Path(), .login = kLogin, .is_peer = [](const QHostAddress& from) {
                     return from.isEqual(kOwnAddress);
                 }}) {}

    [[nodiscard]] bool StartWithPeer() {
        quint16 port = 0;
        for (int tries = 0; tries < 20 && port == 0; ++tries) {
            QTcpServer probe;
            if (probe.listen(kPeerAddress, 0)) port = probe.serverPort();
        }
        if (port == 0 || !peer_.Listen(kPeerAddress, port)) return false;
        IniFile settings(home.Path("Kestrova.ini"));
        settings.WriteString("Setup", "sorvik_net_own_ip", kOwnAddress.toString());
        settings.WriteString("NmeaPort", "tcp_adr_6", kPeerAddress.toString());
        settings.WriteString("NmeaPort", "export_id", "Bridge 2");
        IniFile platform(home.Path("Platform.ini"));
        platform.WriteString("Network", "FtpPort", QString::number(port));
        platform.WriteString("Network", "FtpUser", kLogin.user);
        platform.WriteString("Network", "FtpPassword", kLogin.password);
        return settings.Save() && platform.Save() && Start();
    }

    std::int32_t AddRoute(double latitude, const QString& name) {
        const std::vector<GeoPoint> points{ToGeoPoint(LatLon{latitude, 10.0}), ToGeoPoint(LatLon{latitude, 10.2})};
        return Built().data.user_data.routes.Create(points, name).value_or(0);
    }

    QWidget& Page() { return *Shared().form.findChild<QWidget*>("TabData"); }

    /// The names of the routes in the archive that the peer received.
    QStringList Received() {
        QStringList names;
        const auto members = ReadZip(peer_folder_.Path("TransferData.zip"), {"grivlv.dat"});
        if (!members || members->empty()) return names;
        for (const char* name : {"North", "South"}) {
            if (members->front().content.contains(name)) names << name;
        }
        return names;
    }

    TempFolder peer_folder_;
    FtpServer peer_;
};

TEST_F(DataPageTest, ExecuteSendsTheRoutesToTheOtherConsole) {
    ASSERT_TRUE(StartWithPeer());
    const std::int32_t north = AddRoute(54.6, "North");
    const std::int32_t south = AddRoute(54.2, "South");
    ASSERT_NE(north * south, 0);
    auto* operation = Page().findChild<QComboBox*>("rgDataData");
    ASSERT_NE(operation, nullptr);
    EXPECT_EQ(operation->itemText(0), "to Bridge 2");

    bool received = false;
    QObject::connect(&peer_, &FtpServer::ArchiveReceived, [&received] { received = true; });
    Page().findChild<QRadioButton*>("rbDataAll")->click();
    Page().findChild<QPushButton*>("btnDataExecute")->click();
    ASSERT_TRUE(WaitUntil([&] { return received; }));
    EXPECT_EQ(Received(), QStringList({"North", "South"}));
    const auto type = [this](std::int32_t id) {
        return Built().data.user_data.database.Object(ObjectKind::kRoute, id)->type;
    };
    EXPECT_EQ(type(north), route_type::kToTransfer) << "until the peer acknowledges it";

    // Only the route on the chart.
    received = false;
    Shared().routes.PrimaryRoute.id = south;
    Page().findChild<QRadioButton*>("rbDataShown")->click();
    ASSERT_TRUE(WaitUntil([this] { return Built().station.link.TransferCountdown() == 0; }));
    Page().findChild<QPushButton*>("btnDataExecute")->click();
    ASSERT_TRUE(WaitUntil([&] { return received; }));
    EXPECT_EQ(Received(), QStringList({"South"}));
}

TEST_F(DataPageTest, WithoutAnotherConsoleThereIsNothingToSendTo) {
    ASSERT_TRUE(Start());
    EXPECT_TRUE(Page().findChild<QWidget*>("gbDataTransfer")->isHidden());
}

}  // namespace
}  // namespace kestrova
