#include "apps/helmdeck/station_area.h"

#include "apps/helmdeck/alerts_area.h"
#include "apps/helmdeck/data_area.h"
#include "apps/helmdeck/loader_area.h"
#include "apps/helmdeck/routes_area.h"
#include "apps/helmdeck/server_area.h"
#include "core/time/ship_time.h"

namespace kestrova {
namespace {

/// The archive reader's complaints, by code, each titled "grivlv.dat".
QString ImportProblem(ImportResultCode code, const MessageTexts& texts) {
    switch (code) {
        case ImportResultCode::kUnzipError: return "Error un-zip !";
        case ImportResultCode::kBadObject:
        case ImportResultCode::kBadIndexLine: return texts[MessageText::kDamagedRecord];
        case ImportResultCode::kPointNoteTooLong:
        case ImportResultCode::kObjectNoteTooLong: return "Error info-len !";
        case ImportResultCode::kChecksumError: return "CRC checksum error !";
        default: return {};
    }
}

}  // namespace

StationArea::StationArea(Console& console, DataArea& data, AlertsArea& alerts, RoutesArea& routes, LoaderArea& loader,
                         ServerArea& server)
    : link({console.folder, console.settings, console.platform.network, console.program, console.requests,
            data.user_data.database, console.routes, alerts.alerts, console.prompts, console.language.Messages(),
            console.clock}) {
    ProtectPlatformFile(console.folder);
    console.startup.Add(Stage::kAllCreated, [this] {
        link.CheckRouteReplication();
        link.Listen();
    });
    // The operator may have laid the marker down since.
    console.switch_off.AddBeforeAsking([this] { link.CheckRouteReplication(); });
    console.switch_off.Add(ExitStep::kCloseNetwork, [this] { link.Close(); });
    console.loop.Add(Second::kCountdowns, [this] { link.CountDown(); });
    console.loop.Add(TenSeconds::kRouteTransfer, [this] { link.ServeRouteReplication(); });
    // Once a day, in the hour of noon, what the peer has not yet taken goes again, changed since or not.
    console.loop.Add(Hourly::kDailyTransfer, [&console] {
        constexpr int kNoon = 12;
        constexpr int kDailyTransferBeats = 6;
        if (ZoneTimeNow(console.clock, console.settings.time_zone).time().hour() == kNoon)
            console.requests.RouteTransferCountdown.Arm(kDailyTransferBeats);
    });
    QObject::connect(&routes.activation, &RouteActivation::RouteFilesWritten, &link, [this, &console] {
        if (console.program.RouteReplicationActive) link.SendTransferDataZip(true);
    });
    QObject::connect(&loader.media, &MediaArrival::VolumesChanged, &link, &StationLink::CheckRouteReplication);
    QObject::connect(&server.server, &CommandServer::RouteAcknowledged, &link, &StationLink::ApplyRouteAcknowledgement);
    server.server.Admit({.is_peer = [this](const QHostAddress& address) { return link.IsPeer(address); },
                         .viewers = console.platform.network.remote_viewers});
    QObject::connect(&link, &StationLink::ImportReported, &link, [&console](ImportResultCode code) {
        // The officer hears of a route in use that changed; of an archive that did not read, the log, once each.
        if (code == ImportResultCode::kPrimaryRouteReplaced || code == ImportResultCode::kSecondaryRouteReplaced)
            return ShowImportResult(console.prompts, console.language.Messages(), code);
        const QString problem = ImportProblem(code, console.language.Messages());
        qWarning("A transfer archive from another console was not read whole: %s",
                 qPrintable(problem.isEmpty() ? QString("grivlv.dat") : problem));
    });
}

void ShowImportResult(Prompts& prompts, const MessageTexts& texts, ImportResultCode code) {
    if (code == ImportResultCode::kPrimaryRouteReplaced)
        return prompts.Tell(PromptIcon::Warning, "Warning Primary Route!", texts[MessageText::kRouteTransferWarning]);
    if (code == ImportResultCode::kSecondaryRouteReplaced)
        return prompts.Tell(PromptIcon::Warning, "Warning Secondary Route!", texts[MessageText::kRouteTransferWarning]);
    if (code == ImportResultCode::kNone) return;
    // A damaged record or index line is told even where the language file has no text for it.
    const QString problem = ImportProblem(code, texts);
    const QString title = code == ImportResultCode::kBadIndexLine ? "grivlv.dat Indexlines" : "grivlv.dat";
    prompts.Tell(PromptIcon::Error, title, problem.isEmpty() ? title : problem);
}

}  // namespace kestrova
