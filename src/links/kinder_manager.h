/// The link to the route-planning program beside the console: its route library, a folder of ".route" files that
/// mirrors the route store, and the messages that name the active routes of either side.
#pragma once

#include <QObject>
#include <functional>
#include <map>
#include <optional>

#include <json/value.h>

#include "links/planner_documents.h"
#include "platform/child_process.h"
#include "platform/platform_config.h"
#include "platform/program_channel.h"
#include "platform/program_folder.h"

namespace kestrova {

class Prompts;
class UserDatabase;
struct RouteBuffers;
struct Settings;

/// One route or one file to be handled by an export or an import.
struct Kinder_RouteInfo {
    std::int64_t Time = 0;     ///< Seconds since 1970: the route's date, or the file's last change.
    std::int32_t RouteId = 0;  ///< 0 for a file without a stored route.
    QString FileName;
};

class KinderManager : public QObject {
    Q_OBJECT

public:
    static constexpr std::uint32_t kMessageId = 100;
    /// Asks the planner to show its window maximised, in front.
    static constexpr std::uint32_t kShowId = 101;
    static constexpr char kPlannerName[] = "Plotwell";

    struct Context {
        UserDatabase& database;
        const RouteBuffers& routes;
        const Settings& settings;
        ProgramFolder folder;
        PlannerConfig planner;
        Prompts& prompts;
        /// Makes the routes of these labels the primary and secondary route, and shows the extent of the primary.
        std::function<void(const QString& primary, const QString& secondary, std::optional<RouteExtent> extent)>
            apply_exchanged_route;
        /// A failure that is only known after the operation returned, to be shown as its own would be.
        std::function<void(const QString& text)> report_error;
    };

    explicit KinderManager(Context context);

    void LocatePlanner();
    QString TakeLastError() { return std::exchange(LastError, {}); }
    /// True when the planner offers its endpoint: its window is up.
    bool FindPlannerWindow();
    bool SwitchToPlanner();
    void SendActiveRoutes();
    /// A frame from the planner; the answer is 1 when it was a message of this link and was acted on.
    std::int32_t OnCopyData(const ChannelFrame& frame);
    bool GetRouteLabel(std::int32_t id, QString& label);

    bool GetRouteFilePath(std::int32_t id, const QString& name, bool with_folder, QString& path);
    bool GetDocumentFilePath(const Json::Value& document, QString& path, bool with_folder);
    bool ReadRouteFile(const QString& path, Json::Value& document);
    bool WriteRouteDocument(const Json::Value& document, const QString& path, std::int64_t time);
    bool WriteRouteFile(std::int32_t id, const std::optional<Kinder_RouteInfo>& info);

    /// Export: every stored route gets an up-to-date file.
    bool SyncRouteLibrary();
    /// Import, then the activation of the routes of the two labels, which may be renamed on the way.
    bool UpdateRoutesFromPlanner(QString& label1, QString& label2);
    bool ImportRouteFile(const QString& path, std::int32_t& id, const Kinder_RouteInfo& info, QString& old_label,
                         QString& new_label, std::optional<RouteExtent>& extent);

    /// Once a second.
    void Tick();

    bool Installed = false;
    bool WindowFound = false;
    QString ProgramPath;
    int PendingSend = 0;
    QString LastError;

    /// The folder of the route files: the setting, else the one that Platform.ini names. Empty when there is none.
    QString RouteFolder() const;

private:
    bool HasRouteFolder() const;
    /// The planner is installed and its route library is there; else LastError says which is missing.
    bool CheckLibrary();
    /// File name to last change, of every ".route" file in the folder, letter case kept apart.
    std::map<QString, std::int64_t> ListRouteFiles() const;
    StandardValues Standards() const;
    QString FilePath(const QString& name) const { return RouteFolder() + "/" + name; }

    /// The routes that the last exports and imports left with a file, with the name and the route's date then. Only a
    /// route found here whose file the planner has since deleted is deleted from the store, and only a file found here
    /// whose route is gone is deleted from the folder: what either side made since is kept.
    struct Exchanged {
        QString file_name;
        std::int64_t time = 0;
    };
    std::map<std::int32_t, Exchanged> ReadExchanged() const;
    void WriteExchanged(const std::map<std::int32_t, Exchanged>& exchanged) const;

    Context context_;
    ChannelPeer channel_;
    ChildProcess planner_;
    QString located_folder_;
};

}  // namespace kestrova
