/// Keeping the charts up to date: the chart loader, the look-out for new media, and the catalogue.
#pragma once

#include <array>

#include "apps/helmdeck/console.h"
#include "chartloader/media_arrival.h"
#include "chartloader/update_monitor.h"
#include "dialogs/loader/ci_main_win.h"
#include "dialogs/loader/form_cc.h"
#include "mainwindow/chart/database_handover.h"

namespace kestrova {

class ChartArea;
class FrameArea;
class MessagePanel;

class LoaderArea : public QObject {
public:
    LoaderArea(Console& console, FrameArea& frame, ChartArea& chart);

    void ShowLoader() { window_.show(); }
    bool IsLoaderShown() const { return !window_.isHidden(); }
    /// Not while the loader is open.
    void ShowCatalogue() { catalogue_window_.setVisible(window_.isHidden()); }
    void ExportStatus() { export_.StartExport(console_.folder.Path("Data")); }
    /// From the folder of the last update notice, unless it has gone.
    void LoadChartsFromMedia();
    FloatingWindow& LoaderWindow() { return window_; }
    FloatingWindow& CatalogueWindow() { return catalogue_window_; }

    /// What the notice's "Load Charts" asks for; loading at once unless someone must agree first.
    std::function<void()> load_charts_wanted = [this] { LoadChartsFromMedia(); };

private:
    void AddLoader();
    void AddUpdateMonitor(MessagePanel& panel);
    void AddCatalogue();
    void ShowCatalogueOutlines();
    void ShowUpdateNotice(const UpdateNotice& notice, MessagePanel& panel);
    void HideChartDialogs(bool hide_loader);

    Console& console_;
    ChartArea& chart_;
    DatabaseHandover handover_;
    S63Manager& s63_;
    ChartLoader loader_;
    UpdateMonitor monitor_{loader_.Library()};

public:
    MediaArrival media{console_.settings, console_.platform.drives, monitor_};

private:
    /// Where the last chart medium was found; the second is tried when the first has gone.
    std::array<QString, 2> ChartLoadSourceFolders;
    ChartCatalogue catalogue_;
    TCIMainWin window_{console_.form, LoaderHome::kMainProgram, loader_, s63_, console_.platform, console_.prompts};
    TFormCC catalogue_window_{console_.form, catalogue_, loader_.Library()};
    TdlgDBexport export_{console_.form, loader_.Library(), console_.prompts};
};

}  // namespace kestrova
