/*
 * Checks what becomes of received AIS sentences, from the six-bit text up to the target table,
 * own-ship data and the messages shown to the operator. AisBuilder packs the fields, Send passes
 * the sentence to the rig's parser on an input, and the test then reads the rig's state or what
 * the SensorNews signals brought. That state lasts through a test, so later steps build on the
 * slots, sensor ages and connections left by earlier ones. Sentences beginning !AIVDM speak of
 * other ships, those beginning !AIVDO of the own transponder.
 */
#include "ais_builder.h"
#include "sensor_rig.h"
#include "support/test_support.h"

namespace kestrova {
namespace {

constexpr std::int32_t kShip = 211000001;
constexpr LatLon kNear{54.1, 10};

class Ais : public testing::Test, public SensorRig {
protected:
    Ais() { Connect(SensorSlot::kAis); }
};

TEST(AisPayload, ReadsTheArmouring) {
    // 'w' is 63 and '`' is 40; 'X' lies in the gap of the alphabet and reads as 0, and so does the
    // fourth character, which the text does not have.
    EXPECT_EQ(AisPayload("w`X").AisPayloadBits(0, 24), (63 << 18) | (40 << 12));
    EXPECT_EQ(AisPayload("wwwww").SignedBits(1, 28), -1);
    // The text starts behind the 38-bit header, ends at '@' and loses its trailing spaces.
    EXPECT_EQ(AisPayload(AsView(AisBuilder(0, 0).Text("A 1  @JUNK").Payload())).AisPayloadText(38, 10), "A 1");
}

TEST_F(Ais, ReportsAreFilteredByPortRangeAndCompleteness) {
    settings.ais_active = 0;
    const QByteArray good = AisBuilder::Position(kShip, kNear).Sentence();
    // In turn: the wrong start character, 120 of the 168 bits, a ship 54 NM north of the near one,
    // own MMSI, and a full-length report at latitude 91 (54600000 / 600000).
    const QByteArray kDropped[] = {
        '$' + good.mid(1),
        "!AIVDM,1,1,,A," + AisBuilder::Position(kShip, kNear).Payload().left(20) + ",0",
        AisBuilder::Position(kShip, {55, 10}).Sentence(),
        AisBuilder::Position(kOwnMmsi, kNear).Sentence(),
        AisBuilder(1, kShip).Bits(23, 0).Bits(28, 6000000).Bits(27, 54600000).Bits(52, 0).Sentence(),
    };
    for (const QByteArray& sentence : kDropped) EXPECT_FALSE(Send(sentence).TargetsChanged) << sentence.data();
    // An input that AIS is not connected to counts only once multiport input is on.
    EXPECT_FALSE(Send(good, 1).TargetsChanged);
    settings.ais_multiport_input = true;
    EXPECT_TRUE(Send(good, 1).TargetsChanged);
    EXPECT_NEAR(targets[0].range, 6.01, 0.01);
    EXPECT_EQ(targets[0].course, 123.4F);
    settings.ais_active = 7;
    EXPECT_TRUE(Send(AisBuilder::Position(kShip, {55, 10}).Sentence()).TargetsChanged);
}

TEST_F(Ais, FragmentsMustBelongTogether) {
    // The position report puts the ship in slot 0, where its name can then be looked for.
    Send(AisBuilder::Position(kShip, kNear).Sentence());
    const QByteArray payload = AisBuilder::Voyage(kShip, "ALPHA").Payload();
    const QByteArray other = AisBuilder::Voyage(kShip + 1, "OTHER").Payload();
    const auto part = [](const char* numbering, const QByteArray& text) {
        return "!AIVDM," + QByteArray(numbering) + ",A," + text + ",0";
    };
    const QByteArray first = part("3,1,5", payload.left(30));
    const QByteArray second = part("3,2,5", payload.mid(30, 30));
    const QByteArray third = part("3,3,5", payload.mid(60));
    // The payload has 71 characters, cut as 30, 30 and 11. One character short it still decodes,
    // cut off after 62 it does not. Parts must come in order, from the first and under one
    // sequence number, though another message may run between them. The last case grows to 230
    // characters and is refused.
    const std::pair<QByteArrayList, bool> kCases[] = {
        {{first, second, third}, true},
        {{first, part("2,1,6", other.left(60)), second, part("2,2,6", other.mid(60)), third}, true},
        {{first, second, part("3,3,5", payload.mid(60).chopped(1))}, true},
        {{first, second, part("3,3,5", payload.mid(60, 2))}, false},
        {{first, third, second}, false},
        {{second, third}, false},
        {{first, second, part("3,3,6", payload.mid(60))}, false},
        {{first, part("3,2,5", payload.mid(30).leftJustified(100, '0')), part("3,3,5", QByteArray(100, '0'))}, false},
    };
    for (const auto& [sentences, decoded] : kCases) {
        // Otherwise a name decoded in an earlier case would pass for this one's.
        targets[0].name.clear();
        for (const QByteArray& sentence : sentences) Send(sentence);
        EXPECT_EQ(targets[0].name, decoded ? "ALPHA" : "") << sentences.join(' ').data();
    }
}

TEST_F(Ais, SafetyTextsReachTheOperator) {
    std::vector<ReceivedAisMessage> messages;
    QObject::connect(&news, &SensorNews::SafetyMessageReceived,
                     [&](const auto& message) { messages.push_back(message); });
    // The offset counts in steps of ten minutes and is negative to the east, so 12:00 UTC is shown
    // as 13:00.
    settings.time_zone = -6;
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    Send(AisBuilder(12, kShip).Bits(32, kShip + 1).Bits(2, 0).Text("NOT FOR US").Sentence());
    Send(AisBuilder(12, kShip).Bits(32, kOwnMmsi).Bits(2, 0).Text("KEEP CLEAR").Sentence());
    // The text of a sender whose last status was 15 is not passed on; after status 14 it is.
    for (const int status : {15, 14}) {
        Send(AisBuilder::Position(970000001, kNear, status).Sentence());
        Send(AisBuilder(14, 970000001).Bits(2, 0).Text("LIFERAFT 2").Sentence());
    }
    // Put back before the first ASSERT, which could leave the test early and hand a German locale
    // to the next one.
    QLocale::setDefault(before);
    ASSERT_EQ(messages.size(), 2U);
    // The computer's own short date and time, as elsewhere.
    EXPECT_EQ(messages[0].header, "01.06.26  13:00  211000001  Ad.Safe");
    EXPECT_EQ(messages[0].text, "KEEP CLEAR");
    EXPECT_EQ(messages[1].slot, 0);
    EXPECT_EQ(targets[0].name, "LIFERAFT 2");
}

TEST_F(Ais, StationsBecomeTargets) {
    // This message carries latitude before longitude, in thousandths of a minute: -3000000 / 60000
    // is 50 degrees south.
    const auto weather = AisBuilder(8, 2300057)
                             .Bits(2, 0)
                             .Bits(10, 1)
                             .Bits(6, 11)
                             .Bits(24, -3000000)
                             .Bits(25, -600000)
                             .Bits(5, 20)
                             .Bits(242, 0);
    int day = 0;
    QObject::connect(&news, &SensorNews::MetHydroReceived,
                     [&](auto, const auto& readings) { day = readings[MetReading::kDay]; });
    Send(weather.Sentence());
    // The repeat must find its old slot; the buoy below would not land in slot 1 otherwise.
    Send(weather.Sentence());
    EXPECT_EQ(day, 20);
    EXPECT_EQ(targets[0].pos, ToGeoPoint(LatLon{-50, -10}));
    EXPECT_EQ(targets[0].name, "METO/HYDRO");
    EXPECT_EQ(targets[0].static_block.epfd, AisStaticData::kEpfdMetHydro);

    Send(AisBuilder(21, 992111111)
             .Bits(5, 24)
             .Text("BUOY 1", 20)
             .Bits(1, 0)
             .Bits(28, 6000000)
             .Bits(27, 32460000)
             .Bits(40, 0)
             .Bits(1, 1)
             .Bits(8, 0xE6)
             .Bits(4, 0)
             .Sentence());
    EXPECT_EQ(targets[1].kind, TargetKind::kAisStation);
    EXPECT_EQ(targets[1].name, "BUOY 1");
    // The single set bit and the status byte 0xE6 after it yield these two flags.
    EXPECT_EQ(targets[1].correlation, aton_flag::kOffPosition | aton_flag::kUnlit);
}

TEST_F(Ais, AnExtendedClassBReportPlacesAndNamesTheShip) {
    const MinutePoint at = ToMinutePoint(kNear);
    // One message brings both position and static data here. It has no destination field, so a
    // fixed text takes that place; heading 511 means not available.
    const auto extended = AisBuilder(19, kShip)
                              .Bits(8, 0)
                              .Bits(10, 87)
                              .Bits(1, 0)
                              .Bits(28, at.lon)
                              .Bits(27, at.lat)
                              .Bits(12, 3359)
                              .Bits(9, 511)
                              .Bits(6, 46)
                              .Bits(4, 0)
                              .Text("CAPT.J.RIMES", 20)
                              .Bits(8, 70)
                              .Bits(9, 5)
                              .Bits(9, 21)
                              .Bits(6, 4)
                              .Bits(6, 4)
                              .Bits(4, 1)
                              .Bits(7, 0);
    EXPECT_TRUE(Send(extended.Sentence()).TargetsChanged);
    EXPECT_EQ(targets[0].pos, ToGeoPoint(kNear));
    EXPECT_EQ(targets[0].speed, 8.7F);
    EXPECT_EQ(targets[0].nav_status, ais_status::kClassB);
    EXPECT_EQ(targets[0].name, "CAPT.J.RIMES");
    EXPECT_EQ(targets[0].static_block.ship_type, 70);
    EXPECT_EQ(targets[0].static_block.dim_b, 21);
    EXPECT_EQ(targets[0].static_block.destination, "AiS class B");
}

TEST_F(Ais, OwnTransponderCanBeEverySensor) {
    Connect(SensorSlot::kPosition1, SentenceId::kPositionVdo);
    Connect(SensorSlot::kCogSog1, SentenceId::kCourseVdo);
    Connect(SensorSlot::kHeading1, SentenceId::kHeadingVdo);
    EXPECT_FALSE(Send(AisBuilder::Position(kShip, kNear).Sentence("!AIVDO")).PositionAccepted);
    // 3600 and 511 are the AIS values for course and heading not available: the position counts,
    // while both ages stay at -1.
    EXPECT_TRUE(Send(AisBuilder::Position(kOwnMmsi, kNear, 0, 3600, 511).Sentence("!AIVDO")).PositionAccepted);
    EXPECT_EQ(Age(SensorInput::kCourse1), -1);
    EXPECT_EQ(Age(SensorInput::kHeading1), -1);
    Send(AisBuilder::Position(kOwnMmsi, kNear).Sentence("!AIVDO"));
    Send(AisBuilder::Voyage(kOwnMmsi, "OURS").Sentence("!AIVDO"));
    EXPECT_EQ(ship.SensorRecords[0].Quality, FixQuality::kAis);
    EXPECT_EQ(ship.SensorRecords[0].Sog, 10.5F);
    EXPECT_EQ(ship.Heading, 120);
    EXPECT_EQ(targets.DialogRecord.name, "OURS");
    EXPECT_EQ(devices.AisOwnDataPort, 0);
    EXPECT_FALSE(targets.HasTarget(0));
}

TEST_F(Ais, TheTranspondersSecondHeadingStandsInOrIsCompared) {
    Connect(SensorSlot::kHeading2, SentenceId::kHeadingVdo);
    ship.SecondHeading = 7;
    Send(AisBuilder::Position(kOwnMmsi, kNear, 0, 1200, 120).Sentence("!AIVDO"));
    EXPECT_EQ(ship.Heading, 120);  // No first compass: it is own heading, and nothing to compare.
    EXPECT_EQ(ship.SecondHeading, 7);
    EXPECT_EQ(Age(SensorInput::kHeading2), 10);

    // With the first compass alive, the transponder's heading goes to the comparison only.
    ship.SensorDataAge[SensorInput::kHeading1] = 10;
    ship.Heading = 45;
    Send(AisBuilder::Position(kOwnMmsi, kNear, 0, 1300, 130).Sentence("!AIVDO"));
    EXPECT_EQ(ship.Heading, 45);
    EXPECT_EQ(ship.SecondHeading, 130);
}

TEST_F(Ais, TransponderAlarmsAndFailuresAreShown) {
    QStringList alarms;
    QObject::connect(&news, &SensorNews::TransponderAlarmRaised, [&](int, const QString& text) { alarms << text; });
    // Only an unacknowledged alarm (A,V) is shown, and while 26 is pending 32 is held back.
    Send("$AIALR,120000.00,001,A,A,AIS: acknowledged");
    Send("$AIALR,120000.00,026,A,V,AIS: no position");
    Send("$AIALR,120000.00,032,A,V,AIS: waits its turn");
    EXPECT_THAT(alarms, testing::ElementsAre("AIS: no position"));
    EXPECT_EQ(targets.PendingAisAlarmNumber, 26);

    // A transponder on a network line is heard as well: the acknowledgement goes back over that line.
    targets.PendingAisAlarmNumber.reset();
    const int network_line = kFirstNetworkInput + 1;
    Connect(SensorSlot::kAis, {}, network_line);
    Send("$AIALR,120000.00,027,A,V,AIS: on the network", network_line);
    EXPECT_EQ(targets.PendingAisAlarmNumber, 27);
    // Back to the default input, on which the two replies below arrive.
    Connect(SensorSlot::kAis);

    Send("$AIABK,211000001,A,12,0,0");
    Send("$AIABK,211000002,A,12,0,1");
    EXPECT_THAT(boxes.texts, testing::ElementsAre("to MMSI 211000002 unsuccessful"));
}

}  // namespace
}  // namespace kestrova
