/*
 * Checks how radar sentences end up in the target table, passing from the rig's parser to the
 * radar target parser registered with it. TTM and TTD sentences both file targets, here under 1000
 * plus the radar's own number. OSD supplies the heading that makes relative bearings true, and TLB
 * labels name TTD targets or tie them to a TTM number. TTD payloads are put together bit by bit,
 * so that a test can spoil a single field. A refused sentence must leave the targets and the
 * radar's state as they were.
 */
#include "nmea/radar/radar_target_parser.h"
#include "sensor_rig.h"
#include "support/test_support.h"
#include "targets/association/target_connector.h"

namespace kestrova {
namespace {

// Raw field values of one record: distance in hundredths of a mile, bearing in tenths of a degree.
// A field with all its bits set holds no value, which is 4095 in twelve bits and 16383 in
// fourteen.
struct TtdTarget {
    int number = 1;
    int status = 4;
    int distance = 1234;
    int bearing = 900;
    int heading = 4095;
    int correlation = 0;
};

// Packs one record of 90 bits into 15 characters of six bits, so no fill bits are needed. The
// fixed 105 and 2700 are read back as a speed of 10.5 and a course of 270.
QByteArray Record(const TtdTarget& target) {
    const std::pair<int, int> fields[] = {{2, 0},
                                          {10, target.number},
                                          {12, target.bearing},
                                          {12, 105},
                                          {12, 2700},
                                          {12, target.heading},
                                          {3, target.status},
                                          {1, 0},
                                          {14, target.distance},
                                          {4, 0},
                                          {8, target.correlation}};
    QByteArray bits;
    // rightJustified() pads but does not cut: a value too wide for its field would shift the
    // fields after it.
    for (const auto& [width, value] : fields) bits += QByteArray::number(value, 2).rightJustified(width, '0');
    QByteArray payload;
    for (int i = 0; i < bits.size(); i += 6) {
        const int symbol = bits.mid(i, 6).toInt(nullptr, 2);
        // Six-bit armour leaves out the codes 88 to 95: 39 becomes 87 (W) and 40 becomes 96 (the
        // backquote).
        payload += static_cast<char>(symbol + (symbol < 40 ? 48 : 56));
    }
    return payload;
}

struct RadarTargets : testing::Test, SensorRig {
    RadarTargets() {
        settings.conning_radar = true;
        ship.PositionReceived = true;
        Connect(SensorSlot::kRadarTargets1, SentenceId::kTargetsTtm);
        // The rig's parser exists before the radar parser does, so it is told of it here; both
        // must be in place before the first Send().
        parser.SetTrackedTargetParser(radar);
    }
    // Connects the same slot again with the other sentence, since a TTD is ignored while the slot
    // is set to TTM.
    void UseTtd() { Connect(SensorSlot::kRadarTargets1, SentenceId::kTargetsTtd); }
    // Part 1 of 1 with an empty sequential id, and 0 fill bits at the end.
    void SendTtd(const QByteArray& payload) { Send("!RATTD,01,01,," + payload + ",0"); }
    // Gives null where no target has that number, which the tests use to show that nothing was
    // filed.
    const Arpa_typ* Find(int id) const {
        const std::optional<int> slot = slots.FindByNumber(id);
        return slot ? &targets[*slot] : nullptr;
    }

    // The connector must stay declared ahead of the radar parser, which is built from it.
    target_connector connector{targets, settings};
    RadarTargetParser radar{targets, slots, updater, connector, settings};
};

TEST_F(RadarTargets, TtmFilesATargetInMilesAndKnots) {
    Send("$RATTM,05,10.0,045.0,T,20.0,090.0,T,1.0,-3.0,K,FERRY,T,R,235959.50,A");
    const Arpa_typ* target = Find(1005);
    ASSERT_TRUE(target);
    // The unit K applies to distances and speed alike: 10 km is 5.3996 miles and 20 km/h is 10.799
    // knots. The TCPA is in minutes and stays -3.
    EXPECT_NEAR(target->range, 5.3996, 1e-3);
    EXPECT_NEAR(target->speed, 10.799, 1e-3);
    EXPECT_NEAR(target->cpa, 0.54, 1e-3);
    EXPECT_EQ(target->tcpa, -3);
    EXPECT_EQ(target->bearing, 45);
    EXPECT_EQ(target->name, "FERRY");
    EXPECT_EQ(target->tt_flags, tt_flag::kReference);
    EXPECT_EQ(target->acq_type, Acquisition::kAutomatic);

    // A lost target may leave the other fields empty. The raised age is what marks it as gone.
    Send("$RATTM,05,,,,,,,,,,,L,,,");
    EXPECT_GT(target->age, 60);
}

TEST_F(RadarTargets, OneBadFieldRejectsATtm) {
    // In turn: a number of three digits, no bearing, a bearing of 360, a negative distance, two
    // decimal points, no unit, a broken ^ escape, no status, an hour of 24, and a missing last
    // field.
    for (const char* sentence : {
             "$RATTM,100,1.2,045.0,T,10.0,090.0,T,0.5,3.0,N,,T,,,A",
             "$RATTM,05,1.2,,T,10.0,090.0,T,0.5,3.0,N,,T,,,A",
             "$RATTM,05,1.2,360.0,T,10.0,090.0,T,0.5,3.0,N,,T,,,A",
             "$RATTM,05,-1.2,045.0,T,10.0,090.0,T,0.5,3.0,N,,T,,,A",
             "$RATTM,05,1.2.3,045.0,T,10.0,090.0,T,0.5,3.0,N,,T,,,A",
             "$RATTM,05,1.2,045.0,T,10.0,090.0,T,0.5,3.0,,,T,,,A",
             "$RATTM,05,1.2,045.0,T,10.0,090.0,T,0.5,3.0,N,A^2,T,,,A",
             "$RATTM,05,1.2,045.0,T,10.0,090.0,T,0.5,3.0,N,,,,,A",
             "$RATTM,05,1.2,045.0,T,10.0,090.0,T,0.5,3.0,N,,T,,240000,A",
             "$RATTM,05,1.2,045.0,T,10.0,090.0,T,0.5,3.0,N,,T,,",
         }) {
        Send(sentence);
        EXPECT_TRUE(targets[0].IsFree()) << sentence;
    }
    // A refused sentence must not count as a sign of life from the radar either.
    EXPECT_EQ(targets.radars[0].ttm_age, 0);
}

TEST_F(RadarTargets, OsdIsTakenOnlyWhole) {
    const std::pair<const char*, bool> sentences[] = {
        {"$RAOSD,,,,,,,,,", true},
        {"$RAOSD,100.0,V,,,,,,,", true},
        {"$RAOSD,100.0,,101.0,B,10.0,B,,,N", false},
        {"$RAOSD,360.0,A,101.0,B,10.0,B,,,N", false},
        {"$RAOSD,100.0,A,101.0,X,10.0,B,,,N", false},
        {"$RAOSD,100.0,A,101.0,B,10.0,B,,,", false},
        {"$RAOSD,100.0,A,101.0,B,10.0,B,,", false},
        {"$RAOSD,100.0,A,101.0,B,10.0,B,~,,N", false},
    };
    for (const auto& [sentence, accepted] : sentences) {
        // Each case starts from a filled record, so a refusal shows as the old values still
        // standing and an acceptance as their being cleared. The accepted sentences here give no
        // valid heading.
        targets.radars[0] = OsdRecord{.heading_valid = true, .course_reference = 'B'};
        EXPECT_EQ(radar.ParseOSD(0, sentence), accepted) << sentence;
        EXPECT_EQ(targets.radars[0].osd_age, accepted ? 5 : 0) << sentence;
        EXPECT_EQ(targets.radars[0].heading_valid, !accepted) << sentence;
        EXPECT_EQ(targets.radars[0].course_reference, accepted ? OsdRecord::kNoReference : 'B') << sentence;
    }
}

TEST_F(RadarTargets, OsdGivesTheHeadingForRelativeBearings) {
    Send("$RAOSD,100.0,A,101.0,B,10.0,B,,,");
    EXPECT_EQ(targets.radars[0].osd_age, 0) << "a speed needs its unit";
    Send("$RAOSD,100.0,A,101.0,B,10.0,B,,,K");
    EXPECT_NEAR(targets.radars[0].speed, 5.39957, 1e-4);
    // 45 relative plus the heading of 100 gives 145; adding the course of 101 by mistake would
    // give 146.
    Send("$RATTM,05,1.0,045.0,R,10.0,090.0,T,0.5,3.0,N,,T,,,");
    ASSERT_TRUE(Find(1005));
    EXPECT_EQ(Find(1005)->bearing, 145);
}

TEST_F(RadarTargets, TtdSkipsBadRecordsAndGoesOn) {
    SendTtd(Record({}));
    EXPECT_FALSE(Find(1001)) << "not a TTD input";
    UseTtd();
    // Number 0 and status 3 are passed over. The @ stands for 010000, so its record begins with
    // the bits 01 where a target has 00; its seven characters must be stepped over to find target
    // 3.
    SendTtd(Record({.number = 0}) + Record({.number = 2, .status = 3}) + "@000000" +
            Record({.number = 3, .status = 7}));
    EXPECT_FALSE(Find(1002));
    const Arpa_typ* target = Find(1003);
    ASSERT_TRUE(target);
    EXPECT_NEAR(target->range, 12.34, 1e-4);
    EXPECT_EQ(target->bearing, 90);
    EXPECT_EQ(target->speed, 10.5);
    EXPECT_EQ(target->course, 270);
    // Status 7 sets both alarm flags, the alarm and its acknowledgement.
    EXPECT_EQ(target->tt_flags, tt_flag::kFedByTtd | tt_flag::kCpaAlarm | tt_flag::kAlarmAcknowledged);

    // A lost record needs neither distance nor bearing; it creates nothing, and loses a known target.
    SendTtd(Record({.number = 3, .status = 2, .distance = 16383, .bearing = 4095}) +
            Record({.number = 4, .status = 2, .distance = 16383}));
    EXPECT_GT(target->age, 60);
    EXPECT_FALSE(Find(1004));
}

TEST_F(RadarTargets, AFinishedTtdCollectionIsNotMixedWithTheNext) {
    UseTtd();
    // Eight characters are 48 bits, which end exactly after the course: the number travels in part
    // 1 and the distance in part 2.
    const auto part = [this](int number, const QByteArray& record, int sequence = 4) {
        Send(FormatBytes("!RATTD,02,0%d,%d,%s,0", number, sequence, number == 1 ? record.left(8) : record.mid(8)));
    };
    // Part 2 comes first on purpose, as the parts may arrive in either order.
    part(2, Record({.number = 1}));
    part(1, Record({.number = 1}));
    ASSERT_TRUE(Find(1001));
    // Same sequential id as the finished message. Were its part 2 still held, target 2 would be
    // filed at once with the old distance of 12.34 instead of waiting for its own 0.5.
    part(1, Record({.number = 2, .distance = 50}));
    EXPECT_FALSE(Find(1002));
    part(2, Record({.number = 2, .distance = 50}));
    ASSERT_TRUE(Find(1002));
    EXPECT_EQ(Find(1002)->range, 0.5);

    // A part under another sequential id drops the unfinished message.
    part(1, Record({.number = 5}));
    part(2, Record({.number = 6}), 5);
    part(1, Record({.number = 6}), 5);
    EXPECT_FALSE(Find(1005));
    EXPECT_TRUE(Find(1006));
}

TEST_F(RadarTargets, LabelsNameLinkAndNumberTtdTargets) {
    UseTtd();
    SendTtd(Record({.number = 12}) + Record({.number = 13}) + Record({.number = 14}));
    const QByteArray ttm = "$RATTM,07,1.0,045.0,T,10.0,090.0,T,0.5,3.0,N,,T,,,M";
    Send(ttm);
    EXPECT_FALSE(Find(1007)) << "no label has told what 7 means";

    Send("$RATLB,12,MMSI=211000001,13,PILOT,14");
    EXPECT_EQ(Find(1013)->name, "") << "a broken pair drops them all";
    // The label 07 is a TTM number: from now on TTM 7 feeds target 1014 and creates no target
    // 1007.
    Send("$RATLB,12,MMSI=211000001,13,PILOT,14,07");
    Send(ttm);
    EXPECT_EQ(Find(1012)->static_block.linked_mmsi, 211000001);
    EXPECT_EQ(Find(1013)->name, "PILOT");
    EXPECT_EQ(Find(1014)->cpa, 0.5);

    // Empty labels undo both kinds of link, so the next TTM 7 no longer supplies a CPA to target
    // 1014.
    Send("$RATLB,12,,14,");
    Send(ttm);
    EXPECT_EQ(Find(1012)->static_block.linked_mmsi, 0);
    EXPECT_EQ(Find(1014)->cpa, kNotAvailable);

    const QByteArray long_name(40, 'N');
    // Names are cut to 32 characters, and a bare nine-digit number links an MMSI just as MMSI=
    // does.
    Send("$RATLB,13," + long_name + ",12,211000002");
    EXPECT_EQ(Find(1013)->name, QString(long_name.left(32)));
    EXPECT_EQ(Find(1012)->static_block.linked_mmsi, 211000002);
    Send("$RATLB,12,MMSI=");
    EXPECT_EQ(Find(1012)->static_block.linked_mmsi, 0) << "MMSI= without a number takes the link away";
}

}  // namespace
}  // namespace kestrova
