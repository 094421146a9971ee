/*
 * Builds the side panel's pages and connects each change made on them to the area that carries it
 * out. The constructor runs the Add methods in turn; they go through AddPage, which refreshes the
 * page, gives it its place and a regular beat, and answers its changes with a redraw and a delayed
 * save. What a single page needs beyond that is connected in its own Add method. Display changes
 * often only arm a countdown in the console's requests, so that a run of changes is taken
 * together. Some pages also get small functions through which they ask other areas for their
 * present state.
 */
#include "apps/helmdeck/pages_area.h"

#include <QGuiApplication>
#include <QPointer>

#include "apps/helmdeck/areas.h"
#include "chartview/chart_scales.h"
#include "chartview/display_choice.h"
#include "core/settings/system_time_zone.h"
#include "core/time/ship_time.h"
#include "mainwindow/pages/boat_page.h"
#include "mainwindow/pages/chart_page.h"
#include "mainwindow/pages/data_page.h"
#include "mainwindow/pages/log_page.h"
#include "mainwindow/pages/safety_page.h"
#include "mainwindow/pages/setup_page.h"
#include "mainwindow/pages/target_page.h"
#include "mainwindow/pages/three_d_page.h"
#include "targets/target_filter.h"
#include "widgets/controls/number_field.h"

namespace kestrova {
namespace {

// The operator often changes several things in a row.
constexpr int kSaveDelaySeconds = 2;
// Both delays arm the same DisplaySettingsCountdown: options wait two seconds, and changes to
// contours, symbol size or targets wait one.
constexpr int kOptionDelaySeconds = 2;
constexpr int kContourDelaySeconds = 1;

}  // namespace

// AddEditNormalising has to stay last: it looks up number fields by name among those that already
// exist, and edWheelover, for one, comes into being with the boat page.
PagesArea::PagesArea(Areas& areas) : areas_(areas), console_(areas.console) {
    AddSetupPage();
    AddChartPage();
    AddBoatPage();
    AddDataPage();
    AddLogPage();
    AddSafetyPage();
    AddThreeDPage();
    AddTargetPage();
    AddEditNormalising();
}

// A second or so after the last key stroke in one of these fields of the main window, what was typed takes effect
// as if Enter had been pressed, shown in the field's format, and the keys go back to the chart.
void PagesArea::AddEditNormalising() {
    constexpr int kQuietSeconds = 2;  // the next beat may come at once
    // One countdown serves all the fields, so typing in a second field also puts off the commit of
    // the first.
    Countdown& countdown = console_.requests.EditNormaliseCountdown;
    // The beat below keeps this list for as long as the loop runs. A QPointer turns null when its
    // field is destroyed, and the test before Commit then passes over it.
    std::vector<QPointer<NumberField>> fields;
    // Several fields may carry the same name, hence findChildren and not findChild.
    for (const char* name : {"edDraught", "edWheelover", "edDRcrs", "edDRspd", "edChkWp"}) {
        for (NumberField* field : console_.form.findChildren<NumberField*>(name)) {
            // A field placed in a window neither arms the countdown nor is committed by it.
            if (field->IsInWindow()) continue;
            connect(field, &NumberField::Typed, this, [&countdown] { countdown.Arm(kQuietSeconds); });
            fields.emplace_back(field);
        }
    }
    // When the countdown runs out every listed field is committed, not only the one typed in. On
    // the other beats Tick returns false and nothing is touched.
    console_.loop.Add(Second::kCountdowns, [&countdown, fields] {
        if (!countdown.Tick()) return;
        for (NumberField* field : fields) {
            if (field) field->Commit();
        }
    });
}

// Makes a page from the settings and whatever else it needs, and wires what all pages have in
// common. The arguments are taken as lvalue references, so a caller must give a name even to a
// value it has just worked out, as AddLogPage does with the date.
template <typename Page, typename... Arguments>
Page* PagesArea::AddPage(ToolPage place, Arguments&... arguments) {
    auto* page = new Page(console_.settings, arguments...);
    // This first refresh runs before the caller can set any of the page's function members, such
    // as loader_shown or devices_ready.
    page->Refresh();
    console_.side_panel.AddPage(place, page);
    // The beat keeps a plain pointer and refreshes hidden pages too, so a page must live for as
    // long as the loop beats.
    console_.loop.Add(Second::kWindows, [page] { page->Refresh(); });
    // Pages only report that something changed; the settings are saved from here, two seconds
    // after being armed, so that several changes can end in one save.
    connect(page, &SettingsPage::Changed, this, [&requests = console_.requests] {
        requests.RedrawPending.Set();
        requests.SaveSettingsCountdown.Arm(kSaveDelaySeconds);
    });
    return page;
}

// Connects the setup page. The handlers read the settings when a signal comes, so the page has to
// store the new value before it emits.
void PagesArea::AddSetupPage() {
    Settings& settings = console_.settings;
    ChartSystem& charts = areas_.chart.system;
    auto* page = AddPage<SetupPage>(ToolPage::kSetup, console_.language, charts.chartsets,
                                    areas_.sensor_windows.setup_port, areas_.watch.offset_panel);
    AddToolMenus(*page);

    connect(page, &SetupPage::SafetyDepthChanged, this, &PagesArea::cbSafetyChange);
    connect(page, &SetupPage::DraughtChanged, &areas_.route_plan.window, &TCRoutesDlg::DraughtChanged);
    // The call takes ten times the stored number: a stored 5 is passed as 50.
    connect(page, &SetupPage::TimeZoneChanged, this,
            [this, &settings] { SetSystemTimeZone(console_.host, 10 * settings.time_zone); });
    // The volume goes to the sounder and to the keyboard. The keyboard is also told whether an
    // alarm is sounding out its claim for attention: true only when there is a top alert, it is an
    // alarm and it is not acknowledged. Without any alert the pointer is null and the answer is
    // false.
    connect(page, &SetupPage::VolumeChanged, this, [this] {
        areas_.alerts.sounder.ApplyAlarmVolume();
        const TAlarm* top = areas_.alerts.alerts.GetTopAlert();
        areas_.output.keyboard.SendVolume(top && top->IsAlarm() && !top->acknowledged);
    });
    connect(page, &SetupPage::ChartSetClicked, this,
            [this, page, &charts, &settings](const QString& name, bool checked) {
                // Until the ports are open the databases are still being taken up.
                if (!console_.program.DevicesReady) return page->Refresh();
                // The layers window lists what the charts in use offer; it is opened again for the new choice.
                areas_.chart_extras.layers.hide();
                // The switch comes first, because the test below judges the databases that are in
                // use afterwards, and the display and the routes must be worked out on the new
                // charts.
                charts.SwitchChartSet(name, checked);
                // With nothing but overview databases left, ag_world is switched on. all_of is
                // also true for an empty list, so taking away the last chart set has the same
                // effect. Nothing here switches ag_world off again.
                if (std::ranges::all_of(charts.manager.Databases(), IsOverviewDatabase, &ChartDatabase::Name))
                    settings.ag_world = true;
                areas_.chart.display.ApplyChartDisplaySettings();
                console_.routes.CheckRoutesAgain();
            });
}

// Fills the setup page's two drop-down lists. Each entry carries the function that runs when it is
// chosen, and entries that depend on equipment are left out or hidden.
void PagesArea::AddToolMenus(SetupPage& page) {
    LoaderArea& loader = areas_.loader;
    LodexSyncManager& synchroniser = areas_.chart_links.synchroniser;
    // Every choice looks again for the replication marker.
    connect(&page.chart_tools, &QComboBox::activated, &areas_.station.link, &StationLink::CheckRouteReplication);
    // With the chart synchroniser running, each window opens once it has agreed.
    page.chart_tools.Add("2b", "Chart catalogue", [&loader, &synchroniser] {
        // While the loader is on screen this choice does nothing, and the same goes for the update
        // orders below. "Load Charts" asks for its form in either case.
        if (!loader.IsLoaderShown()) synchroniser.RequestForm(kCatalogueForm);
    });
    page.chart_tools.Add("2h", "Load Charts", [&synchroniser] { synchroniser.RequestForm(kLoaderForm); });
    page.chart_tools.Add("2f", "INT 1 symbols", [this] { areas_.chart_windows.symbols.show(); });
    page.chart_tools.Add("2d", "Chart update orders", [&loader, &synchroniser] {
        if (!loader.IsLoaderShown()) synchroniser.RequestForm(kUpdateOrdersForm);
    });
    page.chart_tools.Add("2e", "Chart layers", [this] { areas_.chart_extras.layers.show(); });
    // Decided once, when the page is built: the radar area must exist by then, and without a radar
    // manager the entry is never added.
    if (areas_.radar.Manager()) page.chart_tools.Add("2g", "Radar adjustment", [this] { areas_.radar.ToggleDialog(); });

    // Each conning mode has its own bit, and a choice flips only that bit. From 0b01, choosing
    // mode 2 gives 0b11, and choosing mode 1 after that leaves 0b10, so both modes can be on
    // together.
    int& conning = console_.settings.conning;
    page.other_tools.Add("5b", "Reset monitor", [this] { areas_.output.display.SendAdjustments(); });
    page.other_tools.Add("5c", "Conning mode 1", [&conning] { conning ^= 0b01; });
    page.other_tools.Add("5d", "Conning mode 2", [&conning] { conning ^= 0b10; });
    page.other_tools.Add({}, "Export DB Status", [&loader] { loader.ExportStatus(); });
    // The service engineer gives the keyboards' F1 and F2 their functions.
    const int function_keys = page.other_tools.Add("5f", "Function keys", [this] { areas_.keys.function_keys.Open(); });
    // Service mode and the keyboards can come and go while the program runs, so the entry is added
    // once and then shown or hidden by the number that Add returned.
    const auto offer_function_keys = [this, &page, function_keys] {
        page.other_tools.SetShown(function_keys, console_.program.ServiceMode && areas_.keys.HasKeyboard());
    };
    // Run once at once, so that the list is right before the first beat.
    offer_function_keys();
    console_.loop.Add(Second::kWindows, offer_function_keys);
}

// Connects the chart page, and also lets database changes and the danger-ahead notice reach the
// display settings.
void PagesArea::AddChartPage() {
    Settings& settings = console_.settings;
    Requests& requests = console_.requests;
    ChartDisplay& display = areas_.chart.display;
    TViewGroupsDlg& groups = areas_.chart_windows.view_groups;
    ChartSystem& charts = areas_.chart.system;
    auto* page = AddPage<ChartPage>(ToolPage::kChart, areas_.chart_windows.legend, groups, areas_.chart_extras.layers);
    // The page asks through these functions when it needs the answer, so it does not have to know
    // the loader or the chart system.
    page->loader_shown = [&loader = areas_.loader] { return loader.IsLoaderShown(); };
    page->has_layers = [&charts] { return OffersSupplementaryData(charts.manager, charts.chartsets); };
    // Which options the page offers depends on the charts in use, as has_layers shows, so it is
    // refreshed at once and not only on the next beat.
    connect(&charts.manager, &MapManager::DatabaseAdded, page, &SettingsPage::Refresh);
    connect(&charts.manager, &MapManager::DatabaseRemoved, page, &SettingsPage::Refresh);
    // A database taken up under S-52, at start-up or later, has its stored choices applied: put away what S-52 hides.
    connect(&charts.manager, &MapManager::DatabaseAdded, this, [&settings, &charts] {
        // Only S-52 needs this: under another presentation a new database is left as it was taken
        // up.
        if (settings.pres_mode == PresentationMode::kS52) charts.manager.FollowPresentation(true);
    });
    connect(page, &ChartPage::Shown, &areas_.station.link, &StationLink::CheckRouteReplication);

    // Ticking several options in a row arms the countdown again each time, so the settings need
    // not be applied for every tick.
    connect(page, &ChartPage::OptionChanged, this,
            [&requests] { requests.DisplaySettingsCountdown.Arm(kOptionDelaySeconds); });
    // A new presentation is applied from the inside out: first the charts take it over, then
    // windows that no longer fit are hidden, then the display settings, the radar's echo colour
    // and the colour scheme follow. The radar reads pres_mode itself, so the setting must already
    // hold the new value.
    connect(page, &ChartPage::PresentationChanged, this, [this, &settings, &requests, &display, &charts] {
        const bool s52 = settings.pres_mode == PresentationMode::kS52;
        charts.FollowPresentation(s52);
        if (s52) {
            // The layers and the piracy data of the professional sets go with the chart maker's own presentation.
            areas_.chart_extras.layers.hide();
            // The piracy window is only put away when one of these two databases is in use;
            // otherwise it stays as it is.
            if (charts.manager.HasDatabase(kProfessionalDatabase) || charts.manager.HasDatabase(kPrimarDatabase))
                areas_.chart_extras.piracy.hide();
        }
        display.ApplyChartDisplaySettings();
        areas_.radar.PresentationChanged();
        requests.ColourSchemeChanged.Set();
        requests.DisplaySettingsCountdown.Arm(kContourDelaySeconds);  // for the symbol size
    });
    // The view groups window belongs to the category "all": its tree is brought up to date there,
    // and in any other category the window is hidden.
    connect(page, &ChartPage::SelectionChanged, this, [&settings, &display, &groups] {
        display.ApplyChartDisplaySettings();
        CategoryOf(settings) == DisplayCategory::kAll ? groups.RefreshTree() : groups.hide();
    });
    // The display settings are only asked for again when FollowDangerAhead returns true, so a
    // notice that alters nothing costs no redraw.
    connect(&areas_.alerts.notice, &NoticeLine::DangerAheadChanged, this, [&settings, &requests](bool danger) {
        if (FollowDangerAhead(settings, danger)) requests.DisplaySettingsCountdown.Arm(kContourDelaySeconds);
    });
}

// Connects the boat page, whose Decca and route lane switches are handed over as functions and not
// as signals.
void PagesArea::AddBoatPage() {
    BoatPage* page = AddPage<BoatPage>(ToolPage::kBoat);
    page->decca_switched = [&chains = areas_.decca.chains](bool on) { chains.ckDeccaPosClick(on); };
    page->route_lanes_switched = [&waypoints = areas_.route_windows.waypoints] { waypoints.Refresh(); };
    // Looked up by object name, which must match the name given in the page: the beat below uses
    // the pointer without testing it.
    auto* wheel_over = page->findChild<QWidget*>("edWheelover");
    // This autopilot has been given the distance, and is steering by it.
    console_.loop.Add(Second::kTrackControl, [this, wheel_over] {
        const Settings& settings = console_.settings;
        // The field is locked only while all three hold: track control enabled, this type of
        // autopilot, and its mode at 'T'. Since the beat sets the state either way, the field
        // opens again by itself once one of them ends.
        wheel_over->setDisabled(settings.TrackControlEnabled() && settings.tc_ap_type == AutopilotType::kNp5500 &&
                                console_.devices.autopilot.AutopilotMode == 'T');
    });
}

// Connects the safety page to the alerts, the route checks, the look-ahead view and the camera.
void PagesArea::AddSafetyPage() {
    const Settings& settings = console_.settings;
    AlertsArea& alerts = areas_.alerts;
    auto* page = AddPage<SafetyPage>(ToolPage::kSafety, areas_.chart.system.chartsets);
    // The page asks for this each time, since the devices become ready only after the page has
    // been built.
    page->devices_ready = [&program = console_.program] { return program.DevicesReady; };

    connect(page, &SafetyPage::SafetyDepthChanged, this, &PagesArea::cbSafetyChange);
    // The look-ahead view shows the same contours.
    connect(page, &SafetyPage::ContoursChanged, this, [this] {
        areas_.chart.display.ApplySecondViewSettings();
        console_.requests.DisplaySettingsCountdown.Arm(kContourDelaySeconds);
    });
    connect(page, &SafetyPage::LookAheadChanged, &areas_.chart.zoom, &ZoomController::cbFwdChange);
    // Both routes' findings were made with or without the background charts.
    connect(page, &SafetyPage::NonEncDangersSwitched, this, [this] { console_.routes.CheckRoutesAgain(); });
    // Capturing by reference works here because settings and alerts are themselves references to
    // objects that outlive this method. A plain local captured this way would dangle as soon as
    // the method returns.
    connect(page, &SafetyPage::AntigroundingSwitched, this,
            [&] { alerts.antigrounding.SetAntigroundingAlerts(settings.alarm_ag); });
    connect(page, &SafetyPage::AreaWarningsSwitched, this,
            [&] { alerts.antigrounding.SetAreaAlertsAsWarnings(settings.warning_special); });
    // Cleared whichever way the switch went, so no off-track alert from the former setting stays
    // behind.
    connect(page, &SafetyPage::LaneAlarmSwitched, this, [&alerts] { alerts.alerts.ClearAlert(AlertCode::kOffTrack); });

    CameraControl& camera = areas_.output.camera;
    const bool camera_port = settings.PortOf(SensorSlot::kCamera) > 0;
    // The camera's controls appear when a port is set for it or when the camera reports itself
    // available; either one is enough.
    page->ShowCamera(camera_port || camera.Available(), camera.IsOn());
    // The facts are gathered at the click, so the camera gets the situation of that moment.
    connect(page, &SafetyPage::CameraSwitched, this,
            [this, &camera](bool on) { camera.ckCameraClick(on, areas_.output.CameraFacts()); });
    // The camera can also go off without the page's doing, and the page's switch has to follow it.
    connect(&camera, &CameraControl::SwitchedOff, page, [page, &camera] { page->ShowCamera(true, camera.IsOn()); });
}

// Shared by the setup and safety pages for a changed safety depth. Before the devices are ready it
// does nothing. After that the routes are checked again and the second view is updated at once,
// while the main display waits for the countdown of one second.
void PagesArea::cbSafetyChange() {
    if (!console_.program.DevicesReady) return;
    console_.routes.CheckRoutesAgain();
    areas_.chart.display.ApplySecondViewSettings();
    console_.requests.DisplaySettingsCountdown.Arm(kContourDelaySeconds);
}

// Connects the AIS target page. The notices about sleeping targets and the disabled lost-target
// alert are derived from the settings, so they are worked out again after each change that bears
// on them.
void PagesArea::AddTargetPage() {
    const Settings& settings = console_.settings;
    AlarmManager& alerts = areas_.alerts.alerts;
    auto* page = AddPage<TargetPage>(ToolPage::kAis, areas_.targets.ais_database);

    connect(page, &TargetPage::FilterChanged, this, [&] {
        UpdateSleepingAisNotice(alerts, settings);
        UpdateSleepingClassBNotice(alerts, settings);
    });
    // The range is applied to the targets first; the class B notice follows from the settings
    // afterwards. The general AIS notice depends on the filter and is left alone.
    connect(page, &TargetPage::ActiveRangeChanged, this, [&, this] {
        ApplyActiveRange(console_.targets, settings);
        UpdateSleepingClassBNotice(alerts, settings);
    });
    // The sense is turned round: the notice is raised while ais_lost_alarm is off.
    const auto show_lost_alert_notice = [&] {
        alerts.SetAlert(AlertCode::kLostTargetAlertDisabled, !settings.ais_lost_alarm);
    };
    connect(page, &TargetPage::LostAlertSwitched, this, show_lost_alert_notice);
    // Run at start-up too, so that a lost-target alert left off in the stored settings is
    // announced without the switch being touched.
    console_.startup.Add(Stage::kLoadInitials, show_lost_alert_notice);
    connect(page, &TargetPage::CpaLimitChanged, &areas_.sensors.follow_up, &AlertFollowUp::ReleaseLostTargets);
    connect(page, &TargetPage::DisplayRefreshWanted, this,
            [this] { console_.requests.DisplaySettingsCountdown.Arm(kContourDelaySeconds); });
}

// Connects the data page with the archives, the user data and everything that can change which
// kinds of data are on show, since the page offers its choices by that.
void PagesArea::AddDataPage() {
    const Settings& settings = console_.settings;
    // These are functions and not values, so the page sees the state at the time of asking. A
    // route counts as shown when the edited route has an id other than 0.
    ShownKinds shown{.route = [this] { return console_.routes.EditRoute().id != 0; },
                     .tracks = [&settings] { return settings.track_btn_down; },
                     .objects = [&settings] { return settings.symbol_btn_down; },
                     .depths = [&link = areas_.three_d.link] { return link.IsStdDown(); }};
    auto* page = AddPage<DataPage>(ToolPage::kData, shown);
    areas_.chart.keys.Bind(Qt::Key_X, [page] { page->StepDepthSaveMode(); });
    areas_.three_d.std_switched = [page] { page->ThreeDSwitched(); };
    ArchivesArea& archives = areas_.archives;
    connect(page, &DataPage::ExecuteWanted, this,
            [&archives](const DataRequest& request) { archives.Execute(request); });
    // A mark at own ship shows the symbols, which changes the kinds that may be chosen.
    connect(&areas_.objects.marks, &MarkPlacer::OwnPositionMarked, page, &DataPage::UpdateDataPageOptions);
    // So does the object filter, whose Hide puts the symbols away: queued, for it hides before it tells why.
    connect(&areas_.route_windows.object_filter, &FloatingPanel::Hidden, page, &DataPage::UpdateDataPageOptions,
            Qt::QueuedConnection);
    // So does the track window, which may leave the tracks shown or hide them as it closes.
    connect(&areas_.tracks.Window(), &FloatingPanel::Hidden, page, &DataPage::UpdateDataPageOptions);
    // Opening the object tools leaves the files of set F, and may have shown the objects.
    connect(&areas_.objects.commands, &ObjectCommands::ChooserWanted, page, [page] {
        // The files mode is left first, so that the options are worked out for the mode the page
        // ends up in.
        page->LeaveFilesMode();
        page->UpdateDataPageOptions();
    });
    // So does opening the tool pages.
    connect(&console_.form, &TForm1::ToolPagesOpening, page, [page] {
        page->LeaveFilesMode();
        page->UpdateDataPageOptions();
    });
    connect(page, &DataPage::AreaPickEnded, this, [&archives] { archives.EndAreaPick(); });
    connect(&areas_.station.link, &StationLink::UploadCompleted, page, &DataPage::UploadCompleted);
    connect(page, &DataPage::InfoWanted, this, [&archives] { archives.ShowInfo(); });
    connect(page, &DataPage::DepthRecordingStopped, this, [this] { areas_.data.user_data.seabed.FlushDepthTile(); });
    UserData& user_data = areas_.data.user_data;
    page->track_recording = [&user_data] { return user_data.own_track.IsRecording(); };
    page->area_picking = [&interaction = console_.interaction] { return interaction.AreaPickOn; };
    // The page names the set by its number, which must be a valid DataSet value, for the cast does
    // not check it. The redraw then shows the objects of the new set.
    connect(page, &DataPage::DataSetChosen, this, [this, &user_data](int set) {
        user_data.OpenUserDataSet(static_cast<DataSet>(set));
        console_.requests.RedrawPending.Set();
    });
    connect(page, &DataPage::ExtraDataSetsChosen, this, [this] { areas_.objects.ReloadExtraDataSets(); });
    connect(&console_.language, &Language::Applied, page, &DataPage::Translate);
    AddFilesPage(*page);
}

// The page holds the list of imported files while the program runs. It is read from disk once
// here, and written back after each change.
void PagesArea::AddFilesPage(DataPage& page) {
    ImportedFiles& files = areas_.data.imported_files;
    UserData& user_data = areas_.data.user_data;
    page.SetFileList(files.LoadList());
    // Saves whatever the page holds at that moment, so the page's list must be changed before this
    // is called, as each caller below does.
    const auto keep_list = [this, &files, &page] {
        if (!files.SaveList(page.FileList()))
            console_.prompts.Tell(PromptIcon::Warning, "Files", "The list of files cannot be saved.");
    };
    // An import done by the archives area reaches the page's list through this function.
    areas_.archives.imported_into_f = [&page, keep_list](const QString& entry) {
        page.AddImportedFile(entry);
        keep_list();
    };
    connect(&page, &DataPage::FileListClosed, this, keep_list);
    // The deletion is handed to Confirm as a function of its own. It keeps copies of keep_list and
    // of the references, and does not rely on the locals of this method.
    connect(&page, &DataPage::AllFilesDeleteWanted, this, [this, &files, &page, &user_data, keep_list] {
        console_.prompts.Confirm(
            "Del ALL", "Delete every object of data set F?", [this, &files, &page, &user_data, keep_list] {
                if (!user_data.EmptyDataSet(DataSet::kF))
                    console_.prompts.Tell(PromptIcon::Error, "Del ALL", "Data set F could not be emptied.");
                (void)files.ForgetAll();
                page.SetFileList({});
                keep_list();
                // The mask has one bit for each data set, at the place of its number; << binds
                // tighter than &, so set F's bit is tested. The extra sets are reloaded only when
                // F is among them.
                if (console_.settings.ExtraDataSetMask & 1 << static_cast<int>(DataSet::kF))
                    areas_.objects.ReloadExtraDataSets();
                console_.requests.RedrawPending.Set();
            });
    });
    connect(&page, &DataPage::FilesDeleteWanted, this,
            [this, &files, &page, &user_data, keep_list](const QStringList& entries) {
                // The list is of set F's files, and the page offers it only while F is in use.
                if (user_data.database.Set() != DataSet::kF) return;
                const QCursor busy(Qt::WaitCursor);
                QGuiApplication::setOverrideCursor(busy);
                // An empty result means failure. Zero objects deleted is a success, and the
                // entries then still leave the list.
                const std::optional<int> deleted = files.DeleteObjectsOf(user_data.database, entries);
                // The cursor is restored before the result is looked at, so that the message and
                // the early return do not leave the wait cursor in place.
                QGuiApplication::restoreOverrideCursor();
                if (!deleted) {
                    console_.prompts.Tell(PromptIcon::Error, "Del SEL", "The objects could not be deleted.");
                    return;
                }
                // The entries go only after their objects are gone; after a failure the list stays
                // whole and the deletion can be tried again.
                page.RemoveFiles(entries);
                keep_list();
                console_.requests.RedrawPending.Set();
            });
}

void PagesArea::AddThreeDPage() {
    // Without the exchange the 3D programs cannot be reached, and the page would set nothing that counts.
    if (!areas_.three_d.link.IsAvailable()) return;
    // The 3D area connects this page's signals itself, so only the common wiring of AddPage
    // happens here.
    areas_.three_d.ConnectPage(*AddPage<ThreeDPage>(ToolPage::k3D));
}

// Connects the log page to the records area, which shows the reports and decides whether replay
// may be switched.
void PagesArea::AddLogPage() {
    RecordsArea& records = areas_.records;
    // The date in ship's time, which near midnight can differ from the UTC date. It is taken once,
    // when the page is built.
    const QDate today = ZoneTimeNow(console_.clock, console_.settings.time_zone).date();
    auto* page = AddPage<LogPage>(ToolPage::kLog, console_.folder, records.screenshots, records.replay_window, today);
    page->replay_allowed = [&records] { return records.IsReplaySwitchAllowed(); };
    // The date and hour are read from the page when the report is asked for, so the operator's
    // latest choice counts.
    connect(page, &LogPage::ReportWanted, this,
            [&records, page](LogReport report) { records.ShowLog(report, page->LogDate(), page->LogHour()); });
    connect(&console_.language, &Language::Applied, page, &LogPage::Translate);
}

}  // namespace kestrova
