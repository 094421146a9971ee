/// What the programs beside the console send over their channels, and what they leave for it: a record of the chart
/// synchroniser, then a message of the route planner that names the active routes, whose route files the console then
/// reads from the planner's library. The first byte chooses how the operator answers the synchroniser's notices and
/// how the planner's message starts; each input meets a library holding the routes of a sound set.

#include <QCoreApplication>
#include <QDir>
#include <cstdint>
#include <cstdlib>

#include "alerts/alarm_manager.h"
#include "chartview/map_manager.h"
#include "core/language/message_texts.h"
#include "core/settings/settings.h"
#include "core/state/route_buffers.h"
#include "input_files.h"
#include "links/kinder_manager.h"
#include "links/lodex_sync_manager.h"
#include "platform/clock.h"
#include "platform/prompts.h"
#include "userdata/user_data.h"

namespace kestrova {
namespace {

GeoPoint At(double latitude, double longitude) {
    return ToGeoPoint(ToMinutePoint(LatLon{latitude, longitude}));
}

struct Notices : SyncNotices {
    void ShowPanelMessage(const SyncNotice&, std::function<void(int)> pressed) override {
        shown = true;
        press = std::move(pressed);
    }
    void HidePanelMessage() override { shown = false; }
    bool IsPanelMessageVisible() const override { return shown; }
    bool shown = false;
    std::function<void(int)> press;
};

/// Answers every box at once.
struct Answering : Prompts {
    void Show(const Prompt&, Continuation then) override {
        if (then) then(PromptAnswer::Ok);
    }
};

struct Console {
    explicit Console(const QString& root)
        : folder(root),
          made_folders(QDir().mkpath(root + "/routes") && QDir().mkpath(root + "/channels")),
          user_data(folder, settings, clock) {
        if (!made_folders || !user_data.Open()) std::abort();
        for (const char* name : {"Bergen", "Skagen"}) {
            if (!user_data.routes.Create({At(58, 6), At(58.5, 7), At(59, 5.5)}, name)) std::abort();
        }
        if (!planner.SyncRouteLibrary()) std::abort();
    }

    ManualClock clock;
    Settings settings;
    ProgramFolder folder;
    bool made_folders;
    AlarmManager alerts{clock, settings};
    MapManager charts{folder};
    MessageTexts texts;
    Notices notices;
    Answering prompts;
    LodexSyncManager synchroniser{{charts, alerts, texts, notices, {}}};
    UserData user_data;
    RouteBuffers buffers;
    KinderManager planner{{.database = user_data.database,
                           .routes = buffers,
                           .settings = settings,
                           .folder = folder,
                           .planner = {.program = "/bin/true", .route_folder = folder.Path("routes")},
                           .prompts = prompts,
                           .apply_exchanged_route = [](const QString&, const QString&, std::optional<RouteExtent>) {},
                           .report_error = {}}};
};

}  // namespace
}  // namespace kestrova

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kestrova;
    if (size < 1) return 0;
    StartApplication<QCoreApplication>();
    static const QTemporaryDir& kRoot = ScratchFolder("channel_messages");
    static const bool kChannels = qputenv("KESTROVA_CHANNELS", (kRoot.path() + "/channels").toLocal8Bit());
    static Console* const console = new Console(kRoot.path());
    (void)kChannels;

    const QByteArray bytes = Input(data + 1, size - 1);
    // The synchroniser's record, then a few seconds with the operator's answer to whatever it offered.
    console->synchroniser.OnCopyData({LodexSyncManager::kRecordId, bytes.first(std::min<qsizetype>(bytes.size(), 64))});
    for (int second = 0; second < 3; ++second) {
        console->synchroniser.Tick();
        if (console->notices.press) std::exchange(console->notices.press, {})(1 + data[0] % 2);
    }
    console->synchroniser.OnCopyData({LodexSyncManager::kRecordId, bytes});

    // The planner's message; the routes it names are read back from the library, which is laid anew each time.
    static const QByteArray kHead = R"({"format_name":"External app communication","format_version":1,)";
    const QByteArray message = data[0] & 4 ? kHead + bytes : bytes;
    console->planner.OnCopyData({KinderManager::kMessageId, message});
    (void)console->planner.TakeLastError();
    (void)console->planner.SyncRouteLibrary();
    QCoreApplication::processEvents();
    return 0;
}
