/// The weather window's Data page: the downloaded forecasts with their ages and details, loaded, deleted or imported
/// from disk; the download pages take its place in turn.
#pragma once

#include <QDateTime>
#include <QWidget>
#include <functional>
#include <utility>
#include <vector>

#include "core/colours/chart_colours.h"
#include "dialogs/weather/weather_downloads.h"
#include "platform/date_time.h"
#include "platform/prompts.h"
#include "weather/weather_frames.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QStackedWidget;

namespace kestrova {

class DataTable;
class PanelHost;
class WeatherManager2;

/// The age of a listed file: 0 in date, 1 past half its period, 2 when it has ended.
int FileAgeClass(const WeatherFileInfo& file, DayCount now);

/// The text and background of a listed file by its age class and place: the first row is row 1, and the odd rows
/// are a shade darker, each byte of their background 13 lower (none below 0).
ColourPair FileRowColours(const ChartColours& colours, int age, int row_number);

/// What the Data page needs of the window and the main window.
struct WeatherFilesLinks {
    /// The date and time by the bulkhead clock, as a local date-time.
    std::function<QDateTime()> now;
    /// "Import" looks here first.
    QString weather_folder;
    /// Asks before files are deleted.
    Prompts* prompts = nullptr;
    /// The download-area frame of the main chart shows where a listed file reaches.
    WeatherFrames* frames = nullptr;
    std::function<void()> chart_redraw;
    /// Both frames off the chart.
    std::function<void()> switch_off_frames;
    /// "Download New", there only with a download manager.
    std::function<void()> open_download;
    /// Loads the file, a forecast or cyclones, by what it holds.
    std::function<void(const QString& path)> load_file;
    std::function<void(const QString& text)> show_message;
};

class WeatherFilesPage : public QWidget {
    Q_OBJECT

public:
    /// `downloads` is the download manager's register of files; with none the page offers only "Import".
    WeatherFilesPage(PanelHost& host, WeatherManager2& manager, WeatherDownloads* downloads, WeatherFilesLinks links);

    /// The pages in turn: the file list, the details, and the download pages added to it.
    QStackedWidget& Stack() const { return *data_pages_; }
    /// The file list, filled afresh.
    void ShowFileList();
    void FillFileList();
    void ShowForecastDetails(bool current);

protected:
    void changeEvent(QEvent* event) override;

private:
    void ColourRows();
    QWidget* MakeFilesPage();
    QWidget* MakeDetailsPage();

    /// The selected row's coverage becomes the chart's download-area frame.
    void WDLsgrFilesSelectCell();
    void WDLbtnSelInfoClick();
    void WDLbtnCurInfoClick();
    void WDDbtnBackClick();
    void WDLbtnLoadClick();
    void WDLbtnDownloadClick();
    void WDLbtnImportClick();
    void WDLbtnDeleteClick();
    void WDLbtnDelOldClick();
    bool DownloadsReady() const;
    int SelectedFile() const;
    /// The coverage of a listed file as the chart's download-area frame.
    void ShowFileFrame(int index);

    PanelHost& host_;
    WeatherManager2& manager_;
    WeatherDownloads* downloads_;
    WeatherFilesLinks links_;

    QStackedWidget* data_pages_;
    QWidget* files_page_;
    QWidget* details_page_;
    DataTable* files_;
    QLabel* no_files_;
    QPushButton* download_;
    QPushButton* import_;
    QPushButton* delete_old_;
    QPushButton* load_;
    QPushButton* delete_;
    QPushButton* details_;
    QGroupBox* selected_;
    QPushButton* current_details_;
    QGroupBox* details_group_;
    std::vector<std::pair<QLabel*, QLabel*>> detail_rows_;  ///< Caption and value.
    QLabel* detail_params_;
};

}  // namespace kestrova
