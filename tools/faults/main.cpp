// Leaves what a console would have written before a start, for the fault trials to take up: a weather-routing request
// in the exchange folder, noted among the requests sent, and a route changed here and still to be passed on. And
// does the console's weather and report writes over and over, with its own code, telling each once it is done, so
// that a trial can kill it while it writes; and reads those files back as the console's readers take them.
//
//     faults routing-request EXCHANGE ROUTING [WAYPOINTS]     prints the request's id
//     faults changed-route HOME ID-BASE NAME                  a route changed here, still to be passed on; prints its
//                                                             id
//     faults route-type HOME ID                               prints the type of the route's record, or "none"
//     faults weather-writes HOME FIRST LAST                   the alarm sets (Weather.ini), configuration.xml and
//                                                             PrevRequest.xml, each with the round's number in it
//     faults weather-read HOME                                the round that each of those files holds, or "bad"
//     faults reports HOME DATE FIRST LAST                     the four reports of the Log page of the replay of DATE
//                                                             (yyyy-mm-dd), and a seal of the ENC log of hour FIRST
//                                                             to LAST after that day
//     faults weather-takein HOME GRIB CYCLONES FIRST LAST      orders a forecast by e-mail and takes in the data
//                                                             centre's reply (the forecast GRIB and the cyclones), a
//                                                             forecast of its own time stamp each round
//     faults weather-list HOME [NAME...]                      starts the weather download as the console does and
//                                                             lists its forecasts, those named (all, when none)
//                                                             loaded as the console loads them; and the data files
//                                                             that lie unlisted

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <cstdio>

#include "core/settings/settings.h"
#include "datacentre/download_config.h"
#include "datacentre/download_files.h"
#include "datacentre/link_settings.h"
#include "datacentre/reply_file.h"
#include "datacentre/weather_dl_manager.h"
#include "datacentre/weather_requests.h"
#include "geo/units.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/text.h"
#include "platform/zip_archive.h"
#include "userdata/exchange/route_reports.h"
#include "userdata/user_data.h"
#include "userdata/voyage/replay_file.h"
#include "userdata/voyage/voyage_logs.h"
#include "weather/alarm_condition.h"
#include "weather/forecast_loader.h"
#include "weatherrouting/routing_request.h"
#include "xmlbind/document_files.h"

namespace kestrova {
namespace {

int SaveRoutingRequest(const QString& exchange, const QString& routing, int waypoints) {
    R_typ route;
    route.id = 7;
    route.name = "Trial passage";
    route.defaults.speed = 120;
    for (int i = 0; i < waypoints; ++i) {
        WP_typ point;
        point.Pos = ToGeoPoint(LatLon{.lat = 55.5 + 0.1 * i, .lon = -19.5 + 0.2 * i});
        point.LegDistance = 8;
        point.Course = 45;
        route.waypoints.push_back(point);
    }
    RoutingRequestForm form;
    form.route_name = route.name;
    form.departure = QDateTime::currentDateTimeUtc().addSecs(3600);
    form.arrival = form.departure.addDays(1);
    form.priority = RoutingPriority::kShortestTime;
    form.draught = "9.3";
    form.speed_min = 80;
    form.speed_max = 160;
    const QString id = NewRequestId();
    const auto request = BuildRoutingRequest(form, route, id, QDate::currentDate());
    if (!request || !QDir().mkpath(exchange) || !QDir().mkpath(routing)) return 1;
    if (!SaveUtf16File(exchange + "/" + id + ".req", PrintRoutingRequest(*request), FileAccess::kShared)) return 1;
    QStringList sent;
    QFile outstanding(routing + "/requests.txt");
    if (outstanding.open(QIODevice::ReadOnly)) {
        sent = QString::fromLatin1(outstanding.readAll()).split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
    }
    if (!SaveTextLines(routing + "/requests.txt", sent << id)) return 1;
    std::printf("%s\n", qPrintable(id));
    return 0;
}

/// Three waypoints off the demo chart's coast; the route is shared under the id base, as replication makes it.
int ChangedRoute(const QString& home, int id_base, const QString& name) {
    Settings settings;
    ManualClock clock;
    UserData data{ProgramFolder(home), settings, clock};
    if (!data.Open()) return 1;
    data.database.ShareRoutes(id_base);
    std::vector<GeoPoint> points;
    for (const LatLon at : {LatLon{55.9, -20.1}, LatLon{55.95, -20.0}, LatLon{56.0, -20.05}}) {
        points.push_back(ToGeoPoint(ToMinutePoint(at)));
    }
    const std::optional<std::int32_t> id = data.routes.Create(points, name);
    if (!id) return 1;
    std::printf("%d\n", *id);
    return 0;
}

int RouteType(const QString& home, int id) {
    Settings settings;
    ManualClock clock;
    UserData data{ProgramFolder(home), settings, clock};
    if (!data.Open()) return 1;
    const auto record = data.database.Object(ObjectKind::kRoute, id);
    if (record) {
        std::printf("%d\n", record->type);
    } else {
        std::printf("none\n");
    }
    return 0;
}

QString DcamFile(const QString& home, const QString& name) {
    return home + "/Weather/DCAM/" + name;
}

/// The round's pressure limit of the first alarm set: 900 hPa and the round.
QString AlarmSetText(int round) {
    return QString("1;1,5,2,%1.000000,1;").arg(900 + round);
}

void Tell(const char* what, int round) {
    std::printf("%s %d\n", what, round);
    std::fflush(stdout);
}

int WeatherWrites(const QString& home, int first, int last) {
    QDir().mkpath(home + "/Weather/DCAM");
    for (int round = first; round <= last; ++round) {
        TWAlarmCondition alarms(home + "/Weather.ini");
        if (alarms.LoadSettings() != WeatherResult::kOk) return 1;
        alarms.sets.assign(1, TWAlarmSet{.condition = &alarms});
        if (!alarms.sets[0].ParseSettingsText(AlarmSetText(round)) || alarms.SaveSettings() != WeatherResult::kOk) {
            return 1;
        }
        Tell("alarms", round);

        WeatherDLConfig configuration;
        if (!configuration.LoadFromFile(DcamFile(home, "configuration.xml")) &&
            !configuration.LoadFromXml(DefaultConfiguration())) {
            return 1;
        }
        configuration.HttpCheckReplyInterval = 1000 + round;
        if (!configuration.SaveToFile(DcamFile(home, "configuration.xml"))) return 1;
        Tell("configuration", round);

        WeatherRequest request;
        request.Id = "{6A1F3C2E-0B4D-4E5F-8A9B-0C1D2E3F4A5B}";
        request.RequestID = round;
        WeatherRequestProduct product;
        product.ProductId = 1;
        product.North = 57;
        product.South = 54;
        product.West = -22;
        product.East = -18;
        product.Period = 3;
        product.TimeStep = 1;
        product.ObjectIds = {1, 2};
        request.Products.push_back(product);
        if (!request.SaveToFile(DcamFile(home, "PrevRequest.xml"))) return 1;
        Tell("request", round);
    }
    return 0;
}

int WeatherRead(const QString& home) {
    TWAlarmCondition alarms(home + "/Weather.ini");
    const bool read = alarms.LoadSettings() == WeatherResult::kOk && alarms.sets.size() == 1;
    const QString text = read ? alarms.sets[0].GetSettingsText() : QString();
    int round = -1;
    for (int candidate = 0; read && candidate < 1'000'000 && round < 0; ++candidate) {
        if (text == AlarmSetText(candidate)) round = candidate;
    }
    std::printf("alarms %s\n", round >= 0 ? qPrintable(QString::number(round)) : "bad");
    if (!QFile::exists(DcamFile(home, "configuration.xml"))) {
        std::printf("configuration none\n");
    } else if (WeatherDLConfig configuration; configuration.LoadFromFile(DcamFile(home, "configuration.xml"))) {
        std::printf("configuration %d\n", configuration.HttpCheckReplyInterval - 1000);
    } else {
        std::printf("configuration bad\n");
    }
    if (!QFile::exists(DcamFile(home, "PrevRequest.xml"))) {
        std::printf("request none\n");
    } else if (WeatherRequest request; request.LoadFromFile(DcamFile(home, "PrevRequest.xml"))) {
        std::printf("request %d\n", request.RequestID);
    } else {
        std::printf("request bad\n");
    }
    return 0;
}

int Reports(const QString& home, QDate date, int first, int last) {
    const ProgramFolder folder(home);
    folder.MakeFolder("log");
    const LogHeading heading{.ship_name = "TRIAL", .mmsi = 211000000, .date = date};
    const QString replay = ReplayFilePath(folder, date);
    const QDateTime first_seal(date.addDays(1), QTime(0, 0), Qt::UTC);
    for (int round = first; round <= last; ++round) {
        const std::pair<const char*, std::optional<QString>> reports[] = {
            {"log/log20min.txt", Write20MinuteLog(replay, heading)},
            {"log/logNoon.txt", WriteNoonReport(ReplayFilePath(folder, date.addDays(-1)), replay, heading, 0)},
            {"log/logDetail.txt", WriteDetailLog(replay, heading, 12)},
            {"log/ENCused.txt", WriteEnc12HourLog(ReadWholeFile(folder.Path("log/ENCused.dat")).value_or(""), heading)},
        };
        for (const auto& [path, report] : reports) {
            if (!report || !SaveReport(folder.Path(path), *report)) return 1;
        }
        Tell("reports", round);
        if (const QString why = SealEncUsageLog(folder, first_seal.addSecs(3600LL * round)); !why.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(why));
            return 1;
        }
        std::printf("sealed %s\n", qPrintable(EncSealName(first_seal.addSecs(3600LL * round))));
        std::fflush(stdout);
    }
    return 0;
}

constexpr int kForecastProduct = 3;  // GFS
constexpr int kCycloneProduct = 10;

std::unique_ptr<WeatherDLManager> StartedManager(const Clock& clock, const QString& home) {
    auto manager = std::make_unique<WeatherDLManager>(clock, home, QStringLiteral("TRIAL-0001"),
                                                      [&clock] { return MakeDataCentreLink(clock); });
    manager->SoftwareName = QStringLiteral("Kestrova ECS");
    manager->SoftwareVersion = QStringLiteral("4.7.0.0");
    if (manager->Init() != download_result::kOk) {
        std::fprintf(stderr, "%s\n", qPrintable(manager->LastError));
        return nullptr;
    }
    return manager;
}

/// Each round orders the forecast and the cyclones and takes in the reply that the data centre's e-mail path
/// delivers for it, with the console's own link and manager; the files are stamped a minute apart by the round.
int WeatherTakeIn(const QString& home, const QString& grib, const QString& cyclones, int first, int last) {
    const std::optional<QByteArray> forecast = ReadWholeFile(grib);
    const std::optional<QByteArray> storms = ReadWholeFile(cyclones);
    if (!forecast || !storms) return 1;
    SystemClock clock;
    const auto manager = StartedManager(clock, home);
    if (!manager) return 1;
    const QDateTime first_stamp(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC);
    const QString inbox = home + "/Inbox";
    QDir().mkpath(inbox);
    for (int round = first; round <= last; ++round) {
        WeatherRequest request;
        request.Products = {{.Period = 3,
                             .TimeStep = 6,
                             .ProductId = kForecastProduct,
                             .North = 60,
                             .South = 40,
                             .West = -20,
                             .East = 0,
                             .ObjectIds = {1, 2}},
                            {.Period = 3,
                             .TimeStep = 6,
                             .ProductId = kCycloneProduct,
                             .North = 60,
                             .South = 40,
                             .West = -20,
                             .East = 0,
                             .ObjectIds = {1}}};
        if (manager->RequestData(request) != download_result::kOk) {
            std::fprintf(stderr, "%s\n", qPrintable(manager->LastError));
            return 1;
        }
        Tell("ordered", round);
        WeatherRequest state = manager->SentRequest;
        state.Percentage = 100;
        state.State = 2;
        std::string text;
        if (!state.MakeXml(text)) return 1;
        const QString stamp = first_stamp.addSecs(60LL * round).toString("yyyy-MM-dd_hh-mm-ss");
        const QString reply = inbox + QString("/reply-%1.jwp").arg(round);
        if (!SaveZip(
                reply,
                {{kReplyStateName, EncodeUnicodeText(text)},
                 {stamp + "_" + manager->Subscription.Products[kForecastProduct].Name + ".prognosis.grb", *forecast},
                 {stamp + "_" + manager->Subscription.Products[kCycloneProduct].Name + ".cyclones.xml", *storms}})) {
            return 1;
        }
        if (manager->ContinueRequest(reply) != download_result::kOk || manager->RequestPending) {
            std::fprintf(stderr, "%s\n", qPrintable(manager->LastError));
            return 1;
        }
        QFile::remove(reply);
        std::printf("taken %d %s\n", round, qPrintable(stamp));
        std::fflush(stdout);
    }
    return 0;
}

/// "listed NAME good|bad" for each forecast of the register, "unlisted NAME" for a data file in the weather folder
/// that none describes, "incoming NAME" for one that waits in the link's folder, and "error TEXT" for a failure
/// that the weather window would show.
int WeatherList(const QString& home, const QStringList& to_load) {
    SystemClock clock;
    const auto manager = StartedManager(clock, home);
    if (!manager) return 1;
    if (!manager->LastError.isEmpty()) std::printf("error %s\n", qPrintable(manager->LastError.simplified()));
    const QString decoder = FindWeatherDecoder();
    QStringList listed;
    for (const WeatherFileInfo& file : manager->WeatherFiles) {
        listed << file.FileName;
        const QString name = QFileInfo(file.FileName).fileName();
        bool good = QFile::exists(file.FileName);
        if (good && file.FileName.endsWith(".prognosis.grb") && (to_load.isEmpty() || to_load.contains(name))) {
            good = LoadForecastFile(decoder, file.FileName, std::stop_token()).store != nullptr;
        }
        std::printf("listed %s %s\n", qPrintable(name), good ? "good" : "bad");
    }
    const QDir weather(home + "/Weather");
    for (const QString& name : weather.entryList({"*.prognosis.grb", "*.cyclones.xml"}, QDir::Files)) {
        if (!listed.contains(weather.filePath(name))) std::printf("unlisted %s\n", qPrintable(name));
    }
    for (const QString& name : QDir(home + "/Weather/DCAM/Incoming").entryList(QDir::Files)) {
        std::printf("incoming %s\n", qPrintable(name));
    }
    return 0;
}

}  // namespace
}  // namespace kestrova

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList words = application.arguments().mid(1);
    if (words.size() >= 3 && words[0] == "routing-request") {
        return kestrova::SaveRoutingRequest(words[1], words[2], words.size() > 3 ? words[3].toInt() : 4);
    }
    if (words.size() == 4 && words[0] == "changed-route") {
        return kestrova::ChangedRoute(words[1], words[2].toInt(), words[3]);
    }
    if (words.size() == 3 && words[0] == "route-type") return kestrova::RouteType(words[1], words[2].toInt());
    if (words.size() == 4 && words[0] == "weather-writes") {
        return kestrova::WeatherWrites(words[1], words[2].toInt(), words[3].toInt());
    }
    if (words.size() == 2 && words[0] == "weather-read") return kestrova::WeatherRead(words[1]);
    if (words.size() == 5 && words[0] == "reports") {
        return kestrova::Reports(words[1], QDate::fromString(words[2], Qt::ISODate), words[3].toInt(),
                                 words[4].toInt());
    }
    if (words.size() == 6 && words[0] == "weather-takein") {
        return kestrova::WeatherTakeIn(words[1], words[2], words[3], words[4].toInt(), words[5].toInt());
    }
    if (words.size() >= 2 && words[0] == "weather-list") return kestrova::WeatherList(words[1], words.mid(2));
    std::fprintf(
        stderr,
        "faults routing-request EXCHANGE ROUTING [WAYPOINTS] | changed-route HOME ID-BASE NAME | "
        "route-type HOME ID | weather-writes HOME FIRST LAST | weather-read HOME | reports HOME DATE FIRST LAST | "
        "weather-takein HOME GRIB CYCLONES FIRST LAST | weather-list HOME [NAME...]\n");
    return 2;
}
