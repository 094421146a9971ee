/*
 * Connects the chart synchroniser and the recorder to the rest of the console. The synchroniser
 * talks to the operator through PanelNotices, which turns its notices into panel messages, and
 * opens windows through a callback that takes a form number. In return it hears when one of those
 * windows is hidden, and it is ticked from the main loop. The recorder is told to send the charts
 * in use when the bands or the operator's activity change.
 */
#include "apps/helmdeck/chart_links_area.h"

#include "apps/helmdeck/alerts_area.h"
#include "apps/helmdeck/chart_area.h"
#include "apps/helmdeck/chart_extras_area.h"
#include "apps/helmdeck/frame_area.h"
#include "apps/helmdeck/loader_area.h"
#include "apps/helmdeck/output_area.h"

namespace kestrova {

void PanelNotices::ShowPanelMessage(const SyncNotice& notice, std::function<void(int)> pressed) {
    // Both buttons share one callback and differ in the number they report: a press on the second
    // calls pressed(2). The callback is copied into each button, because the message outlives this
    // call, and an empty one makes the press do nothing.
    const auto button = [&](const QString& caption, int number) {
        return MessageButton{caption, [pressed, number] {
                                 if (pressed) pressed(number);
                             }};
    };
    // The notice's plain numbers become enums here: level 0 is shown as plain and 1 or more as
    // important, while any kind other than 1 becomes an ordinary notice.
    panel_.ShowPanelMessage({.line1 = notice.line1,
                             .line2 = notice.line2,
                             .button1 = button(notice.button1, 1),
                             .button2 = button(notice.button2, 2),
                             .level = notice.level > 0 ? MessageLevel::kImportant : MessageLevel::kPlain,
                             .centred = notice.centred,
                             .countdown = notice.countdown,
                             // An update that nobody answers is applied when the offer runs out.
                             .kind = notice.kind == 1 ? MessageKind::kSyncUpdate : MessageKind::kNotice});
}

void PanelNotices::HidePanelMessage() {
    panel_.HidePanelMessage();
}

bool PanelNotices::IsPanelMessageVisible() const {
    return panel_.IsPanelMessageVisible();
}

ChartLinksArea::ChartLinksArea(Console& console, FrameArea& frame, AlertsArea& alerts, ChartArea& chart,
                               ChartExtrasArea& extras, LoaderArea& loader, OutputArea& output)
    : notices_(frame.message_panel),
      synchroniser({chart.system.manager, alerts.alerts, console.language.Messages(), notices_,
                    [&extras, &loader](int form) {
                        // A form number without a case opens nothing.
                        switch (form) {
                            case kUpdateOrdersForm: return extras.updates.show();
                            case kCatalogueForm: return loader.ShowCatalogue();
                            case kLoaderForm: return loader.ShowLoader();
                            case kMediaLoadingForm: return loader.LoadChartsFromMedia();
                            default: return;
                        }
                    }}),
      recorder({chart.window.Legend(), console.devices.OperatorActivityCounter, console.ship, console.clock}) {
    // Registration waits for the chart system stage, as the synchroniser works on that system's
    // manager.
    console.startup.Add(Stage::kChartSystem, [this] { synchroniser.Register(); });
    // The synchroniser keeps off the databases while a window that maintains charts is open.
    for (FloatingWindow* window :
         std::initializer_list<FloatingWindow*>{&extras.updates, &loader.LoaderWindow(), &loader.CatalogueWindow()})
        QObject::connect(window, &FloatingWindow::Hidden, &synchroniser, [this] { synchroniser.ClearRequest(); });
    // The loader's wish goes through the synchroniser and comes back as kMediaLoadingForm in the
    // callback above, so the synchroniser knows of the request before the loading starts.
    loader.load_charts_wanted = [this] { synchroniser.RequestForm(kMediaLoadingForm); };
    console.loop.Add(Second::kCountdowns, [this] { synchroniser.Tick(); });
    // This class is no QObject, so the synchroniser serves as the context object that these
    // connections need.
    QObject::connect(&chart.window, &ChartWindow::BandsChanged, &synchroniser, [this] { recorder.SendChartsInUse(); });
    // The recorder hears when the operator becomes active, and again when half a minute has passed without activity.
    QObject::connect(&output.watch_alarm, &WatchAlarmOutput::ActivityChanged, &synchroniser,
                     [this] { recorder.SendChartsInUse(); });
}

}  // namespace kestrova
