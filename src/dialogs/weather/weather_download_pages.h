/// The download pages of the weather window's Data page: the request, the subscription and the connection pages
/// (classes of their own), and here the request file, the request under way, the reply files and the completion,
/// with the timer that follows the request.
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <optional>
#include <vector>

#include "dialogs/weather/weather_download_links.h"

class QFileSystemModel;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTreeView;
class QWidget;

namespace kestrova {

class ActivitySpiral;
class WeatherConnectionPage;
class WeatherRequestPage;
class WeatherSubscriptionPage;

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

    /// The request page: the model, its choices and the area ordered.
    WeatherRequestPage& RequestPage() const { return *request_page_; }
    // The request page's buttons that lead on.
    void WDSbtnBackClick();
    void WDSbtnStartClick();
    void WDSbtnShowSubClick();
    void WDSbtnConfigClick();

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

    /// For the tests: the timer and the built request kept for e-mail.
    QTimer& Timer() { return dl_timer_; }
    const WeatherRequest& PendingRequest() const { return pending_request_; }
    QString ReplyDirectory() const;
    void SetReplyDirectory(const QString& path);
    void SetRequestDirectory(const QString& path);

private:
    /// The request page, filled afresh.
    void ShowRequestPage();
    QWidget* MakeSaveRequestPage();
    QWidget* MakeActivePage();
    QWidget* MakeReplyPage();
    QWidget* MakeCompletePage();

    bool ManagerReady() const;
    void ShowPage(QWidget* page);
    /// Shows the manager's last error on the message page and empties it.
    void ShowLastError();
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

    WeatherRequest pending_request_;
    bool subscription_request_ = false;
    QString request_file_name_;
    QString request_folder_;

    WeatherRequestPage* request_page_;
    WeatherSubscriptionPage* subscription_page_;
    WeatherConnectionPage* config_page_;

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
