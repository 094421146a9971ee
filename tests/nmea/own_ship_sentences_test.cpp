/*
 * Feeds NMEA sentences to the parser and checks what ends up in the ship's data, the alerts, the
 * clock commands and the autopilot heading signal. A test connects a sensor slot to a sentence and
 * port, sends text, then reads the state or the returned flags. Ports, slots and the age of each
 * input decide whether a reading counts, so many tests depend on their order: a fix comes before a
 * course, and a live first compass before a second. State builds up within a test, which is why
 * tables and helper lambdas reset ages or plant known values before a sentence.
 */
#include "sensor_rig.h"
#include "support/test_support.h"

namespace kestrova {
namespace {

using enum SensorInput;

// The bare body, without checksum or line end. Its fields give the values checked below: 2 is a
// differential fix, 08 the satellites, the talker GP the kind kGps, and 101530.50 a UTC second of
// 30.
constexpr char kGga[] = "$GPGGA,101530.50,5430.000,N,01015.000,W,2,08,0.9,5.0,M,,M,,";
// 5430.000,N is 54 degrees and 30 minutes, so 54.5; 01015.000,W is 10 degrees and 15 minutes west,
// so -10.25.
const GeoPoint kFix = ToGeoPoint(LatLon{54.5, -10.25});

class OwnShipSentences : public testing::Test, public SensorRig {
protected:
    // A reference into ship, so assigning {} to it clears the ship's own record. The base classes
    // are built before this member, so it can bind here.
    PositionSensorRecord& record = ship.SensorRecords[0];
};

TEST_F(OwnShipSentences, ASentenceMayBeCutAnywhere) {
    Connect(SensorSlot::kPosition1, SentenceId::kPositionGga);
    const QByteArray line = "noise" + AppendNmeaChecksum(kGga);
    // Each round splits the line in two reads. At cut 0 the first read is empty, and small cuts
    // fall within the noise ahead of the dollar sign.
    for (qsizetype cut = 0; cut < line.size(); ++cut) {
        // Clearing the record makes each round prove itself; otherwise the position left by the
        // round before would satisfy the check.
        record = {};
        parser.ParseSensorBuffer(0, AsView(line.left(cut)));
        // An unfinished sentence on port 1 comes between the two halves on port 0. It must not
        // disturb them, so each port needs its own partial line.
        parser.ParseSensorBuffer(1, "$GPGLL,other port");
        parser.ParseSensorBuffer(0, AsView(line.mid(cut)));
        ASSERT_EQ(record.position, kFix) << cut;
    }
    EXPECT_EQ(record.Quality, FixQuality::kDifferential);
    EXPECT_EQ(record.Satellites, 8);
    EXPECT_EQ(record.Talker, PositionKind::kGps);
    EXPECT_EQ(ship.OwnPositionText, "5430.000,N,01015.000,W");
    EXPECT_EQ(ship.UtcSecond, 30);
    EXPECT_EQ(Age(kPosition1), 10);
}

TEST_F(OwnShipSentences, FramingDecidesWhatIsTaken) {
    const auto taken = [this](std::initializer_list<QByteArray> reads) {
        // Zero is planted first, so 17 can come only from the reads of this call and not from an
        // earlier one.
        ship.WaterTemperature = 0;
        for (const QByteArray& bytes : reads) parser.ParseSensorBuffer(0, AsView(bytes));
        return ship.WaterTemperature == 17;
    };
    const QByteArray good = AppendNmeaChecksum("$YXMTW,17,C");
    const auto of_length = [](int length) {
        // The padding stops 3 short to leave room for the star and two checksum digits, and the
        // line end is not counted. For 159 the body is filled to 156 characters. So 159 is the
        // longest sentence taken here and 160 is refused.
        return AppendNmeaChecksum(QByteArray("$YXMTW,17,").leftJustified(length - 3, 'x'));
    };
    // Text between the checksum and the line end does no harm, and a bare line feed ends the
    // sentence.
    EXPECT_TRUE(taken({good.trimmed() + ",trailer\n"}));
    EXPECT_FALSE(taken({"$YXMTW,17,C*00\r\n"}));
    EXPECT_TRUE(taken({of_length(159)}));
    EXPECT_FALSE(taken({of_length(160)}));
    // A new dollar sign drops the unfinished sentence before it, so the whole one that follows is
    // still read. The next check does the same after 5000 characters without a line end.
    EXPECT_TRUE(taken({"$GPGGA,cut", good}));
    EXPECT_TRUE(taken({"$" + QByteArray(5000, ',') + good}));
    EXPECT_TRUE(taken({"$YXMTW,17\r\n"})) << "the last field is whole without a checksum";
    // From here a sentence without a checksum is refused, though one was taken just above. The
    // setting stays for the rest of the test.
    settings.tc_ap_type = AutopilotType::kNp2025;
    EXPECT_FALSE(taken({"$YXMTW,17,C\r\n"}));
    parser.ParseSensorBuffer(0, "$PRTNS,P,54.5,10.25,350\r\n");
    EXPECT_EQ(devices.streamers.reference_heading, 350) << "a streamer system sends no checksum";
    choices.ReplayActive = true;
    // This sentence has a good checksum, so it is the replay that keeps it out.
    EXPECT_FALSE(taken({good}));
}

TEST_F(OwnShipSentences, OnlyAValidFixOfTheSelectedSentenceCounts) {
    using enum SentenceId;
    // Each row holds the selected sentence, the text sent and whether it counts. 8454.000 is 84.9
    // degrees and passes, while 8530.000 is 85.5 and does not. In GNS one D among the mode letters
    // is enough, as ND passes and NN fails. An empty time does not spoil a fix, but position 0,0,
    // the letter O among the digits, or mode N or E does.
    const std::tuple<SentenceId, const char*, bool> kCases[] = {
        {kPositionRmc, kGga, false},
        {kPositionGga, "$GPGGA,,5400.000,N,01012.300,E,1,,,,,,,,", true},
        {kPositionGga, "$GPGGA,101530,5430.000,N,01015.000,E,0,08,0.9,,,,,,", false},
        {kPositionGga, "$GPGGA,101530,,N,01015.000,E,1,08,0.9,,,,,,", false},
        {kPositionGga, "$GPGGA,101530,8454.000,N,01015.000,E,1", true},
        {kPositionGga, "$GPGGA,101530,8530.000,N,01015.000,E,1", false},
        {kPositionGns, "$GNGNS,101530,5430.000,N,01015.000,E,ND,08,0.9,,,,,S", true},
        {kPositionGns, "$GNGNS,101530,5430.000,N,01015.000,E,NN,08,0.9,,,,,S", false},
        {kPositionGll, "$GPGLL,5430.000,N,01015.000,E,101530,A", true},
        {kPositionGll, "$GPGLL,5430.000,N,01015.000,E,101530,V,A", false},
        {kPositionGll, "$GPGLL,6000.000,N,02327.429,E,105415,A,D", true},
        {kPositionGll, "$GPGLL,6000.000,N,02300.000,E,105415,A,D", true},
        {kPositionGll, "$GPGLL,0000.000,N,00000.000,E,105415,A,D", false},
        {kPositionGll, "$GPGLL,6000.000,N,02327.429,E,105415,A,N", false},
        {kPositionGll, "$GPGLL,60OO.000,N,02327.429,E,105415,A,D", false},
        {kPositionGga, "$GPGGA,105415,6000.000,N,02300.000,E,1,08,0.9,,,,,,", true},
        {kPositionRmc, "$GPRMC,105415,A,6000.000,N,02327.429,E,0.0,,010626,,", true},
        {kPositionRmc, "$GPRMC,105415,V,6000.000,N,02327.429,E,0.0,,010626,,", false},
        {kPositionRmc, "$GPRMC,101530,A,5430.000,N,01015.000,E,0.0,,010626,,", true},
        {kPositionRmc, "$GPRMC,101530,A,5430.000,N,01015.000,E,0.0,,010626,,,E", false},
    };
    for (const auto& [id, sentence, accepted] : kCases) {
        // Without this reset an accepted row would leave the sensor alive, and a refused row after
        // it would fail the last check.
        ship.SensorDataAge = {};
        Connect(SensorSlot::kPosition1, id);
        // The same text goes to port 1 first, where the slot is not connected, so even a valid fix
        // must be refused there.
        EXPECT_FALSE(Send(sentence, 1).PositionAccepted);
        EXPECT_EQ(Send(sentence).PositionAccepted, accepted) << sentence;
        EXPECT_EQ(ship.SensorDataAge.IsAlive(kPosition1), accepted) << sentence;
    }
}

TEST_F(OwnShipSentences, TheSecondSensorIsRecordedButIsOwnPositionOnlyWhenPrimary) {
    Connect(SensorSlot::kPosition2, SentenceId::kPositionGga);
    Connect(SensorSlot::kCogSog2, SentenceId::kCourseVtg);
    Send("$GPVTG,94.4,T,,M,8.5,N,16.0,K,D");
    EXPECT_EQ(Age(kCourse2), -1) << "no course without a fix";
    EXPECT_FALSE(Send(kGga).PositionAccepted);
    Send("$GPVTG,94.4,T,,M,8.5,N,16.0,K,D");
    // An empty VTG must leave the stored course and speed as they were, which the checks on 94.4
    // and 8.5 below show.
    Send("$GPVTG,,T,,M,,N,,K");
    EXPECT_EQ(ship.SensorRecords[1].position, kFix);
    // The F matters: 94.4 has no exact binary form, so the float in the record would not equal the
    // double 94.4.
    EXPECT_EQ(ship.SensorRecords[1].Cog, 94.4F);
    EXPECT_EQ(ship.SensorRecords[1].Sog, 8.5F);
    ship.PrimaryPositionSource = PositionSource::kSensor2;
    EXPECT_TRUE(Send(kGga).PositionAccepted);
    // The same sentence came before, when sensor 2 was not primary. Its record was filled then, so
    // this second fix counts as unchanged.
    EXPECT_TRUE(ship.SensorRecords[1].Unchanged);
}

// Two sensors set to one port and sentence are one receiver seen twice: each record follows it, so that either can
// be chosen as the own position.
TEST_F(OwnShipSentences, OneSentenceForBothSensorsUpdatesBothRecords) {
    Connect(SensorSlot::kPosition1, SentenceId::kPositionGga);
    Connect(SensorSlot::kPosition2, SentenceId::kPositionGga);
    ship.PrimaryPositionSource = PositionSource::kSensor2;
    EXPECT_TRUE(Send(kGga).PositionAccepted);
    for (const int index : {0, 1}) {
        EXPECT_EQ(ship.SensorRecords[index].position, kFix) << index;
        EXPECT_EQ(ship.SensorRecords[index].Satellites, 8) << index;
    }
    EXPECT_EQ(Age(kPosition1), 10);
    EXPECT_EQ(Age(kPosition2), 10);
    EXPECT_EQ(ship.OwnPositionText, "5430.000,N,01015.000,W");
}

TEST_F(OwnShipSentences, TheClockIsSetOnceAndThenCheckedOnTheHour) {
    Connect(SensorSlot::kPosition1, SentenceId::kPositionRmc);
    // Sets the computer's clock, sends one RMC sentence and tells whether a clock command came of
    // it. The exchange also empties the list, so one call's command is not counted in the next.
    const auto sets_clock = [this](const QByteArray& time, QTime computer, const char* validity = "A") {
        clock.SetUtc(QDateTime(QDate(2026, 6, 1), computer, Qt::UTC));
        Send("$GPRMC," + time + ',' + validity + ",5430.000,N,01015.000,E,5,90,020626,,,A");
        return !std::exchange(clock_commands, {}).isEmpty();
    };
    // The refusals come before the first good time. Once the clock has been set, 101531 no longer
    // sets it, so a false result there would say nothing about validity or an empty time.
    EXPECT_FALSE(sets_clock("101530", {12, 0}, "V"));
    EXPECT_EQ(ship.UtcDay, 0);
    EXPECT_FALSE(sets_clock("", {12, 0}));
    EXPECT_TRUE(sets_clock("101530", {12, 0}));
    EXPECT_FALSE(sets_clock("101531", {12, 0}));
    // On the hour a difference of 5 seconds is let pass and 6 is corrected. The sentence's date is
    // a day after the computer's in both, so the date does not count towards the difference.
    EXPECT_FALSE(sets_clock("030000", {3, 0, 5}));
    EXPECT_TRUE(sets_clock("030000", {3, 0, 6}));
    // 23:00 is also a full hour and eleven hours off, yet no command is expected: a full hour
    // alone is not enough.
    EXPECT_FALSE(sets_clock("230000", {12, 0}));

    Send("$GPZDA,081500.00,03,06,2026,00,00");
    // An empty ZDA must not wipe the time that the one before it gave.
    Send("$GPZDA,,,,,,");
    sets_clock("101530", {12, 0});
    EXPECT_EQ(ship.UtcHour, 8) << "ZDA holds over the time of the fix";
}

TEST_F(OwnShipSentences, AnotherDatumRaisesAnAlertWhileTheSensorLives) {
    Connect(SensorSlot::kPosition1, SentenceId::kPositionGga);
    // No fix has arrived yet, so the sensor is not alive and its datum raises nothing. The same
    // sentence after a fix does.
    Send("$GPDTM,W72,,0,N,0,E,0,W84");
    EXPECT_FALSE(IsActive(AlertCode::kWrongDatum1));
    Send(kGga);
    Send("$GPDTM,W72,,0,N,0,E,0,W84");
    EXPECT_TRUE(IsActive(AlertCode::kWrongDatum1));
    // The reference datum at the end is W84 in each of these sentences; it is the first field that
    // raises or clears the alert.
    Send("$GPDTM,W84,,0,N,0,E,0,W84");
    EXPECT_FALSE(IsActive(AlertCode::kWrongDatum1));
}

TEST_F(OwnShipSentences, AnEmptyEssentialFieldIsNoData) {
    using enum SentenceId;
    // Each row pairs a sentence lacking the field its slot needs with one that has it. Zero is a
    // reading: heading 0.0, wind 0 and log speed 0 must count. A VHW with just a speed is no
    // heading, and one with just a heading is no water speed. Slots are written in full because
    // SensorInput has enumerators of the same names.
    const std::tuple<SensorSlot, SentenceId, SensorInput, const char*, const char*> kCases[] = {
        {SensorSlot::kHeading1, kHeadingHdt, kHeading1, "$HEHDT,,T", "$HEHDT,0.0,T"},
        {SensorSlot::kHeading1, kHeadingThs, kHeading1, "$HETHS,,A", "$HETHS,10,A"},
        {SensorSlot::kHeading1, kHeadingVhw, kHeading1, "$VWVHW,,T,,M,5,N,,K", "$VWVHW,10,T,,M,,N,,K"},
        {SensorSlot::kHeading1, kHeadingOsd, kHeading1, "$RAOSD,,A,10,W,5,W,,,N", "$RAOSD,10,A,,,,,,,"},
        {SensorSlot::kWaterSpeed, kWaterOsd, kWaterSpeed, "$RAOSD,10,A,10,W,,W,,,N", "$RAOSD,,V,,,5,W,,,N"},
        {SensorSlot::kWaterSpeed, kWaterVhw, kWaterSpeed, "$VWVHW,10,T,,M,,N,,K", "$VWVHW,,T,,M,0,N,,K"},
        {SensorSlot::kWaterSpeed, kWaterVbw, kWaterSpeed, "$VDVBW,,,A,,,V", "$VDVBW,9.7,,A,,,V"},
        {SensorSlot::kWaterSpeed, kWaterCombined, kWaterSpeed, "$PZWQC,0,0,,12", "$PZWQC,0,0,5,12"},
        {SensorSlot::kDepth, kDepthDpt, kDepth, "$SDDPT,,0.5", "$SDDPT,12.5,"},
        {SensorSlot::kDepth, kDepthDbt, kDepth, "$SDDBT,,f,,M,,F", "$SDDBT,7.7,f,,M,,F"},
        {SensorSlot::kWind, {}, kWind, "$WIMWV,10,R,,N,A", "$WIMWV,10,R,0,N,A"},
        {SensorSlot::kPosition1, {}, kTime, "$GPZDA,,,,,,", "$GPZDA,000000,01,06,2026,,"},
        {SensorSlot::kOption1, {}, kCurrent, "$IIVDR,,T,,M,,N", "$IIVDR,10,T,,M,1.5,N"},
    };
    for (const auto& [slot, id, input, empty, filled] : kCases) {
        ship.SensorDataAge = {};
        Connect(slot, id);
        Send(empty);
        EXPECT_EQ(Age(input), -1) << empty;
        Send(filled);
        // Only the sign is checked, because lifetimes differ between inputs: other tests expect 10
        // for a position and 30 for a combined depth.
        EXPECT_GT(Age(input), 0) << filled;
    }
}

// With a good checksum, "50E5880\\" was read as 50 knots and "194.5TVS3" as a course: a field is a number whole or
// it is none, and a course that is not given is not 000.
TEST_F(OwnShipSentences, AFieldIsANumberWholeOrNone) {
    Connect(SensorSlot::kPosition1, SentenceId::kPositionRmc);
    Connect(SensorSlot::kCogSog1, SentenceId::kCourseRmc);
    Connect(SensorSlot::kHeading1, SentenceId::kHeadingHdt);
    const auto rmc = [](const char* sog, const char* cog) {
        return QByteArray("$GPRMC,101530,A,5430.000,N,01015.000,E,") + sog + ',' + cog + ",010626,,,A";
    };
    // Plants 5 knots and 90 degrees, so a refused field shows as the old value. The RMC carries a
    // fix as well, which a course needs before it is taken.
    const auto course_is = [&](const char* sog, const char* cog, float kept_sog, float kept_cog) {
        record.Sog = 5;
        record.Cog = 90;
        Send(rmc(sog, cog));
        return record.Sog == kept_sog && record.Cog == kept_cog;
    };
    EXPECT_TRUE(course_is("12.5", "194.5", 12.5F, 194.5F));
    EXPECT_TRUE(course_is("50E5880\\", "194.5", 5, 90)) << "the whole sentence is spoilt";
    EXPECT_TRUE(course_is("12.5", "194.5TVS3", 5, 90));
    EXPECT_TRUE(course_is("0.0", "", 0, 90)) << "at rest: the speed is given, the course is not";
    EXPECT_TRUE(course_is(" +12.5", "7  ", 12.5F, 7)) << "blanks and a sign around the digits are no harm";

    Connect(SensorSlot::kCogSog1, SentenceId::kCourseVtg);
    record.Cog = 90;
    Send("$GPVTG,45x,T,,M,8.5,N,16.0,K,A");
    EXPECT_EQ(record.Cog, 90);
    Send("$GPVTG,,T,,M,8.5,N,16.0,K,A");
    EXPECT_EQ(record.Cog, 90);
    EXPECT_EQ(record.Sog, 8.5F);

    // Read as hexadecimal or with an exponent, 0x10 would be 16 and 1e2 would be 100, both
    // possible headings, so a lenient number reader would let them through.
    for (const char* heading : {"123.4.5", "12-3", "0x10", "1e2", "-"}) {
        ship.Heading = 7;
        EXPECT_FALSE(Send(QByteArray("$HEHDT,") + heading + ",T").HeadingReceived) << heading;
    }
}

TEST_F(OwnShipSentences, TheSecondCompassTakesOverWhenTheFirstIsLost) {
    Connect(SensorSlot::kHeading1, SentenceId::kHeadingHdt, 0);
    Connect(SensorSlot::kHeading2, SentenceId::kHeadingHdt, 1);
    // With this set the heading is turned by 180 degrees: 190 becomes 10, 191 becomes 11 and 192
    // becomes 12.
    settings.backward = true;
    EXPECT_TRUE(Send("$HEHDT,190.0,T").HeadingReceived);
    EXPECT_FALSE(Send("$HEHDT,191.0,T", 1).HeadingReceived);
    EXPECT_EQ(ship.Heading, 10);
    EXPECT_EQ(ship.SecondHeading, 11);
    // An age of -1 stands for a lost input, so the first compass can be lost without waiting for
    // its time to run out.
    ship.SensorDataAge[kHeading1] = -1;
    Send("$HEHDT,192.0,T", 1);
    EXPECT_EQ(ship.Heading, 12);

    // The talker decides too: HC is refused, and GP is taken until the autopilot type changes
    // below. 361 fails on its range.
    EXPECT_FALSE(Send("$HCHDT,1,T").HeadingReceived);
    EXPECT_FALSE(Send("$HEHDT,361,T").HeadingReceived);
    EXPECT_TRUE(Send("$GPHDT,1,T").HeadingReceived);
    settings.tc_ap_type = AutopilotType::kNp2025;
    EXPECT_FALSE(Send("$GPHDT,1,T").HeadingReceived);
}

// The second compass's bad heading cost the log's speed on the same sentence while the first compass steered.
TEST_F(OwnShipSentences, ABadSecondHeadingKeepsTheWaterSpeed) {
    Connect(SensorSlot::kHeading1, SentenceId::kHeadingVhw, 0);
    Connect(SensorSlot::kHeading2, SentenceId::kHeadingVhw, 1);
    Connect(SensorSlot::kWaterSpeed, SentenceId::kWaterVhw, 1);
    // Makes the first compass live, so that the second one's sentence is not the source of own
    // heading.
    Send("$HEVHW,90.0,T,,M,,N,,");
    ship.SecondHeading = 7;
    Send("$VWVHW,400.0,T,,M,5.5,N,,", 1);
    EXPECT_EQ(ship.WaterSpeed, 5.5F);
    EXPECT_EQ(ship.SecondHeading, 7) << "the heading itself is refused";
    EXPECT_EQ(ship.Heading, 90);

    ship.SensorDataAge[kHeading1] = -1;
    ship.WaterSpeed = 0;
    Send("$VWVHW,400.0,T,,M,6.5,N,,", 1);
    EXPECT_EQ(ship.WaterSpeed, 0) << "from the compass that steers, a bad heading ends the sentence";
    Send("$VWVHW,95.0,T,,M,6.5,N,,", 1);
    EXPECT_EQ(ship.WaterSpeed, 6.5F);
    EXPECT_EQ(ship.Heading, 95);
}

TEST_F(OwnShipSentences, TheAutopilotsPortGivesItsPanelAHeading) {
    std::vector<float> shown;
    // Without a receiver object the lambda runs directly when the signal is emitted, so the list
    // is already filled when Send returns.
    QObject::connect(&news, &SensorNews::AutopilotHeadingReceived, [&](float heading) { shown.push_back(heading); });
    Connect(SensorSlot::kHeading1, SentenceId::kHeadingHdt, 0);
    Connect(SensorSlot::kTrackControl, {}, 2);
    settings.tc_ap_type = AutopilotType::kNp2025;
    Send("$HEHDT,10.0,T");
    Send("$HEHDT,93.5,T", 2);
    // The V does not stop this one: the panel still gets 94.0. The next sentence is dropped for
    // its GP talker.
    Send("$HEHDT,94.0,V", 2);
    Send("$GPHDT,95.0,T", 2);
    Send("$HETHS,96.5,A", 2);
    EXPECT_THAT(shown, testing::ElementsAre(93.5F, 94.0F, 96.5F)) << "only the autopilot's port, by its talker rule";
    EXPECT_EQ(ship.Heading, 10) << "it is not own heading";
}

TEST_F(OwnShipSentences, CombinedSensorCurrentAndRadarCompass) {
    // The other console's depth is already below the surface; its wind comes with it when the wind is on that port.
    settings.draught = 50;
    // These offsets are there to be ignored. Applied as for an ordinary sounder they would turn
    // 12.5 into 12.5 - 1.4 + 5 = 16.1.
    settings.boat_transducer = 14;
    Connect(SensorSlot::kDepth, SentenceId::kDepthCombined);
    Connect(SensorSlot::kWind);
    Send("$PZWQC,3,1,5.5,12.5,0,270,8");
    EXPECT_FLOAT_EQ(ship.Depth, 12.5);
    EXPECT_EQ(ship.TrueWindDirection, 270);
    EXPECT_EQ(ship.TrueWindSpeed, 8);
    EXPECT_EQ(ship.SounderValueA, 270) << "the track ring keeps them beside the depth";
    EXPECT_EQ(ship.SounderValueB, 8);
    EXPECT_EQ(Age(kDepth), 30);
    EXPECT_EQ(Age(kWind), 30);

    Send("$IIVDR,45,T,40,M,1.5,N");
    // Here M and T have changed places, so the sentence is refused and the set of 45 and drift of
    // 1.5 remain.
    Send("$IIVDR,90,M,80,T,2.5,N");
    EXPECT_EQ(ship.CurrentSet, 45);
    EXPECT_EQ(ship.CurrentDrift, 1.5);
    EXPECT_EQ(Age(kCurrent), 10);

    // The radar's own-ship data feeds the second compass even while the first lives, and needs status A.
    Connect(SensorSlot::kHeading1, SentenceId::kHeadingHdt, 0);
    Connect(SensorSlot::kHeading2, SentenceId::kHeadingOsd, 1);
    Send("$HEHDT,100,T");
    EXPECT_FALSE(Send("$RAOSD,120,A,118,W,5,W,,,N", 1).HeadingReceived);
    Send("$RAOSD,130,V,118,W,5,W,,,N", 1);
    EXPECT_EQ(ship.Heading, 100);
    EXPECT_EQ(ship.SecondHeading, 120);
    ship.SensorDataAge[kHeading1] = 0;  // lost this very second: an HDT of the second compass would do nothing
    Send("$RAOSD,140,A,118,W,5,W,,,N", 1);
    EXPECT_EQ(ship.Heading, 100);
    EXPECT_EQ(ship.SecondHeading, 140);
}

TEST_F(OwnShipSentences, TurnRudderAndDualAxisLog) {
    Connect(SensorSlot::kTrackControl, {}, 2);
    Connect(SensorSlot::kWaterSpeed, SentenceId::kWaterVbw);
    Send("$TIROT,  -3.5,A");
    // Port 2 belongs to the track control, so its rate of 0.0 must not replace the -3.5 from port
    // 0. One check after the V sentence covers both refusals.
    Send("$TIROT,0.0,A", 2);
    Send("$TIROT,9,V");
    EXPECT_EQ(ship.RateOfTurn, -3.5);
    // Each rudder has its own status: starboard is taken with A while port, with V, stays 0.
    Send("$IIRSA,10.5,A,-4,V");
    EXPECT_EQ(ship.RudderStarboard, 10.5);
    EXPECT_EQ(ship.RudderPort, 0);
    Send("$VDVBW,9.5,0.0,A,8.5,0.0,A,,V,0.25,A");
    EXPECT_EQ(ship.LongitudinalGroundSpeed.knots, 8.5);
    EXPECT_EQ(ship.TransverseGroundSpeed.valid, -1);
    EXPECT_EQ(ship.SternTransverseSpeed.knots, 0.25);
}

TEST_F(OwnShipSentences, DepthIsMeasuredFromTheSurface) {
    // Draught and transducer depth are in tenths of a metre: 50 is 5 m and 14 is 1.4 m.
    settings.draught = 50;
    settings.boat_transducer = 14;
    Connect(SensorSlot::kDepth, SentenceId::kDepthDbt);
    Send("$SDDBT,0.0,f,0.0,M,5.0,F");
    // Feet and metres are zero, so the 5 fathoms count: 5 x 1.8288 = 9.144 m below the keel
    // offset. Taking off 1.4 and adding the draught of 5 gives 12.744.
    EXPECT_FLOAT_EQ(ship.Depth, 9.144 - 1.4 + 5);
    Connect(SensorSlot::kDepth, SentenceId::kDepthDpt);
    Send("$SDDPT,20,-1.5");
    // The sentence's own offset takes the place of the setting: 20 - 1.5 + 5 = 23.5. It differs
    // from the set 1.4 by 0.1, which raises no alert; -1.7 differs by 0.3 and does.
    EXPECT_FLOAT_EQ(ship.Depth, 23.5);
    EXPECT_FALSE(IsActive(AlertCode::kSounderPosition));
    Send("$SDDPT,20,-1.7");
    EXPECT_TRUE(IsActive(AlertCode::kSounderPosition));
    // Aground: less water under the keel than none.
    Send("$SDDPT,-3.0,-1.5");
    EXPECT_FLOAT_EQ(ship.Depth, 0.5);
}

TEST_F(OwnShipSentences, EachFormOfTheWindGivesTheOther) {
    Connect(SensorSlot::kWind);
    ship.Sog = 10;
    ship.HeadingCopy = 350;
    Send("$WIMWV,0,R,36,K,A");
    // 36 km/h is 10 m/s from right ahead. The ship's 10 knots make about 5.14 m/s of that, which
    // leaves about 4.86 of true wind from the heading, 350.
    EXPECT_NEAR(ship.TrueWindSpeed, 4.857, 0.001);
    EXPECT_NEAR(ship.TrueWindDirection, 350, 0.01);
    Send("$WIMWV,260,T,10,N,A");
    // Wind from 260 on a heading of 350 comes from 90 degrees to port at 10 knots, or 5.144 m/s.
    // The ship's own 10 knots add as much from ahead, so the sum lies midway at 315 and is longer
    // by the root of 2.
    EXPECT_NEAR(ship.RelativeWindAngle, 315, 0.01);
    EXPECT_NEAR(ship.RelativeWindSpeed, 5.144 * std::sqrt(2), 0.001);
}

}  // namespace
}  // namespace kestrova
