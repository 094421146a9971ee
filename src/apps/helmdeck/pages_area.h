/// The side panel's pages, and what follows from each change made on them.
#pragma once

#include "apps/helmdeck/console.h"

namespace kestrova {

class DataPage;
class SettingsPage;
class SetupPage;
struct Areas;

/// The pages reach into most other areas, so it is the last to be built.
class PagesArea : public QObject {
public:
    explicit PagesArea(Areas& areas);

private:
    template <typename Page, typename... Arguments>
    Page* AddPage(ToolPage place, Arguments&... arguments);

    void AddSetupPage();
    void AddEditNormalising();
    void AddToolMenus(SetupPage& page);
    void AddChartPage();
    void AddBoatPage();
    void AddSafetyPage();
    void AddTargetPage();
    void AddDataPage();
    /// Set F's files page: the files imported into it, and deleting what they brought.
    void AddFilesPage(DataPage& page);
    void AddLogPage();
    void AddThreeDPage();
    void cbSafetyChange();

    Areas& areas_;
    Console& console_;
};

}  // namespace kestrova
