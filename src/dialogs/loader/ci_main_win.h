/// The chart loader's window, in the main program and as the chart installer.
#pragma once

#include "chartloader/chart_loader.h"
#include "chartloader/s63_manager.h"
#include "dialogs/loader/permit_windows.h"
#include "platform/platform_config.h"

class QProgressBar;

namespace kestrova {

class DataTable;
class Prompts;
struct FileRequest;

class TCIMainWin : public FloatingWindow {
    Q_OBJECT

public:
    TCIMainWin(PanelHost& host, LoaderHome home, ChartLoader& loader, S63Manager& s63, const PlatformConfig& platform,
               Prompts& prompts);

    /// Offers the source of an interrupted load, else this folder. Reports its steps through StepStarted.
    void InitChartLoader(const QString& latest_folder);
    /// Shows the window and loads from the first of the two folders that exists; with neither, does nothing.
    void LoadChartsFrom(const QString& primary, const QString& secondary);

Q_SIGNALS:
    void StepStarted(const QString& text);
    /// Charts were found in this folder.
    void FolderUsed(const QString& folder);

private:
    void BuildControls(LoaderHome home);
    void ConnectLoader();
    void Choose(FileRequest request, std::function<void(const QString&)> chosen);

    void ButtonLoadChartsClick();
    void ButtonReadmeClick();
    void ButtonSaveUserPermitClick();
    void SaveUserPermit();
    void ImportPermits(const QString& path);

    void ShowCell(const CellResult& result, int done, int total);
    void ShowReport(const InstallReport& report);
    void ShowState();

    ChartLoader& loader_;
    S63Manager& s63_;
    const PlatformConfig& platform_;
    Prompts& prompts_;
    TDataServerQueryWin server_query_;
    TAboutWin about_;
    TFormReadme readme_;
    QString database_ = kEncDatabase;

    QLineEdit* source_;
    QPushButton* browse_;
    QPushButton* readme_button_;
    DataTable* results_;
    QProgressBar* progress_;
    QLabel* status_;
    QLabel* permit_count_;
    QPushButton* load_;
    QPushButton* cancel_;
    QPushButton* close_;
};

}  // namespace kestrova
