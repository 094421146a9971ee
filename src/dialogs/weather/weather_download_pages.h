/// The download pages of the weather window's Data page: the request, the subscription, the connection, the request
/// file, the request under way, the reply files and the completion, with the timer that follows the request.
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <optional>
#include <vector>

#include "datacentre/weather_dl_manager.h"
#include "geo/position.h"
#include "weather/weather_frames.h"

class QCheckBox;
class QComboBox;
class QFileSystemModel;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTreeView;
class QWidget;

namespace kestrova {

class ActivitySpiral;

/// What the download pages need of the weather window and the main window.
struct WeatherDownloadLinks {
    /// The download manager; with none the pages do nothing.
    WeatherDLManager* manager = nullptr;
    /// The weather frames of the main chart, and its redraw once they change.
    WeatherFrames* frames = nullptr;
    std::function<void()> chart_redraw;
    /// The chart's visible area, its scale (0 without a chart view) and its centre.
    std::function<GeoRect()> visible_area;
    std::function<int()> chart_scale;
    std::function<std::optional<GeoPoint>()> chart_centre;
    /// Starts the main window's selection of an area on the chart, at most this many square degrees inside the model
    /// coverage frame, and ends it. Without them "Select on Map" is not offered.
    std::function<void(double max_square_degrees)> start_area_selection;
    std::function<void()> end_area_selection;
    /// The local date and time, as a day count.
    std::function<DayCount()> now;
    /// The window's message page, with and without its OK button.
    std::function<void(const QString&)> show_message;
    std::function<void(const QString&)> show_busy;
    /// The file list page, refilled.
    std::function<void()> show_file_list;
    /// Leaves the Data page (timer off, window compact, "Data" released).
    std::function<void()> leave_data_page;
    /// Loads a downloaded file, a forecast on the load thread or cyclones at once, by what it holds.
    std::function<void(const QString& path)> load_file;
    /// The window's main view, after cyclones alone were loaded.
    std::function<void()> refresh_status;
    /// Whether the Data page shows.
    std::function<bool()> data_page_shown;
};

class WeatherDownloadPages : public QObject, public WeatherDownloadDialog {
    Q_OBJECT

public:
    /// Adds the pages to the Data page's page control.
    WeatherDownloadPages(QStackedWidget& data_pages, WeatherDownloadLinks links);
    ~WeatherDownloadPages() override;

    /// "Download New" and the Data page's opening: the request under way when there is one, else the request page.
    void OpenDownload();
    /// The Data page closes or the window hides: the timer stops, a selection on the chart ends; the request stays
    /// pending.
    void LeaveDownload();

    // The request page.
    void FillRequestPage();
    void WDScmbModelClick();
    void WDSclbParamsClickCheck();
    void WDScmbPeriodChange();
    void WDScmbTimeStepChange();
    void WDSchbCyclonesClick();
    void WDSbtnBackClick();
    void WDSbtnStartClick();
    /// After every change of the chart view while the request page shows.
    void UpdateDownloadAreaFromView(const GeoRect& visible);
    /// The rectangle the operator draws on the chart.
    void SetDownloadArea(const GeoRect& area);
    /// True once a rectangle was drawn; false ends a running selection.
    void SetMapAreaSelection(bool drawn);
    void UpdateStartButton();
    void UpdateSizeEstimate();
    bool RequestPageShown() const;

    // The subscription and connection pages.
    void WDSbtnShowSubClick();
    void WDSbtnConfigClick();
    void WDSbtnMapCoverageClick();
    void ShowSubscriptionDetails();
    void LoadConnectionPage();
    void WDCbtnSaveClick();

    // The request under way and its completion.
    void PrepareRequestDirectory();
    void WDSVbtnSelectClick();
    void ShowRequestActive(bool just_started);
    void WDAbtnLoadContinueClick();
    void WDAbtnCancelClick();
    void DLTimerTimer();
    void PrepareReplyDirectory();
    void WDLRaxdDirectoryChange();
    void WDLRbtnSelectClick();
    void ShowDownloadComplete();
    void WDRCbtnLoadReturnClick();

    // What the download manager's events need.
    QString RequestFolder() const override { return request_folder_; }
    void RequestFileSaved(const QString& name, const QString& folder) override;

    /// For the tests: the timer, the download area, the map-area flag and the built request kept for e-mail.
    QTimer& Timer() { return dl_timer_; }
    const GeoRect& DownloadArea() const { return download_area_; }
    double Area() const { return area_; }
    const WeatherRequest& PendingRequest() const { return pending_request_; }
    QString ReplyDirectory() const;
    void SetReplyDirectory(const QString& path);
    void SetRequestDirectory(const QString& path);

private:
    QWidget* MakeRequestPage();
    QWidget* MakeSubscriptionPage();
    QWidget* MakeConfigPage();
    QWidget* MakeSaveRequestPage();
    QWidget* MakeActivePage();
    QWidget* MakeReplyPage();
    QWidget* MakeCompletePage();

    bool ManagerReady() const;
    void ShowPage(QWidget* page);
    /// Shows the manager's last error on the message page and empties it.
    void ShowLastError();
    void EndSelectionAndFrames();
    void Redraw();
    int SelectedModel() const;
    const WeatherSub_Product* SelectedProduct() const;
    std::vector<int> TickedParameters() const;
    bool ScaleTooLarge() const;
    void AreaProblem(const QString& text);
    void ShowEdges();
    /// The status of the pending kind: the subscription's or the data request's.
    int StatusState() const;
    int StatusPercentage() const;
    QString StatusError() const;
    QString KindWord() const;
    bool Email() const;
    QString EmailInstructions(bool first) const;
    QString FileLine(const WeatherFileInfo& file) const;

    QStackedWidget& data_pages_;
    WeatherDownloadLinks links_;
    QTimer dl_timer_;

    // The request page's state.
    GeoRect model_coverage_{};
    double max_area_ = 400;
    double area_ = 0;
    GeoRect download_area_{};
    GeoRect screen_area_{};
    bool map_area_ = false;
    bool selecting_ = false;
    std::vector<int> remembered_params_;
    WeatherRequest pending_request_;
    bool subscription_request_ = false;
    QString request_file_name_;
    QString request_folder_;

    QWidget* request_page_;
    QComboBox* model_;
    QLabel* model_desc_;
    QLabel* params_caption_;
    QLabel* period_caption_;
    QLabel* resolution_caption_;
    QComboBox* period_;
    QComboBox* time_step_;
    QListWidget* params_;
    QCheckBox* cyclones_;
    QWidget* area_panel_;
    QLabel* area_caption_;
    QLabel* area_degrees_;
    std::array<QLabel*, 4> edges_{};  ///< North, south, west, east.
    QPushButton* map_coverage_;
    QLabel* estimated_size_;
    QPushButton* start_;
    QPushButton* show_sub_;
    QPushButton* config_;

    QWidget* subscription_page_;
    QPlainTextEdit* sub_memo_;

    QWidget* config_page_;
    QWidget* common_panel_;
    QRadioButton* internet_;
    QRadioButton* email_;
    std::array<QRadioButton*, 3> hosts_{};
    QLineEdit* timeout_;
    QLineEdit* attachment_size_;
    QWidget* http_panel_;
    std::array<QRadioButton*, 3> proxy_types_{};
    QWidget* http_manual_panel_;
    QLineEdit* proxy_server_;
    QLineEdit* proxy_port_;
    QCheckBox* proxy_manual_;
    QWidget* http_basic_panel_;
    QLineEdit* proxy_user_;
    QLineEdit* proxy_password_;
    QLabel* edit_manually_;
    QPushButton* save_config_;

    QWidget* save_request_page_;
    QFileSystemModel* request_dirs_;
    QTreeView* request_tree_;

    QWidget* active_page_;
    QLabel* active_caption_;
    QProgressBar* progress_;
    ActivitySpiral* spiral_;
    QLabel* request_file_info_;
    QLabel* instructions_;
    QPushButton* load_continue_;
    QPushButton* cancel_;

    QWidget* reply_page_;
    QFileSystemModel* reply_dirs_;
    QTreeView* reply_tree_;
    QListWidget* reply_files_;

    QWidget* complete_page_;
    QLabel* files_caption_;
    QLabel* file1_;
    QLabel* file2_;
    QPushButton* load_return_;
};

}  // namespace kestrova
