#include "apps/helmdeck/loader_area.h"

#include "apps/helmdeck/chart_area.h"
#include "apps/helmdeck/frame_area.h"
#include "overlays/catalogue/catalogue_painter.h"
#include "platform/text.h"

namespace kestrova {

LoaderArea::LoaderArea(Console& console, FrameArea& frame, ChartArea& chart)
    : console_(console),
      chart_(chart),
      handover_(chart.system, console.routes),
      s63_(chart.s63),
      loader_(chart.system.manager.Library()) {
    AddLoader();
    AddUpdateMonitor(frame.message_panel);
    AddCatalogue();
}

void LoaderArea::AddLoader() {
    connect(&window_, &TCIMainWin::StepStarted, &console_.startup, &StagedStartup::StepStarted);
    window_.InitChartLoader(console_.settings.latest_chart_load_path);

    connect(&loader_, &ChartLoader::DatabaseNeeded, this,
            [this](const QString& name) { handover_.RemoveChartDatabase(name); });
    connect(&loader_, &ChartLoader::DatabaseReleased, this, [this](const QString& name) {
        handover_.AddChartDatabase(name);
        catalogue_.Read(loader_.Library());
        ShowCatalogueOutlines();
    });
    connect(&window_, &TCIMainWin::FolderUsed, this,
            [this](const QString& folder) { console_.settings.latest_chart_load_path = folder; });
    connect(&window_, &TCIMainWin::Shown, this, [this] {
        monitor_.Reset();
        HideChartDialogs(false);
    });
}

void LoaderArea::AddUpdateMonitor(MessagePanel& panel) {
    const auto look = [this] {
        const Settings& settings = console_.settings;
        if (settings.disable_chart_update_monitor || !window_.isHidden()) return;
        monitor_.StartUpdateMonitor({settings.latest_chart_load_path, settings.latest_aio_load_path});
    };
    console_.startup.Add(Stage::kMaximize, look);
    console_.loop.Add(Hourly::kChartMedia, look);
    console_.loop.Add(TenSeconds::kChartMedia, [this] { media.Poll(); });
    console_.loop.Add(TenSeconds::kChartMedia, [this, &panel] {
        if (const auto notice = monitor_.TakeUpdateNotice()) ShowUpdateNotice(*notice, panel);
    });
}

void LoaderArea::ShowUpdateNotice(const UpdateNotice& notice, MessagePanel& panel) {
    constexpr int kLongestDescription = 40;
    const QString& database = notice.load.database;
    const bool in_use = chart_.system.manager.HasDatabase(database);
    HideChartDialogs(true);
    ChartLoadSourceFolders = {notice.load.source_folder, {}};
    panel.ShowPanelMessage({
        .line1 = notice.description.size() <= kLongestDescription
                     ? Format("%s found for %s.", notice.description, database)
                     : Format("%s found.", notice.description),
        .line2 = Format(in_use ? "WARNING: %s will be unavailable while loading!" : "Load charts to %s now?", database),
        .button1 = {"Load Charts", [this] { load_charts_wanted(); }},
        .button2 = {"Later"},
        .level = in_use ? MessageLevel::kImportant : MessageLevel::kPlain,
        .kind = MessageKind::kChartMedium,
    });
}

void LoaderArea::LoadChartsFromMedia() {
    window_.LoadChartsFrom(ChartLoadSourceFolders[0], ChartLoadSourceFolders[1]);
}

void LoaderArea::AddCatalogue() {
    connect(&catalogue_window_, &TFormCC::OutlinesChanged, this, &LoaderArea::ShowCatalogueOutlines);
    connect(&catalogue_window_, &TFormCC::LoadChartsWanted, &window_, &QWidget::show);
    connect(&catalogue_window_, &TFormCC::ChartWanted, this, [this](const QString& database, const QString& cell) {
        // Following own ship would take the chart straight back.
        console_.commands.Execute(Command::kAuto, false);
        chart_.system.manager.ZoomViewToObject(ViewId::kMain, database, cell);
    });
}

/// The outlines are part of the chart's picture, drawn anew with the catalogue as it now stands.
void LoaderArea::ShowCatalogueOutlines() {
    chart_.system.main_view.SetLayer(ChartLayer::kCatalogue, ChartCatalogueLayer(catalogue_));
}

/// They may be showing objects of the database that is about to change.
void LoaderArea::HideChartDialogs(bool hide_loader) {
    if (hide_loader) window_.hide();
    for (const char* name :
         {"FormCC", "CM93Inspector", "KetrellAIOInspector", "SupplementaryDlg", "Legend", "QueryDlg", "TideWin"}) {
        if (auto* window = console_.form.findChild<FloatingPanel*>(name)) window->hide();
    }
}

}  // namespace kestrova
