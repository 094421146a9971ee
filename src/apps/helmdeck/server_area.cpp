/*
 * Runs the command server and the small "IP" mark that shows while a request counts down. The
 * server's chart view is added in the chart stage, listening starts once everything has been
 * created, and from then on each picture tick sends the view.
 */
#include "apps/helmdeck/server_area.h"

#include "apps/helmdeck/chart_area.h"
#include "platform/host_address.h"
#include "widgets/controls/controls.h"

namespace kestrova {
namespace {

constexpr int kErrorServerView = 106;

}  // namespace

ServerArea::ServerArea(Console& console, ChartArea& chart)
    : server(console.folder,
             {console.ship, chart.system.main_view, [&console] { return console.form.grab().toImage(); }},
             console.requests, {console.program, console.prompts}),
      request_mark_(console.form, "IpRqPanel") {
    request_mark_.setLayout(Row({MakeLabel("txIpRequest", "IP", TextStyle::kStrong)}));
    request_mark_.layout()->setContentsMargins(kGap, kGap, kGap, kGap);
    SetNoticeColours(&request_mark_, NoticeColour::kPanel);

    console.startup.Add(Stage::kChartSystem, [this, &console, &chart] {
        // After a fatal error no further chart view is added.
        if (console.program.FatalErrorStop) return;
        Q_EMIT console.startup.StepStarted("C-Map init g_serv");
        Q_EMIT console.startup.StepStarted("C-Map add g_serv");
        if (!chart.system.manager.AddView(server.ServerChartView, chart.system.InitialValues())) {
            console.errors.ShowErrorMessage("Server", kErrorServerView, ErrorSeverity::kFatal);
        }
    });
    console.startup.Add(Stage::kAllCreated, [this, &console] {
        const QString own = console.settings.sorvik_net_own_ip;
        // A failure to listen is only logged and the console runs on without the server, whereas a
        // missing chart view above is fatal.
        if (!server.Listen(ReadHostAddress(own)))
            qWarning("The command server could not listen on %s port %d", qPrintable(own), CommandServer::kPort);
    });
    console.switch_off.Add(ExitStep::kCloseNetwork, [this] { server.Close(); });

    Countdown& request = console.requests.IpRequestCountdown;
    console.loop.Add(Second::kCountdowns, [&request] { request.Tick(); });
    console.loop.Add(Tick::kNewPictures, [this, &request] {
        // Running and hidden are equal only when the mark is wrong: running but hidden shows it,
        // stopped but visible hides it. Otherwise the widget is left untouched on this frequent
        // tick.
        if (request.IsRunning() == request_mark_.isHidden()) request_mark_.setVisible(request.IsRunning());
        server.SendServerView();
    });
}

}  // namespace kestrova
