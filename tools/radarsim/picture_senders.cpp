// The list of picture senders; each sender adds its line here.
#include "chartengine/store/chart_library.h"
#include "platform/program_folder.h"
#include "radarsim/arpa_sender.h"
#include "radarsim/echo_sender.h"
#include "radarsim/options.h"
#include "radarsim/picture.h"

namespace radarsim {

namespace {

/// Every chart database installed in the program folder (KESTROVA_HOME).
kestrova::ChartDatabases InstalledCharts() {
    const kestrova::ChartLibrary library(kestrova::ProgramFolder::Locate().Path("Charts"));
    kestrova::ChartDatabases databases;
    for (const kestrova::DatabaseInfo& info : library.List()) {
        // A database that gives no result on opening is left out, so one bad folder does not stop
        // the others, and the list can be empty.
        if (auto database = kestrova::ChartDatabase::Open(info.folder)) databases.push_back(std::move(database));
    }
    return databases;
}

}  // namespace

// Both senders hold the same scene, so a Follow call through either one changes the land, ships
// and noise that the other reads. The scene lives as long as either sender.
std::vector<std::unique_ptr<PictureSender>> MakePictureSenders(const SimOptions& options) {
    std::vector<FixedTarget> targets;
    // Only bearing and range are given; course and knots stay 0, which marks the target as fixed.
    for (const auto& [bearing, range] : options.targets) targets.push_back({bearing, range});
    auto scene =
        std::make_shared<RadarScene>(options.picture == Picture::Chart ? InstalledCharts() : kestrova::ChartDatabases{},
                                     std::move(targets), options.ships);

    std::vector<std::unique_ptr<PictureSender>> senders;
    senders.push_back(std::make_unique<EchoSender>(options.picture, scene));
    senders.push_back(std::make_unique<ArpaSender>(scene));
    return senders;
}

}  // namespace radarsim
