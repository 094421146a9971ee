/// Takes the input as an answer of the weather-routing service in the shared folder: the response ("<id>.rsp") and,
/// after a line "<>", the request as processed ("<id>.prc"). The answer is taken from the folder and turned into a
/// route list as the console does, and loaded as route 1 and route 2, whose leg table, summary, limits and positions
/// along the route are worked out. The first byte chooses the relative-direction mode and the limits.

#include <QDir>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "input_files.h"
#include "weatherrouting/leg_table.h"
#include "weatherrouting/route_list_file.h"
#include "weatherrouting/route_summary.h"
#include "weatherrouting/routing_exchange.h"
#include "weatherrouting/sw_routing_manager.h"

namespace kestrova {
namespace {

constexpr char kId[] = "0b7c8a52-1f3e-4c2d-9a61-5d0e3f2a7b19";

void CheckList(const routing::Response& response, const routing::Request* request, const QDate& today) {
    QString error;
    const std::optional<QStringList> lines = WriteRouteList(response, request, kId, {50, 120, 30}, today, error);
    if (!lines) {
        Require(!error.isEmpty());
        return;
    }
    for (const QString& line : *lines) Require(!line.contains('\r') && !line.contains('\n'));
}

void Work(SWRoutingManager& manager, std::uint8_t choice) {
    manager.SetRelativeDirectionMode(choice % 3);
    manager.SetWindLimit(choice / 3 % 2 ? SWRoutingManager::kNoLimit : 20 + choice % 30);
    manager.SetWaveLimit(choice / 6 % 2 ? SWRoutingManager::kNoLimit : 1 + choice % 7);
    for (const int slot : {1, 2}) {
        (void)manager.BuildWeatherParameters(slot);
        (void)manager.BuildLimitSegments(slot);
        for (int leg = -1; leg < 50; ++leg) (void)manager.FindLimitCrossing(leg, slot);
        if (const std::optional<DayCount> departure = manager.GetDepartureTime()) {
            for (const double hours : {-1.0, 0.0, 5.5, 48.0, 1e6}) {
                const DayCount time = *departure + hours / 24;
                if (std::isfinite(time)) (void)manager.GetPositionAtTime(slot, time);
            }
        }
    }
    for (int index = -1; index < 50; ++index) (void)manager.GetWaypointTime(index);
    (void)manager.GetRouteName();
    LegTable table;
    if (FillLegTable(manager, table)) {
        for (const QStringList& row : table.rows) Require(row.size() <= table.headers.size());
    }
    RouteSummary summary;
    if (BuildRouteSummary(manager, summary)) Require(summary.route1.size() <= summary.labels.size());
}

}  // namespace
}  // namespace kestrova

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kestrova;
    if (size < 1) return 0;
    static const QTemporaryDir& kRoot = ScratchFolder("routing_answers");
    const RoutingFolders folders{.exchange = kRoot.filePath("exchange"), .routing = kRoot.filePath("Routing")};
    QDir(kRoot.path()).removeRecursively();
    QDir().mkpath(folders.exchange);
    QDir().mkpath(folders.routing);

    const QByteArray input = Input(data + 1, size - 1);
    const qsizetype split = input.indexOf("\n<>\n");
    const QByteArray response_bytes = split < 0 ? input : input.first(split);
    const QString response_path = folders.exchange + '/' + kId + ".rsp";
    const QString request_path = folders.exchange + '/' + kId + ".prc";
    WriteFile(response_path, response_bytes);
    if (split >= 0) WriteFile(request_path, input.sliced(split + 4));

    const QDate today(2026, 12, 29);
    QString error;
    std::unique_ptr<routing::Response> response;
    std::unique_ptr<routing::Request> request;
    if (const auto text = ReadRoutingTextFile(response_path)) response = ParseResponseText(*text, error);
    if (const auto text = ReadRoutingTextFile(request_path)) request = ParseRequestText(*text, error);
    if (response) CheckList(*response, request.get(), today);

    SWRoutingManager manager;
    const bool first = manager.LoadResponse(response_path, 1);
    const bool second = manager.LoadResponse(response_path, 2);
    Require(first == second);
    Work(manager, data[0]);
    (void)manager.SwapSlots();
    (void)manager.SetActiveSlot(2);
    Work(manager, data[0] / 2);

    // The look into the shared folder: an answer that does not read waits for the next look, then is given up.
    std::map<QString, qint64> sizes;
    for (int look = 0; look < 3; ++look) {
        const std::optional<TakenAnswer> taken =
            RoutingExchange::TakeAnswer(folders, {kId}, sizes, {50, 120, 30}, today);
        if (!taken || taken->waiting) continue;
        Require(taken->id == kId);
        if (taken->list_path) Require(QFile::exists(*taken->list_path));
        break;
    }
    return 0;
}
