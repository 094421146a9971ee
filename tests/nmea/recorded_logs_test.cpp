// Real logs, against gpsd's decoding of them.

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <optional>
#include <set>

#include "gpsdecode.h"
#include "nmea/ports/network_buffers.h"
#include "nmea/ports/sensor_ports.h"
#include "nmea/ports/sensor_reader.h"
#include "platform/files.h"
#include "sensor_rig.h"
#include "support/test_support.h"
#include "targets/display/met_hydro_rows.h"

namespace kestrova {
namespace {

// value() throws when there is no content to give, so a test has to call SKIP_WITHOUT_TEST_DATA()
// before it reads a log.
QByteArray Log(const QString& name) {
    return ReadWholeFile(TestDataPath("nmea/" + name)).value();
}

// The check files mix sentences with JSON. A line that is not JSON parses to an empty object, has
// no class and so drops out by itself.
std::vector<QJsonObject> Reports(const QString& name, const char* kind) {
    std::vector<QJsonObject> reports;
    for (const QByteArray& line : Log(name).split('\n')) {
        const QJsonObject report = QJsonDocument::fromJson(line).object();
        if (report["class"] == kind) reports.push_back(report);
    }
    return reports;
}

// Positions stay in the raw integer units of the message, so that the lines of both decoders can
// be compared as text without any tolerance.
QString Place(const AisPositionReport& report) {
    return Format("%d at %d %d", report.mmsi, report.position.lat, report.position.lon);
}
QString Size(const AisStaticData& ship) {
    return Format("%d size %d %d %d %d", ship.linked_mmsi, ship.dim_a, ship.dim_b, ship.dim_c, ship.dim_d);
}
// Names are compared over 20 characters, the length of the name field, and without the blanks that
// pad it. Both sides go through here, so they are cut alike.
QString Name(int mmsi, const QString& name) {
    return Format("%d named %s", mmsi, name.left(20).trimmed());
}

/// What a message says, as lines that both decoders' results can be put into.
QStringList Facts(const AisMessage& message) {
    if (const auto* vessel = std::get_if<AisVesselReport>(&message)) {
        const AisPositionReport& report = vessel->position;
        // Our heading is in tenths and gpsd's in whole degrees. A heading that is not available is
        // 511 in the message; the limit of 360 makes both sides agree on it however it is stored.
        return {Place(report) + Format(" %d %d %d", report.cog10, report.sog10, std::min(report.heading10 / 10, 360))};
    }
    if (const auto* report = std::get_if<AisStaticReport>(&message)) {
        return {Name(report->statics.linked_mmsi, report->statics.ship_name), Size(report->statics)};
    }
    if (const auto* aid = std::get_if<AisStationReport>(&message)) {
        return {Place(aid->position), Name(aid->position.mmsi, aid->statics.ship_name), Size(aid->statics)};
    }
    if (const auto* weather = std::get_if<AisMetHydroReport>(&message)) {
        const MetHydroRecord& readings = weather->readings;
        // Our positions are in 1/10000 minute, the weather message has them in 1/1000, hence the
        // division by 10.
        return {Format("weather %d %d %d %d %d", weather->station.position.lat / 10, weather->station.position.lon / 10,
                       readings[MetReading::kAirTemperature], readings[MetReading::kSwellHeight],
                       readings[MetReading::kIce])};
    }
    if (const auto* text = std::get_if<AisSafetyText>(&message)) return {Format("%d says %s", text->mmsi, text->text)};
    if (const auto* extended = std::get_if<AisExtendedClassBReport>(&message)) {
        // This message holds a vessel report and a static report in one, so its facts are those of
        // the two together.
        return Facts(AisMessage(extended->vessel)) + Facts(AisMessage(extended->statics));
    }
    // Other kinds yield no facts and take no part in the comparison.
    return {};
}

// The counterpart for gpsd's JSON: a line must be worded exactly as the overload above words it,
// or the lookup fails. A key that is absent reads as 0.
QStringList Facts(const QJsonObject& report) {
    const auto number = [&report](const char* key) { return report[key].toInt(); };
    const int mmsi = number("mmsi");
    const QString place = Format("%d at %d %d", mmsi, number("lat"), number("lon"));
    const QString size = Format("%d size %d %d %d %d", mmsi, number("to_bow"), number("to_stern"), number("to_port"),
                                number("to_starboard"));
    switch (number("type")) {
        case 1:
        case 2:
        case 3:
        case 18:
            return {place + Format(" %d %d %d", number("course"), number("speed"), std::min(number("heading"), 360))};
        case 5: return {Name(mmsi, report["shipname"].toString()), size};
        // This type comes in parts, one with the name and another with the size. Testing for the
        // keys keeps the zeros of an absent size from becoming a fact.
        case 24: {
            QStringList facts;
            if (report.contains("shipname")) facts << Name(mmsi, report["shipname"].toString());
            if (report.contains("to_bow")) facts << size;
            return facts;
        }
        case 19:
            return {place + Format(" %d %d %d", number("course"), number("speed"), std::min(number("heading"), 360)),
                    Name(mmsi, report["shipname"].toString()), size};
        case 21: return {place, Name(mmsi, report["name"].toString()), size};
        case 12:
        case 14: return {Format("%d says %s", mmsi, report["text"].toString())};
        case 8:
            // Type 8 is a container for many kinds of binary message; only the one with DAC 1 and
            // FID 11 is the weather report compared here.
            if (number("dac") != 1 || number("fid") != 11) return {};
            return {Format("weather %d %d %d %d %d", number("lat"), number("lon"), number("airtemp"),
                           number("swellheight"), number("ice"))};
        default: return {};
    }
}

TEST(RecordedLogs, AisMessagesDecodeAsGpsdDoes) {
    SKIP_WITHOUT_TEST_DATA();
    for (const auto& [log, expected] : {std::pair{"sample.aivdm", "sample.aivdm.ju.chk"},
                                        {"ait250.log", "ait250.log.chk"},
                                        {"ais-nmea-type6-fid55.log", "ais-nmea-type6-fid55.log.chk"}}) {
        const QByteArray content = Log(QString("gpsd/") + log);
        SentenceFramer framer;
        AisAssembler assembler;
        // A set, because order and repetition do not matter. The check goes one way: what gpsd
        // reports must be among our facts, while facts of ours that gpsd lacks are not looked at.
        std::set<QString> ours;
        std::string_view bytes = AsView(content);
        // Next() moves the view forward over the text, which is why the content is kept in a
        // variable that outlives the loop.
        while (const auto framed = framer.Next(bytes)) {
            if (!framed->text.starts_with('!')) continue;
            // A payload comes back only when a message is complete; for the earlier parts of a
            // longer one there is nothing to decode yet.
            if (const auto payload = assembler.Add(Sentence(0, framed->text))) {
                for (const QString& fact : Facts(ReadAisMessage(*payload, 'A'))) ours.insert(fact);
            }
        }
        int compared = 0;
        for (const QJsonObject& report : Reports(QString("gpsd/") + expected, "AIS")) {
            for (const QString& fact : Facts(report)) {
                EXPECT_TRUE(ours.contains(fact)) << log << ": " << fact.toStdString();
                ++compared;
            }
        }
        // Without this the test would pass on an empty or misread check file.
        EXPECT_GT(compared, 30) << log;
    }
}

/// The rows of the target window's weather page, as gpsdecode scales the same readings.
TEST(RecordedLogs, MetHydroRowsShowWhatGpsdecodeReads) {
    SKIP_WITHOUT_TEST_DATA();
    const QString gpsdecode = QStandardPaths::findExecutable("gpsdecode");
    if (gpsdecode.isEmpty()) GTEST_SKIP() << "gpsdecode is not installed (gpsd-clients)";
    const QString log = TestDataPath("nmea/gpsd/sample.aivdm");
    QProcess reader;
    reader.setStandardInputFile(log);
    // Asks for JSON and for messages of type 8 alone, which are then narrowed down by DAC and FID.
    reader.start(gpsdecode, {"-j", "-t", "8"});
    ASSERT_TRUE(reader.waitForFinished()) << "gpsdecode does not end";
    std::multimap<QString, QJsonObject> theirs;  // by MMSI and time: a base station speaks for several places
    for (const QByteArray& line : reader.readAllStandardOutput().split('\n')) {
        const QJsonObject report = QJsonDocument::fromJson(line).object();
        if (report["dac"].toInt() == 1 && report["fid"].toInt() == 11)
            theirs.emplace(Format("%d %s", report["mmsi"].toInt(), report["timestamp"].toString()), report);
    }

    // Pairs the label in the first column of a row with gpsdecode's key. The labels must match the
    // page letter by letter, so a label changed there has to be changed here too.
    const std::pair<const char*, const char*> kKeys[] = {
        {"Avg. wind speed", "wspeed"},
        {"Wind gust", "wgust"},
        {"Wind direction", "wdir"},
        {"Gust direction", "wgustdir"},
        {"Air temperature", "airtemp"},
        {"Rel. humidity", "humidity"},
        {"Dewpoint", "dewpoint"},
        {"Air pressure", "pressure"},
        {"Visibility", "visibility"},
        {"Water level", "waterlevel"},
        {"Current", "cspeed"},
        {"Current dir.", "cdir"},
        {"Current 2", "cspeed2"},
        {"Current 2 dir.", "cdir2"},
        {"Cur.2 level", "cdepth2"},
        {"Current 3", "cspeed3"},
        {"Cur.3 dir.", "cdir3"},
        {"Cur.3 level", "cdepth3"},
        {"Wave height", "waveheight"},
        {"Wave periode", "waveperiod"},
        {"Wave direction", "wavedir"},
        {"Swell height", "swellheight"},
        {"Swell periode", "swellperiod"},
        {"Swell dir.", "swelldir"},
        {"Sea state", "seastate"},
        {"Water temp.", "watertemp"},
        {"Salinity", "salinity"},
    };
    const QByteArray content = Log("gpsd/sample.aivdm");
    SentenceFramer framer;
    AisAssembler assembler;
    std::string_view bytes = AsView(content);
    int reports = 0;
    int compared = 0;
    while (const auto framed = framer.Next(bytes)) {
        const auto payload = assembler.Add(Sentence(0, framed->text));
        if (!payload) continue;
        const AisMessage message = ReadAisMessage(*payload, 'A');
        const auto* weather = std::get_if<AisMetHydroReport>(&message);
        if (!weather) continue;
        const MetHydroRecord& readings = weather->readings;
        using enum MetReading;
        // Must have the form of the keys above, where gpsdecode supplies the time: day 5 at 14:30
        // gives the MMSI followed by 05T14:30Z.
        const QString key =
            Format("%d %02dT%02d:%02dZ", AisSender(*payload), readings[kDay], readings[kHour], readings[kMinute]);
        // 60 minutes of 10000 units each: a raw latitude of 28800000 is 48 degrees.
        constexpr double kMinutesPerDegree = 600000;  // in 1/10000 minute
        const auto [first, last] = theirs.equal_range(key);
        // The key alone can fit several reports of one station, so the place decides, to within a
        // thousandth of a degree.
        const auto same = std::find_if(first, last, [&](const auto& entry) {
            return std::abs(entry.second["lat"].toDouble() - weather->station.position.lat / kMinutesPerDegree) <
                       1e-3 &&
                   std::abs(entry.second["lon"].toDouble() - weather->station.position.lon / kMinutesPerDegree) < 1e-3;
        });
        // Has to be an ASSERT, since the iterator is dereferenced next and must not be the end of
        // the range.
        ASSERT_NE(same, last) << key.toStdString();
        const QJsonObject& report = same->second;
        ++reports;
        // The first row is left out, and rows whose label has no partner in the table are passed
        // over.
        for (const QStringList& row : MetHydroRows(readings).mid(1)) {
            const auto found = std::ranges::find_if(kKeys, [&](const auto& pair) { return row[0] == pair.first; });
            if (found == std::end(kKeys)) continue;
            // LeadingReal() takes the number in front of the unit. The tolerance leaves room for
            // rounding to one decimal, at most 0.05, and a little for the binary fraction.
            EXPECT_NEAR(LeadingReal(row[1]), report[found->second].toDouble(), 0.051)
                << key.toStdString() << ": " << row.join(' ').toStdString();
            ++compared;
        }
    }
    // Both counts guard against a test that passes because nothing matched.
    EXPECT_GE(reports, 2);
    EXPECT_GT(compared, 30);
}

// Voyage data that comes before a ship's first position must name her once the position comes.
TEST(RecordedLogs, EveryShipThatGaveItsNameIsNamed) {
    SKIP_WITHOUT_TEST_DATA();
    for (const char* log : {"aisparser/seattle.log", "aisparser/SAR.log", "sikuliaq/bridge-merged.log"}) {
        const QByteArray content = Log(log);
        // The log is read twice. This first pass only notes who gave a name and where the first
        // vessel was; the second one, through the rig, has to file the targets.
        std::set<int> named;
        std::optional<GeoPoint> first_place;
        SentenceFramer framer;
        AisAssembler assembler;
        std::string_view bytes = AsView(content);
        while (const auto framed = framer.Next(bytes)) {
            const auto payload = assembler.Add(Sentence(0, framed->text));
            if (!payload) continue;
            const AisMessage message = ReadAisMessage(*payload, 'A');
            // Static reports without a name, such as those that give only the size, do not put a
            // ship on the list.
            if (const auto* report = std::get_if<AisStaticReport>(&message);
                report && !report->statics.ship_name.isEmpty())
                named.insert(report->statics.linked_mmsi);
            const auto* vessel = std::get_if<AisVesselReport>(&message);
            if (!first_place && vessel && vessel->position.HasPosition())
                first_place = ToGeoPoint(vessel->position.position);
        }
        // A new rig for each log, so that no target or name is left over from the one before.
        SensorRig rig;
        rig.Connect(SensorSlot::kAis);
        rig.settings.ais_active = 7;
        // Own ship is placed amid the traffic before the log is parsed. value() throws if no
        // vessel in the log gave a position.
        rig.ship.OwnShipGeo = first_place.value();
        rig.parser.ParseSensorBuffer(0, AsView(content));
        int checked = 0;
        for (int slot = 0; slot < kTargetSlots; ++slot) {
            const Arpa_typ& target = rig.targets[slot];
            // Ships that gave a name but hold no slot at the end are passed over, as are targets
            // that never gave one. The count below shows that enough remain.
            if (!rig.targets.HasTarget(slot) || !named.contains(target.mmsi)) continue;
            ++checked;
            EXPECT_FALSE(target.name.isEmpty()) << log << ": " << target.mmsi;
        }
        EXPECT_GT(checked, 5) << log;
    }
}

TEST(RecordedLogs, FixesAgreeWithGpsd) {
    SKIP_WITHOUT_TEST_DATA();
    using enum SentenceId;
    // Each log goes with the sentence that is to bring its position and the one that is to bring
    // its course, since the receivers do not send the same ones.
    const std::tuple<const char*, SentenceId, SentenceId> kLogs[] = {
        {"hemi.log", kPositionGga, kCourseVtg},         {"ait250.log", kPositionRmc, kCourseRmc},
        {"polarx2.log", kPositionGns, kCourseRmc},      {"sounder.log", kPositionGll, kCourseVtg},
        {"bundg_zeus_9.log", kPositionGll, kCourseVtg}, {"skytraq-PX1172RH_DS.log", kPositionGga, kCourseVtg},
    };
    for (const auto& [log, position, course] : kLogs) {
        SensorRig rig;
        rig.Connect(SensorSlot::kPosition1, position);
        rig.Connect(SensorSlot::kCogSog1, course);
        const PositionSensorRecord& record = rig.ship.SensorRecords[0];
        // The file holds each sentence, followed by what gpsd then knew.
        int compared = 0;
        bool fresh = false;
        for (const QByteArray& line : Log(QString("gpsd/") + log + ".chk").split('\n')) {
            // The flag is gathered with |= because several sentences can precede a report, and one
            // without a position must not hide a fix accepted just before it.
            if (line.startsWith('$')) fresh |= rig.parser.ParseSensorBuffer(0, AsView(line)).PositionAccepted;
            const QJsonObject fix = QJsonDocument::fromJson(line).object();
            // The order of the conditions matters: the exchange comes last, so only a TPV with a
            // position uses up the flag. Any further report without a new position of ours is then
            // not compared.
            if (fix["class"] != "TPV" || !fix.contains("lat") || !std::exchange(fresh, false)) continue;
            ++compared;
            // 2e-6 degrees of latitude is about 0.2 m.
            ASSERT_NEAR(nrm2deg(record.position.Fi), fix["lat"].toDouble(), 2e-6) << log << line.data();
            ASSERT_NEAR(nrm2deg(record.position.La), fix["lon"].toDouble(), 2e-6) << log << line.data();
            if (course == kCourseRmc && rig.Age(SensorInput::kCourse1) > 0) {
                // gpsd gives the speed in metres per second and ours is in knots: 10 knots are
                // 5.14444 m/s. Only logs whose course comes from RMC are checked for it.
                ASSERT_NEAR(record.Sog * 0.514444, fix["speed"].toDouble(), 0.001) << log << line.data();
                // Where the sentence gives no course, neither does gpsd: the last one given stands.
                if (fix.contains("track")) {
                    ASSERT_NEAR(record.Cog, fix["track"].toDouble(), 0.001) << log << line.data();
                }
            }
        }
        EXPECT_GT(compared, 3) << log;
    }
}

/// A line hands the parser its text 1024 bytes at a time, cut anywhere: what gpsd made of the log last must stand.
TEST(RecordedLogs, ALogOnANetworkLineEndsAtGpsdsLastFix) {
    SKIP_WITHOUT_TEST_DATA();
    using enum SentenceId;
    const std::pair<const char*, SentenceId> kLogs[] = {
        {"hemi.log", kPositionGga},
        {"ait250.log", kPositionRmc},
        {"polarx2.log", kPositionGns},
        {"sounder.log", kPositionGll},
        {"skytraq-PX1172RH_DS.log", kPositionGga},
    };
    for (const auto& [log, position] : kLogs) {
        SensorRig rig;
        // Position comes from a network input here, and the matching text is put straight into the
        // first TCP buffer, so no socket is needed.
        rig.Connect(SensorSlot::kPosition1, position, kFirstNetworkInput);
        SensorPorts ports;
        NetworkBuffers network;
        SensorReader reader(ports, network, rig.parser);
        network.TcpInputBuffers[0] = Log(QString("gpsd/") + log);
        // More than 4096 bytes make at least five pieces of 1024, so the log is sure to be cut
        // several times.
        ASSERT_GT(network.TcpInputBuffers[0].size(), 4096) << log;
        // A single call has to work through the whole buffer, since the comparison below is with
        // the end of the log.
        reader.ReadSensors();

        QJsonObject last;
        for (const QByteArray& line : Log(QString("gpsd/") + log + ".chk").split('\n')) {
            const QJsonObject fix = QJsonDocument::fromJson(line).object();
            // Overwritten by each later fix, so the last one with a position remains.
            if (fix["class"] == "TPV" && fix.contains("lat")) last = fix;
        }
        const PositionSensorRecord& record = rig.ship.SensorRecords[0];
        EXPECT_EQ(rig.Age(SensorInput::kPosition1), 10) << log;
        EXPECT_NEAR(nrm2deg(record.position.Fi), last["lat"].toDouble(), 2e-6) << log;
        EXPECT_NEAR(nrm2deg(record.position.La), last["lon"].toDouble(), 2e-6) << log;
    }
}

TEST(RecordedLogs, HeadingsAgreeWithGpsd) {
    SKIP_WITHOUT_TEST_DATA();
    SensorRig rig;
    rig.Connect(SensorSlot::kHeading1, SentenceId::kHeadingHdt);
    int compared = 0;
    int empty = 0;
    bool fresh = false;
    // The receiver starts with empty HDT, of which gpsd reports nothing; neither is a heading of north.
    for (const QByteArray& line : Log("gpsd/hemi.log.chk").split('\n')) {
        if (line.startsWith('$')) {
            const bool heading = line.contains("HDT");
            // The view points into a temporary, which lives until the end of this statement; the
            // parser is therefore finished with it in time, but the view must not be stored.
            const bool received = rig.parser.ParseSensorBuffer(0, AsView(line + "\r\n")).HeadingReceived;
            // Counts the empty sentences that were rightly not taken for a heading. One that was
            // taken adds nothing and would show in the total at the end.
            if (heading && line.startsWith("$GPHDT,,")) empty += !received;
            // Only an HDT changes the flag. Other sentences between it and the report leave it
            // alone, while an empty HDT clears it.
            if (heading) fresh = received;
            continue;
        }
        const QJsonObject report = QJsonDocument::fromJson(line).object();
        // As with the fixes, the flag is used up by a report that has a heading, so one received
        // heading is compared once.
        if (report["class"] != "ATT" || !report.contains("heading") || !std::exchange(fresh, false)) continue;
        ++compared;
        ASSERT_NEAR(rig.ship.Heading, report["heading"].toDouble(), 1e-3) << line.data();
    }
    EXPECT_GE(compared, 4);
    EXPECT_GT(empty, 200);
}

/// The sentences of the ship's bridge log that begin so, without the log's time stamps.
QByteArrayList BridgeSentences(const QByteArray& start) {
    QByteArrayList sentences;
    for (const QByteArray& line : Log("sikuliaq/bridge-merged.log").split('\n')) {
        // Cuts after the first space, behind the time stamp. In a line without a space indexOf()
        // gives -1, so the cut is at 0 and the line stays whole. trimmed() takes off a carriage
        // return.
        const QByteArray sentence = line.mid(line.indexOf(' ') + 1).trimmed();
        if (sentence.startsWith(start)) sentences << sentence;
    }
    return sentences;
}

/// gpsdecode reports the relative wind of each MWV, once it has recognised the stream by a first sentence.
TEST(RecordedLogs, RelativeWindAgreesWithGpsdecode) {
    SKIP_WITHOUT_TEST_DATA();
    const QByteArrayList sentences = BridgeSentences("$WIMWV");
    ASSERT_GT(sentences.size(), 1000);
    std::optional<QByteArrayList> reports =
        Gpsdecode("$SDDBT,7.7,f,2.3,M,1.3,F*05\r\n" + sentences.join("\r\n") + "\r\n");
    if (!reports) GTEST_SKIP() << "gpsdecode is not installed (gpsd-clients)";
    // The reports are matched to the sentences by index alone, so the number must be right before
    // the loop. Dropping the report of the depth sentence then lines them up.
    ASSERT_EQ(reports->size(), sentences.size() + 1);
    reports->removeFirst();

    SensorRig rig;
    rig.Connect(SensorSlot::kWind);
    // Own speed and heading are deliberately not zero: the relative wind has to come through as it
    // was sent, untouched by the ship's own motion.
    rig.ship.Sog = 8.7;
    rig.ship.HeadingCopy = 92;
    for (qsizetype i = 0; i < sentences.size(); ++i) {
        rig.parser.ParseSensorBuffer(0, AsView(sentences[i] + "\r\n"));
        const QJsonObject theirs = QJsonDocument::fromJson(reports->at(i)).object();
        // gpsd prints one decimal.
        ASSERT_NEAR(rig.ship.RelativeWindAngle, theirs["wangler"].toDouble(), 0.051) << sentences[i].data();
        ASSERT_NEAR(rig.ship.RelativeWindSpeed, theirs["wspeedr"].toDouble(), 0.051) << sentences[i].data();
        ASSERT_TRUE(rig.ship.WindIsRelative);
    }
}

/// gpsdecode gives the depth of a DBT with the next fix; with no draught and no transducer height set, ours is the
/// same.
TEST(RecordedLogs, SoundingsAgreeWithGpsdecode) {
    SKIP_WITHOUT_TEST_DATA();
    // Soundings from two sources, the ship's bridge and a separate sounder log, run through as one
    // stream.
    QByteArrayList sentences = BridgeSentences("$SDDBT");
    for (const QByteArray& line : Log("gpsd/sounder.log").split('\n')) {
        if (line.startsWith("$SDDBT")) sentences << line.trimmed();
    }
    ASSERT_GT(sentences.size(), 400);
    const QByteArray fix = "$GNRMC,000000.00,A,4812.029415,N,12307.402578,W,8.69,94.4,061218,,,D*5A\r\n";
    // Puts a fix before the first sounding and after each one: three soundings lie between four
    // fixes and are expected to give three reports. A sounding with no fix behind it would never
    // be reported.
    const std::optional<QByteArrayList> reports = Gpsdecode(fix + sentences.join("\r\n" + fix) + "\r\n" + fix);
    if (!reports) GTEST_SKIP() << "gpsdecode is not installed (gpsd-clients)";
    // Guards the pairing by index below: a single report too few or too many would shift the rest.
    ASSERT_EQ(reports->size(), sentences.size());

    SensorRig rig;
    rig.Connect(SensorSlot::kDepth, SentenceId::kDepthDbt);
    for (qsizetype i = 0; i < sentences.size(); ++i) {
        // Parsed one at a time, so that the depth can be compared before the next sounding
        // replaces it.
        rig.parser.ParseSensorBuffer(0, AsView(sentences[i] + "\r\n"));
        const QJsonObject theirs = QJsonDocument::fromJson(reports->at(i)).object();
        ASSERT_NEAR(rig.ship.Depth, theirs["depth"].toDouble(), 1e-4) << sentences[i].data();
    }
    EXPECT_EQ(rig.Age(SensorInput::kDepth), 30);
}

TEST(RecordedLogs, AShipsWholeBridgeReplays) {
    SKIP_WITHOUT_TEST_DATA();
    SensorRig rig;
    rig.Connect(SensorSlot::kPosition1, SentenceId::kPositionGga);
    rig.Connect(SensorSlot::kCogSog1, SentenceId::kCourseVtg);
    rig.Connect(SensorSlot::kHeading1, SentenceId::kHeadingHdt);
    rig.Connect(SensorSlot::kWaterSpeed, SentenceId::kWaterVbw);
    rig.Connect(SensorSlot::kDepth, SentenceId::kDepthDpt);
    rig.Connect(SensorSlot::kWind);
    rig.Connect(SensorSlot::kAis);
    // The whole log goes in at one call, time stamps included, so the parser has to find the
    // sentences behind them. The text is a temporary that lives until the call returns.
    rig.parser.ParseSensorBuffer(0, AsView(Log("sikuliaq/bridge-merged.log")));

    using enum SensorInput;
    // An age above zero shows that the input was fed. No slot was connected for the time; it has
    // to come in with the sentences of the other inputs.
    for (const SensorInput input : {kPosition1, kCourse1, kHeading1, kWaterSpeed, kDepth, kWind, kAis, kTime}) {
        EXPECT_GT(rig.Age(input), 0) << static_cast<int>(input);
    }
    EXPECT_NEAR(nrm2deg(rig.ship.SensorRecords[0].position.Fi), 48.2, 0.02);
    // A ship making way heads roughly along her course. The angles are compared as plain numbers,
    // so this suits a log that does not end close to north.
    EXPECT_NEAR(rig.ship.Heading, rig.ship.SensorRecords[0].Cog, 15);
    // Free slots have no name and so do not count. More than ten named targets show that AIS was
    // decoded along with everything else in the mixed stream.
    EXPECT_GT(std::count_if(rig.targets.targets.begin(), rig.targets.targets.end(),
                            [](const Arpa_typ& target) { return !target.name.isEmpty(); }),
              10);
}

}  // namespace
}  // namespace kestrova
