// A stand-in for the route-planning program: it keeps a route folder of its own, offers its endpoint to the console
// that runs as this user, and runs the steps that it is given, one after the other, once the console has connected.
// It prints every frame it receives as "got <id> <text>", and what its steps find.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <cstdio>
#include <deque>
#include <thread>

#include <fcntl.h>
#include <json/json.h>
#include <sys/stat.h>

#include "platform/program_channel.h"
#include "platform/text.h"

namespace kestrova {
namespace {

// Take answers 1 to frames with either of these ids and 0 to any other. The send and raw steps put
// the first on what they send.
constexpr std::uint32_t kMessageId = 100;
constexpr std::uint32_t kShowId = 101;
// When await has waited this long, the steps go on even though the file is not there.
constexpr int kWaitForFileSeconds = 30;

// A stdout that is not a terminal is buffered in blocks, so without the flush a script reading the
// output would see the lines late.
void Say(const QString& line) {
    std::printf("%s\n", line.toLocal8Bit().constData());
    std::fflush(stdout);
}

std::string Text(const Json::Value& document, bool compact) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = compact ? "" : "   ";
    builder["emitUTF8"] = true;
    return Json::writeString(builder, document);
}

// Gives a document only when routes[0] is an object, so callers may index that far without
// checking again. Text that is not JSON, an empty routes array and a missing one all give nullopt.
std::optional<Json::Value> Parse(const QByteArray& bytes) {
    Json::CharReaderBuilder builder;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value value;
    // The parser reports bad syntax by its return value, but it throws when the nesting exceeds
    // its stack limit.
    try {
        if (!reader->parse(bytes.constData(), bytes.constData() + bytes.size(), &value, nullptr)) return std::nullopt;
        // What the steps read of a route file.
        if (!value.isObject() || !value["routes"].isArray() || !value["routes"][0].isObject()) return std::nullopt;
    } catch (const Json::Exception&) {
        return std::nullopt;
    }
    return value;
}

/// "60.1,5.2;60.3,5.4": latitude, longitude.
Json::Value Waypoints(const QString& positions) {
    // Made an array from the start, so that no positions are written as [] and not as null.
    Json::Value waypoints(Json::arrayValue);
    for (const QString& position : positions.split(';', Qt::SkipEmptyParts)) {
        const QStringList parts = position.split(',');
        Json::Value waypoint(Json::objectValue);
        // A part that is missing or is no number becomes 0: "60.1" alone gives latitude 60.1,
        // longitude 0.
        waypoint["latitude"] = parts.value(0).toDouble();
        waypoint["longitude"] = parts.value(1).toDouble();
        // Steps give positions only, so all other fields are the same for each waypoint. An edit
        // therefore also resets these fields in the file it changes.
        waypoint["rhumbline"] = true;
        waypoint["planned_speed"] = 12.0;
        waypoint["radius_of_turn"] = 0.5;
        waypoint["starboard_deviation"] = 0.2;
        waypoint["port_deviation"] = 0.2;
        waypoint["name"] = "";
        waypoints.append(waypoint);
    }
    return waypoints;
}

// Runs the queue of steps on the event loop, each one scheduling the next. Its callbacks and
// timers capture this, so the object must stay where it is for as long as the loop runs.
class Planner {
public:
    // main fills this with designated initializers, which must follow the order of the fields
    // here.
    struct Options {
        QString folder;
        QStringList steps;
        bool silent = false;   ///< Answers every frame with 0, as a planner that cannot show its window would.
        bool garbage = false;  ///< Every message it sends is not JSON.
        int slow = 0;          ///< Seconds that it hangs before it answers a frame, as a planner that is busy would.
        int gone_after = -1;   ///< Seconds after the console connected: it ends, whatever it was doing.
    };

    explicit Planner(Options options)
        : options_(std::move(options)),
          steps_(options_.steps.begin(), options_.steps.end()),
          endpoint_("Plotwell", [this](const ChannelFrame& frame) { return Take(frame); }) {
        // Each connection is printed, but only the first starts the steps and the gone_after
        // clock; a console that connects again finds them already under way.
        QObject::connect(&endpoint_, &ChannelEndpoint::PeerConnected, [this] {
            Say("connected");
            if (std::exchange(started_, true)) return;
            if (options_.gone_after >= 0)
                QTimer::singleShot(options_.gone_after * 1000, [] { QCoreApplication::exit(0); });
            // The zero timer lets the signal's handler return before the first step runs.
            QTimer::singleShot(0, [this] { Next(); });
        });
    }

    bool Listen() { return endpoint_.Listen(); }

private:
    // The return value is the answer to the frame. The frame is printed before the pause, so its
    // "got" line appears even when the console has stopped waiting for an answer.
    int Take(const ChannelFrame& frame) {
        Say(QString("got %1 %2").arg(frame.id).arg(FromCp1252(frame.bytes)));
        // Blocks the calling thread, so whatever else is due on that thread waits too. It comes
        // before the silent check: with both options the 0 arrives late.
        if (options_.slow > 0) std::this_thread::sleep_for(std::chrono::seconds(options_.slow));
        if (options_.silent) return 0;
        return frame.id == kMessageId || frame.id == kShowId ? 1 : 0;
    }

    QString Path(const QString& name) const { return options_.folder + "/" + name; }

    // Replaces the whole file. The steps print the result as 1 or 0, as in "wrote A.route: 1".
    bool Write(const QString& name, const Json::Value& document) {
        QFile file(Path(name));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
        const std::string text = Text(document, false);
        return file.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size());
    }

    // Takes the step off the queue before running it, because await can call Next again from
    // inside Run. Once the queue is empty the program goes on listening and answering until one of
    // the timers ends it.
    void Next() {
        if (steps_.empty()) return;
        const QString step = steps_.front();
        steps_.pop_front();
        // Only the first blank separates the verb: "send North Sea|Coast" has the verb "send" and
        // the rest "North Sea|Coast".
        const int delay = Run(step.section(' ', 0, 0), step.section(' ', 1));
        if (delay >= 0) QTimer::singleShot(delay, [this] { Next(); });
    }

    /// The pause before the next step in milliseconds; -1 when this step goes on of itself.
    int Run(const QString& verb, const QString& rest) {
        if (verb == "new") {
            // new NAME POSITIONS: a route file as the planner names a route of its own.
            const QString name = rest.section(' ', 0, 0);
            // "new A 60.1,5.2;60.3,5.4" writes A.route, holding one route named A with two
            // waypoints. The name ends at the first blank, so it cannot contain one.
            Json::Value document(Json::objectValue);
            document["format_name"] = "Ketrell Route Format";
            document["format_version"] = 1.0;
            Json::Value route(Json::objectValue);
            route["route_name"] = ToCp1252(name).toStdString();
            route["waypoints"] = Waypoints(rest.section(' ', 1));
            // The member does not exist yet; appending to a null value turns it into an array.
            document["routes"].append(route);
            Say(QString("wrote %1: %2").arg(name + ".route").arg(Write(name + ".route", document)));
        } else if (verb == "edit") {
            // edit FILE POSITIONS: new waypoints, everything else as it was.
            const QString name = rest.section(' ', 0, 0);
            QFile file(Path(name));
            // The file is read completely before Write truncates it, and one that cannot be parsed
            // is left as it was.
            std::optional<Json::Value> document = file.open(QIODevice::ReadOnly) ? Parse(file.readAll()) : std::nullopt;
            if (!document) {
                Say("cannot read " + name);
            } else {
                (*document)["routes"][0]["waypoints"] = Waypoints(rest.section(' ', 1));
                Say(QString("edited %1: %2").arg(name).arg(Write(name, *document)));
            }
        } else if (verb == "touch") {
            // touch FILE SECONDS: its last change so many seconds from now.
            const QString name = rest.section(' ', 0, 0);
            // A negative number puts the change in the past: "touch A.route -3600" dates it an
            // hour back. Text that is no number counts as 0, which is now.
            const std::int64_t time = QDateTime::currentSecsSinceEpoch() + rest.section(' ', 1).toLongLong();
            // The first entry is the access time, the second the modification time, which is the
            // one that list prints.
            const timespec times[2] = {{.tv_sec = time, .tv_nsec = 0}, {.tv_sec = time, .tv_nsec = 0}};
            Say(QString("touched %1: %2")
                    .arg(name)
                    .arg(utimensat(AT_FDCWD, QFile::encodeName(Path(name)).constData(), times, 0) == 0));
        } else if (verb == "delete") {
            // The whole rest is the name, so unlike edit and touch this step can take a name with
            // blanks.
            Say(QString("deleted %1: %2").arg(rest).arg(QFile::remove(Path(rest))));
        } else if (verb == "send") {
            // send LABEL|LABEL: the active routes, primary first.
            Json::Value document(Json::objectValue);
            document["format_name"] = "External app communication";
            document["format_version"] = 1.0;
            // Without labels this stays an empty array, which says that no route is active.
            Json::Value routes(Json::arrayValue);
            for (const QString& label : rest.split('|', Qt::SkipEmptyParts))
                routes.append(ToCp1252(label).toStdString());
            document["route_planning"]["active_routes"] = routes;
            // The garbage text breaks off after the colon, so no JSON parser accepts it. The
            // option changes this step only; raw sends its text either way.
            const QByteArray text =
                options_.garbage ? QByteArray("{\"format_name\":") : QByteArray::fromStdString(Text(document, true));
            endpoint_.SendToAll({kMessageId, text}, [](std::optional<std::int32_t> answer) {
                Say(answer ? QString("answer %1").arg(*answer) : QString("no answer"));
            });
        } else if (verb == "raw") {
            // Sent as given, with no check that it is JSON, and no answer is printed.
            endpoint_.SendToAll({kMessageId, ToCp1252(rest)});
        } else if (verb == "wait") {
            // Fractions count: "wait 0.5" is 500 ms.
            return static_cast<int>(rest.toDouble() * 1000);
        } else if (verb == "await") {
            // await FILE: until it is there.
            WaitForFile(rest, QDateTime::currentSecsSinceEpoch() + kWaitForFileSeconds);
            // WaitForFile calls Next itself. Returning 0 here would start a second chain of steps
            // beside the waiting one.
            return -1;
        } else if (verb == "list") {
            List();
        } else if (verb == "quit") {
            // exit only takes effect when control is back in the event loop; the -1 keeps a
            // further step from being queued until then.
            QCoreApplication::exit(0);
            return -1;
        } else {
            // A mistyped step is reported and skipped, and the ones after it still run.
            Say("unknown step " + verb);
        }
        return 0;
    }

    // Looks every 100 ms. The clock counts whole seconds and must pass the limit: a wait begun at
    // second 1000 has the limit 1030 and gives up at 1031. Both outcomes go on to the next step,
    // so only the printed 1 or 0 tells them apart.
    void WaitForFile(const QString& name, std::int64_t until) {
        if (QFileInfo::exists(Path(name)) || QDateTime::currentSecsSinceEpoch() > until) {
            Say(QString("found %1: %2").arg(name).arg(QFileInfo::exists(Path(name))));
            Next();
            return;
        }
        // The name is captured by value, since the caller's string may be gone when the timer
        // fires.
        QTimer::singleShot(100, [this, name, until] { WaitForFile(name, until); });
    }

    /// "file NAME TIME ROUTE-NAME" for each route file.
    void List() {
        // Sorted by name, so that the order does not depend on the file system; subfolders are not
        // searched.
        for (const QFileInfo& file : QDir(options_.folder).entryInfoList({"*.route"}, QDir::Files, QDir::Name)) {
            QFile content(file.filePath());
            const std::optional<Json::Value> document =
                content.open(QIODevice::ReadOnly) ? Parse(content.readAll()) : std::nullopt;
            // Reading a missing member of a const value gives null and adds nothing. A file that
            // cannot be parsed is thus still listed, with "?" as its route name.
            const Json::Value name = document ? (*document)["routes"][0]["route_name"] : Json::Value();
            const QString route_name = name.isString() ? FromCp1252(name.asString()) : "?";
            Say(QString("file %1 %2 %3")
                    .arg(file.fileName())
                    .arg(file.lastModified().toSecsSinceEpoch())
                    .arg(route_name));
        }
        // Printed for an empty folder as well, so a reader knows when the list is complete.
        Say("end of list");
    }

    // Must stay ahead of steps_, which is built from it: members are initialized in the order of
    // their declaration.
    const Options options_;
    std::deque<QString> steps_;
    ChannelEndpoint endpoint_;
    bool started_ = false;
};

}  // namespace
}  // namespace kestrova

int main(int argc, char* argv[]) {
    using kestrova::Planner;
    QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Stands in for the route planner of the console that runs as this user. Steps, run in order once the console "
        "has connected: \"new NAME LAT,LON;LAT,LON...\", \"edit FILE LAT,LON;...\", \"touch FILE SECONDS\" (its last "
        "change so many seconds from now), \"delete FILE\", \"send LABEL|LABEL\", \"raw TEXT\", \"wait SECONDS\", "
        "\"await FILE\", \"list\", \"quit\".");
    parser.addHelpOption();
    const QCommandLineOption folder("folder", "The route folder (KESTROVA_PLANNER_ROUTES, else the working folder).",
                                    "folder");
    const QCommandLineOption step("do", "A step; give as many as you like.", "step");
    const QCommandLineOption silent("silent", "Answer every frame with 0.");
    const QCommandLineOption garbage("garbage", "Send messages that are not JSON.");
    const QCommandLineOption slow("slow", "Hang this long before answering a frame.", "seconds");
    const QCommandLineOption gone("gone-after", "End this long after the console connected.", "seconds");
    const QCommandLineOption run("run", "End after this long in any case (300).", "seconds");
    parser.addOptions({folder, step, silent, garbage, slow, gone, run});
    parser.process(application);

    // The option wins over the environment variable, and that over the working folder.
    QString routes = parser.value(folder);
    if (routes.isEmpty()) routes = qEnvironmentVariable("KESTROVA_PLANNER_ROUTES", QDir::currentPath());
    // An absent gone-after has to become -1, because 0 would end the program as soon as the
    // console connects.
    Planner planner({.folder = routes,
                     .steps = parser.values(step),
                     .silent = parser.isSet(silent),
                     .garbage = parser.isSet(garbage),
                     .slow = parser.value(slow).toInt(),
                     .gone_after = parser.isSet(gone) ? parser.value(gone).toInt() : -1});
    if (!planner.Listen()) {
        std::fprintf(stderr, "Another route planner is running.\n");
        return 1;
    }
    // Comes only after Listen has succeeded, so a script can wait for this line before it starts
    // the console.
    kestrova::Say("listening");
    // Counts from here and not from the connection, so the program also ends when no console ever
    // comes.
    QTimer::singleShot((parser.isSet(run) ? parser.value(run).toInt() : 300) * 1000, [] { QCoreApplication::exit(0); });
    return application.exec();
}
