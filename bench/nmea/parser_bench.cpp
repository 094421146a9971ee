/*
 * Times the parser on AIS traffic and sets it beside the gpsdecode program on the same bytes.
 * Measure takes the median round of our parser, turns it into sentences a second and, where
 * gpsdecode could be run, prints how many times longer that took. The log is complete in memory
 * before the clock starts, so neither making nor reading it counts in our figure.
 */
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryFile>
#include <random>

#include "ais_builder.h"
#include "platform/files.h"
#include "sensor_rig.h"
#include "support/figure.h"

namespace kestrova {
namespace {

constexpr std::size_t kReadSize = 1024;

/// 2,000 ships in random order; each sends its static data, in two sentences, with every twentieth report.
QByteArray BusyTraffic() {
    std::mt19937 random(1);
    std::uniform_real_distribution<double> offset(-0.5, 0.5);
    QByteArray log;
    for (int i = 0; i < 200'000; ++i) {
        // The remainder is taken before the multiplication, so there are at most kTargetSlots
        // different numbers, 37 apart.
        const auto mmsi = static_cast<std::int32_t>(211000000 + random() % kTargetSlots * 37);
        log += AppendNmeaChecksum(AisBuilder::Position(mmsi, {54 + offset(random), 10 + offset(random)}).Sentence());
        if (i % 20 != 0) continue;
        const QByteArray voyage = AisBuilder::Voyage(mmsi, "SHIP " + QByteArray::number(mmsi)).Payload();
        log += AppendNmeaChecksum("!AIVDM,2,1,3,A," + voyage.left(60) + ",0");
        // The static message has 424 bits: 71 characters of six bits carry 426, so 11 characters
        // are left for this sentence, which declares 2 fill bits.
        log += AppendNmeaChecksum("!AIVDM,2,2,3,A," + voyage.mid(60) + ",2");
    }
    return log;
}

double OurMilliseconds(benchmark::State& state, const QByteArray& log) {
    // One rig serves all rounds, so from the second round on the parser gets ships it has already
    // been sent.
    SensorRig rig;
    rig.Connect(SensorSlot::kAis);
    return Percentile(TimeRounds(state,
                                 [&] {
                                     const std::string_view bytes = AsView(log);
                                     // The log is cut without regard to sentences, so one may
                                     // begin in one call and end in the next.
                                     for (std::size_t at = 0; at < bytes.size(); at += kReadSize)
                                         rig.parser.ParseSensorBuffer(0, bytes.substr(at, kReadSize));
                                 }),
                      50);
}

/// None where gpsdecode is not installed.
std::optional<double> GpsdecodeMilliseconds(const QByteArray& log) {
    QTemporaryFile file;
    // gpsdecode opens the file by its name, so the bytes must have left Qt's buffer before it
    // starts.
    if (!file.open() || file.write(log) != log.size() || !file.flush()) return std::nullopt;
    QProcess gpsdecode;
    gpsdecode.setStandardInputFile(file.fileName());
    gpsdecode.setStandardOutputFile(QProcess::nullDevice());
    gpsdecode.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    gpsdecode.start("gpsdecode", {"-u"});
    // The time includes starting the program; if it cannot be started, the wait returns false and
    // there is no figure.
    return gpsdecode.waitForFinished(-1) ? std::optional<double>(timer.elapsed()) : std::nullopt;
}

void Measure(benchmark::State& state, const std::string& what, const QByteArray& log) {
    const double ours = OurMilliseconds(state, log);
    Report({what, static_cast<double>(log.count('\n')) / ours * 1000, "sentences/s", 500'000, Bound::AtLeast});
    if (const std::optional<double> theirs = GpsdecodeMilliseconds(log)) {
        Report({what + ", against gpsdecode", *theirs / ours, "times", 2, Bound::AtLeast});
    }
}

void AisIntoAFullTable(benchmark::State& state) {
    Measure(state, "AIS into 2,000 targets", BusyTraffic());
}
BENCHMARK(AisIntoAFullTable)->Iterations(5);

void RecordedAis(benchmark::State& state) {
    if (const std::optional<QString> path = BenchData(state, "nmea/aisparser/SAR.log")) {
        Measure(state, "Recorded AIS", ReadWholeFile(*path).value_or(QByteArray()).repeated(15));
    }
}
BENCHMARK(RecordedAis)->Iterations(5);

}  // namespace
}  // namespace kestrova
