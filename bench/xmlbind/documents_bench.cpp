/*
 * Compares the speed of our XML reading with that of xmllint on the same large file. The document
 * is generated in memory from a fixed seed and written to a temporary file, whose path goes to
 * both measuring functions. They return a median in milliseconds, which the benchmark turns into
 * megabytes a second. Where xmllint gives no time, only our own figure is reported.
 */
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryFile>
#include <random>

#include <fmt/format.h>

#include "platform/files.h"
#include "platform/text.h"
#include "support/figure.h"
#include "xmlbind/document_files.h"
#include "xmlbind/weather_acceptor.h"

namespace kestrova {
namespace {

// A lower limit and not the exact size: products are added until the text has reached it, and the
// closing tags and the line ends come on top.
constexpr qsizetype kDocumentBytes = qsizetype{10} * 1024 * 1024;
// Sets the rounds of xmllint as well as the iterations of the benchmark, so that neither side gets
// more tries than the other.
constexpr int kRounds = 5;

/// A saved subscription of 10 MB, with a line end after each tag as stored files have them.
QByteArray BigSubscription() {
    std::mt19937 random(1);
    std::uniform_real_distribution<double> degrees(-80, 80);
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Saved_Weather_Download_Subscription "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><Weather_Subscription>";
    for (int product = 0; static_cast<qsizetype>(text.size()) < kDocumentBytes; ++product) {
        // The limits of the draw keep the area on the globe: south lies within 80 degrees, so
        // north, 10 more, stays within 90; west lies within 160, so east, 20 more, stays within
        // 180.
        const double south = degrees(random);
        const double west = degrees(random) * 2;
        // {0} is the product's number wherever it occurs, and doubled braces come out as single
        // ones: product 10 gets a GUID ending in -000A}. The &amp; gives the parser an entity to
        // resolve in each product.
        text += fmt::format(
            "<Product Description=\"Forecast &amp; waves {0}\" Name=\"Area {0}\" Scheduled=\"1\" Valid=\"{1}\" "
            "id=\"{0}\" history_days=\"3\"><Coverage Area=\"{2}\" Name=\"A{0}\" GUID=\"{{8F2C1A3B-{0:04X}}}\" "
            "East=\"{3}\" North=\"{4}\" South=\"{5}\" West=\"{6}\"/>",
            product, 45291.75 + product / 96.0, (product % 7) * 0.5, west + 20, south + 10, south, west);
        for (int object = 0; object < 8; ++object) {
            text += fmt::format(
                "<Object Description=\"Parameter {0}\" HeaderWeight=\"{1}\" Name=\"P{0}\" "
                "Weight=\"{2}\" id=\"{0}\"/>",
                object, 0.1 * object, 1.25 * object);
        }
        for (const int step : {3, 6, 12}) text += fmt::format("<TimeStep Value=\"{}\"/>", step);
        for (const int period : {24, 72, 120}) text += fmt::format("<Period Value=\"{}\"/>", period);
        text += "</Product>";
    }
    text += "</Weather_Subscription></Saved_Weather_Download_Subscription>";
    const std::string broken = BreakLinesAfterMarkup(text);
    // QByteArray copies the bytes here, so the result does not depend on the local string.
    return {broken.data(), static_cast<qsizetype>(broken.size())};
}

/// Reading the file, parsing it and freeing the tree, as a reader of the file would.
double OurMilliseconds(benchmark::State& state, const QString& path) {
    bool read = true;
    const std::vector<double> rounds = TimeRounds(state, [&] {
        const std::optional<QByteArray> content = ReadWholeFile(path);
        // Made anew in each round, since AppendText would otherwise add the document to the text
        // of the round before.
        xmlBStringContext<std::string> context;
        // A file that could not be read is passed on as empty text, so the missing content is
        // never dereferenced.
        context.AppendText(content ? AsView(*content) : std::string_view());
        read = read && TheWeatherxmlAcceptor.ReadSavedWeatherDownloadSubscriptionDocument(context) != nullptr;
    });
    if (!read) state.SkipWithError("the document did not read");
    return Percentile(rounds, 50);
}

/// None where xmllint is not installed.
std::optional<double> XmllintMilliseconds(const QString& path) {
    std::vector<double> rounds;
    for (int round = 0; round < kRounds; ++round) {
        QProcess xmllint;
        xmllint.setStandardOutputFile(QProcess::nullDevice());
        xmllint.setStandardErrorFile(QProcess::nullDevice());
        QElapsedTimer timer;
        timer.start();
        xmllint.start("xmllint", {"--noout", path});
        // As long as a single round fails, whether xmllint does not start, crashes or rejects the
        // document, there is no figure at all.
        if (!xmllint.waitForFinished(-1) || xmllint.exitStatus() != QProcess::NormalExit || xmllint.exitCode() != 0) {
            return std::nullopt;
        }
        rounds.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    return Percentile(rounds, 50);
}

void ReadingALargeDocument(benchmark::State& state) {
    QTemporaryFile file;
    const QByteArray document = BigSubscription();
    // QTemporaryFile has a name only once it is open. The flush matters because both readers open
    // the file by that name and would miss bytes still held in this object's buffer.
    if (!file.open() || file.write(document) != document.size() || !file.flush()) {
        state.SkipWithError("no room for the document");
        return;
    }
    // Counted in millions of bytes, while the document's size is set in units of 1024 x 1024, so
    // it comes to about 10.5 or more.
    const double megabytes = static_cast<double>(document.size()) / 1e6;
    const double ours = OurMilliseconds(state, file.fileName());
    // Megabytes over milliseconds, times 1000: 10.5 MB in 150 ms is 70 MB/s. More is better here,
    // hence the lower bound.
    Report({"Saved subscription of 10 MB, read", megabytes / ours * 1000, "MB/s", 50, Bound::AtLeast});
    if (const std::optional<double> theirs = XmllintMilliseconds(file.fileName())) {
        Report({"The same file, xmllint --noout", megabytes / *theirs * 1000, "MB/s", 0, Bound::AtLeast});
        // Their time over ours: 100 ms against 200 ms gives 0.5, so the bound lets our reading
        // take twice as long.
        Report({"Our reading against xmllint --noout", *theirs / ours, "times", 0.5, Bound::AtLeast});
    }
}
BENCHMARK(ReadingALargeDocument)->Iterations(kRounds);

}  // namespace
}  // namespace kestrova
