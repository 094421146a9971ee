/// The one object through which the program subscribes to the weather data centre's products and downloads forecast
/// files: it drives the data-centre link, follows the pending request, registers the files that arrive (.winfo) and
/// keeps the register of downloaded forecasts. Results are the codes of download_results.h; every failure leaves
/// its text in LastError, and the manager never shows a message itself.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "datacentre/datacentre_link.h"
#include "datacentre/download_config.h"
#include "datacentre/download_results.h"
#include "datacentre/weather_file_info.h"
#include "datacentre/weather_requests.h"
#include "datacentre/weather_sub.h"

namespace kestrova {

class Clock;

/// What the manager's events need of the weather window: the request file it remembers.
class WeatherDownloadDialog {
public:
    virtual ~WeatherDownloadDialog() = default;
    /// The folder of the last request file, with a trailing separator; empty when none.
    virtual QString RequestFolder() const = 0;
    /// The link saved the request file `name` in `folder` (trailing separator): remember both and, while the
    /// active request page shows, say "Request file '%s' was saved to '%s'.".
    virtual void RequestFileSaved(const QString& name, const QString& folder) = 0;
};

using DataCentreLinkFactory = std::function<std::unique_ptr<DataCentreLink>()>;

class WeatherDLManager {
public:
    /// `program_folder` holds "Weather"; `system_id` identifies this console to the data centre (Platform.ini).
    WeatherDLManager(const Clock& clock, QString program_folder, QString system_id, DataCentreLinkFactory make_link);
    ~WeatherDLManager();  ///< Runs SavePendingRequests.
    WeatherDLManager(const WeatherDLManager&) = delete;
    WeatherDLManager& operator=(const WeatherDLManager&) = delete;

    int Init();
    /// Hands Config to the link and saves "DCAM/configuration.xml".
    int SetConfig();
    /// At Exit: stores a pending request for the next start and lets the link go.
    void SavePendingRequests();

    int RequestSubscription();
    int RequestData(const WeatherRequest& request);
    int ContinueRequest();
    /// A reply file of the e-mail path; the result is that of the poll that follows.
    int ContinueRequest(const QString& reply_file);
    int CancelRequest();
    /// One poll; never waits on the network. `still_pending` false means finished or abandoned: the caller then
    /// clears IsSubscriptionRequest and RequestPending. A transport failure (download_result::kTransport) keeps
    /// `still_pending` true: the request stays ordered, and ContinueRequest takes it up again.
    int TimerMethod(bool& still_pending);

    int LoadInfoFiles();
    int CreateInfoFromRequest45();
    /// `index` counts from 0 in WeatherFiles.
    int DeleteWeatherFile(unsigned index);
    int DeleteOldWeatherFiles(double max_age_days, int& deleted);

    /// The link's event handler: one of DataCentreEvent with its arguments.
    int HandleEvent(int event, std::span<DataCentreEventArgument> arguments);

    /// The weather window while it exists; null otherwise.
    WeatherDownloadDialog* Dialog = nullptr;
    /// The path of the forecast that the weather overlay shows, empty when none; unset where there is no overlay.
    /// That forecast is never deleted.
    std::function<QString()> LoadedForecast;

    WeatherDLConfig Config;
    WeatherSub Subscription;
    WeatherSubRequest SubRequest;
    bool IsSubscriptionRequest = false;
    WeatherRequest ResponseState;
    bool RequestPending = false;
    WeatherRequest SentRequest;
    std::unique_ptr<DataCentreLink> DCAMControl;
    QString SoftwareName = "Lodex DCAMTest";  ///< The program sets its own name and version before Init.
    QString SoftwareVersion = "1.0";
    QString WeatherFolder;  ///< "<program folder>/Weather", no trailing separator.
    QString LastError;
    std::vector<WeatherFileInfo> WeatherFiles;     ///< Latest SendTime first.
    std::vector<WeatherFileInfo> NewWeatherFiles;  ///< Of the last finished download.
    bool Initialized = false;

private:
    bool Ready() const { return Initialized && DCAMControl != nullptr; }
    int Fail(int code);
    int Fail(int code, const QString& text);
    void ReleaseLink();
    void ResetRecords();
    bool IsInsideWeatherFolders(const QString& path) const;
    bool IsLoadedForecast(const WeatherFileInfo& file) const;
    QString DescriptionFileOf(const WeatherFileInfo& file) const;
    void SortWeatherFiles();
    /// The note of a take-in under way: the request as sent, or (`state`) the data centre's state of it.
    QString TakeInNote(bool state) const;
    void ForgetTakeIn() const;
    /// Moves the delivered files into the weather folder and describes them. The request on order is noted from
    /// its sending, and its answer's state once the files begin to move, until they are described: a stop after
    /// the answer was delivered has it taken in at the next start.
    int TakeIn(std::string& peeked);
    /// The last step of a take-in, after which its note goes.
    int DescribeTakenIn();
    bool HasUndescribedDataFiles() const;
    /// At the start: takes in an answer that was delivered, or finishes a take-in that a stop cut short.
    int FinishCutTakeIn();

    const Clock& clock_;
    QString program_folder_;
    QString system_id_;
    DataCentreLinkFactory make_link_;
};

}  // namespace kestrova
