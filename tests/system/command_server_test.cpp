/*
 * Talks to the console's command server as a viewer would, over TCP port 2006, and also tests the
 * command parsers directly, without a console. The first test fetches pictures one after another
 * over a single connection, the second occupies the port before the console starts, and the last
 * two give the parsers text to take, refuse or skip.
 */
#include <QImage>
#include <QTcpServer>
#include <QTcpSocket>

#include <gmock/gmock.h>

#include "links/view_commands.h"
#include "system/running_console.h"

namespace kestrova {
namespace {

/// Asks, and waits for the end of a JPEG picture.
QByteArray Ask(QTcpSocket& viewer, const QByteArray& command) {
    viewer.write(command + "\r\n");
    QByteArray reply;
    // FF D9 is the JPEG end marker. Each pass adds what has arrived, so a request must be answered
    // in full before the next, or two pictures could run together.
    EXPECT_TRUE(WaitUntil([&] { return (reply += viewer.readAll()).endsWith("\xFF\xD9"); })) << command.constData();
    return reply;
}

TEST(CommandServer, ServesTheScreenAndAChartViewOfItsOwn) {
    RunningConsole console;
    console.Start();
    QTcpSocket viewer;
    // The server may not be listening yet: a refused attempt falls back to the unconnected state
    // and is tried again, while one under way is left alone.
    ASSERT_TRUE(WaitUntil([&] {
        if (viewer.state() == QAbstractSocket::UnconnectedState) viewer.connectToHost(console.Address(), 2006);
        return viewer.state() == QAbstractSocket::ConnectedState;
    }));

    const QImage day = QImage::fromData(Ask(viewer, "$PZWQZ,1,1,0,0,800,600,50000,0"));
    const QImage night = QImage::fromData(Ask(viewer, "$PZWQZ,1,1,5,0,640,480,50000,0"));
    ASSERT_EQ(day.size(), QSize(800, 600));
    ASSERT_EQ(night.size(), QSize(640, 480));
    // Scaling to one pixel averages the picture, so views of different sizes can be compared.
    const auto brightness = [](const QImage& image) {
        return qGray(image.scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).pixel(0, 0));
    };
    EXPECT_LT(2 * brightness(night), brightness(day));

    const QByteArray dump = Ask(viewer, "$PZWQQ,1");
    // The first line feed ends the header, whose number must equal the count of bytes after it.
    const QByteArray jpeg = dump.mid(dump.indexOf('\n') + 1);
    EXPECT_TRUE(dump.startsWith("$SCDMP," + QByteArray::number(jpeg.size()) + "\r\n"));
    EXPECT_LT(2 * brightness(night), brightness(QImage::fromData(jpeg))) << "the bridge keeps its own colours";
}

TEST(CommandServer, SaysSoWhenItsPortIsTaken) {
    RunningConsole console;
    QTcpServer squatter;
    ASSERT_TRUE(squatter.listen(console.Address(), 2006));
    console.Start();
    const QByteArray warning = "The command server could not listen on " + console.Address().toString().toUtf8();
    EXPECT_TRUE(WaitUntil([&] { return console.Errors().contains(warning); })) << console.Errors().toStdString();
}

TEST(CommandServer, RefusesWhatIsIncompleteOrAbsurd) {
    for (const char* command : {"$PZWQZ,1,1,0,0,800,600", "$PZWQZ,1,1,0,0,99999,600,50000,0",
                                "$PZWQZ,1,1,0,0,800,-1,50000,0", "$PZWQZ,1,1,0,0,800,600,0,0", "$PZWQZ,3,10,10,1",
                                "$PZWQZ,2,2,10,30", "$PZWQQ,2,2,9830.0,N,00515.0,E", "$PZWQQ,9", "hello"}) {
        EXPECT_FALSE(ParseViewCommand(command)) << command;
    }
    EXPECT_TRUE(ParseViewCommand("$PZWQZ,3,10,10,0"));
    // 5830.000,N is 58 degrees 30 minutes, or 58.5; 00515.000,W is 5 + 15/60, negative to the
    // west, or -5.25.
    const ViewCommand centre = ParseViewCommand("$PZWQQ,2,2,5830.000,N,00515.000,W*00\r\n").value();
    EXPECT_EQ(std::get<CentreCommand>(centre).position, ToGeoPoint(LatLon{58.5, -5.25}));
}

TEST(CommandServer, FindsEveryRouteAcknowledgementOfAChunk) {
    const QByteArray tag(64, 'a');
    // Skipped are x, which is no number, command 80, which merely begins with 8, and the 5 with a
    // short tag; the last acknowledgement counts without a line end.
    EXPECT_THAT(ParseRouteAcknowledgements("$PZWQZ,8,600000001\r\n$PZWQZ,8,42*1A\r\n$PZWQZ,8,x\r\n$PZWQZ,80,1\r\n"
                                           "$PZWQZ,8,9," +
                                           tag + "\r\n$PZWQZ,8,5,abc\r\n$PZWQZ,8,7"),
                testing::ElementsAre(RouteAcknowledgement{600000001, {}}, RouteAcknowledgement{42, {}},
                                     RouteAcknowledgement{9, tag}, RouteAcknowledgement{7, {}}))
        << "a tag is the 64 digits of the replication key's";
    EXPECT_THAT(ParseRouteAcknowledgements("$PZWQZ,1,1,0,0,800,600,50000,0"), testing::IsEmpty());
    EXPECT_THAT(ParseRouteAcknowledgements("$PZWQQ,1\r\n$PZWQZ,8,42\r\n"), testing::IsEmpty())
        << "a chunk that asks for the screen is answered with the screen";
}

}  // namespace
}  // namespace kestrova
