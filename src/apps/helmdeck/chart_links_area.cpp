#include "apps/helmdeck/chart_links_area.h"

#include "apps/helmdeck/alerts_area.h"
#include "apps/helmdeck/chart_area.h"
#include "apps/helmdeck/chart_extras_area.h"
#include "apps/helmdeck/frame_area.h"
#include "apps/helmdeck/output_area.h"

namespace kestrova {

void PanelNotices::ShowPanelMessage(const SyncNotice& notice, std::function<void(int)> pressed) {
    const auto button = [&](const QString& caption, int number) {
        return MessageButton{caption, [pressed, number] {
                                 if (pressed) pressed(number);
                             }};
    };
    panel_.ShowPanelMessage({.line1 = notice.line1,
                             .line2 = notice.line2,
                             .button1 = button(notice.button1, 1),
                             .button2 = button(notice.button2, 2),
                             .level = notice.level > 0 ? MessageLevel::kImportant : MessageLevel::kPlain,
                             .centred = notice.centred,
                             .countdown = notice.countdown,
                             // An update that nobody answers is applied when the offer runs out.
                             .accepts_itself = notice.kind == 1});
}

void PanelNotices::HidePanelMessage() {
    panel_.HidePanelMessage();
}

bool PanelNotices::IsPanelMessageVisible() const {
    return panel_.IsPanelMessageVisible();
}

ChartLinksArea::ChartLinksArea(Console& console, FrameArea& frame, AlertsArea& alerts, ChartArea& chart,
                               ChartExtrasArea& extras, OutputArea& output)
    : notices_(frame.message_panel),
      synchroniser({chart.system.manager, alerts.alerts, console.language.Messages(), notices_,
                    [&extras](int form) {
                        if (form == kUpdateOrdersForm) extras.updates.show();
                    }}),
      recorder({chart.window.Legend(), console.devices.OperatorActivityCounter, console.ship, console.clock}) {
    console.startup.Add(Stage::kChartSystem, [this] { synchroniser.Register(); });
    // The synchroniser keeps off the databases while the update orders are open.
    QObject::connect(&extras.updates, &FloatingWindow::Hidden, &synchroniser, [this] { synchroniser.ClearRequest(); });
    console.loop.Add(Second::kCountdowns, [this] { synchroniser.Tick(); });
    QObject::connect(&chart.window, &ChartWindow::BandsChanged, &synchroniser, [this] { recorder.SendChartsInUse(); });
    // The recorder hears of the operator's first activity after start-up, and of each half minute without any.
    QObject::connect(&output.watch_alarm, &WatchAlarmOutput::ActivityChanged, &synchroniser,
                     [this, first = true](bool active) mutable {
                         if (active && !std::exchange(first, false)) return;
                         recorder.SendChartsInUse();
                     });
}

}  // namespace kestrova
