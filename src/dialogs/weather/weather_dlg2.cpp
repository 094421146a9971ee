/*
 * Runs the weather window: a left stack that holds either the main controls or a message, and a
 * client stack that shows one page beside it. The page buttons first let go of the page before,
 * then SetPageSize shows the new page and fits the window to it. LoadWeatherFile sorts a file by
 * its contents; cyclones load at once, while a forecast load ends later in OnForecastLoaded.
 * RefreshStatus then sets the window back to its left part and chooses between controls and
 * message by what the manager holds. The routes' weather points are kept here for the graph page.
 */
#include "dialogs/weather/weather_dlg2.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QSlider>
#include <QStackedWidget>

#include "core/language/language_file.h"
#include "dialogs/weather/weather_alarm_page.h"
#include "dialogs/weather/weather_graph_page.h"
#include "dialogs/weather/weather_legend_page.h"
#include "dialogs/weather/weather_selection_pages.h"
#include "dialogs/weather/weather_time_strip.h"
#include "dialogs/weather/weather_units_page.h"
#include "platform/files.h"
#include "weather/forecast_loader.h"
#include "weather/forecast_store.h"
#include "weather/weather_manager.h"
#include "widgets/controls/controls.h"
#include "widgets/windows/file_chooser.h"

namespace kestrova {
namespace {

// Sizes of the window: the left part alone, and with each page beside it. Qt layouts may make them larger.
constexpr QSize kLeftOnly(481, 255);
// Each size is what SetPageSize is asked for, left part included: the legend at 954 beside a left
// part of 465 has about 489 pixels, less the rule and the margins.
constexpr QSize kLegendSize(954, 255);
constexpr QSize kUnitsSize(847, 255);
constexpr QSize kDataSize(1080, 308);
constexpr QSize kAlarmsSize(1127, 255);
constexpr int kGraphHeight = 308;
// A chart 1280 wide opens the graph with the left part hidden; one 1920 wide keeps both side by
// side.
constexpr int kRoomForGraphBesideLeft = 1400;
constexpr double kRouteWeatherDays = 10;
constexpr double kSecondsPerDay = 86400;
constexpr int kLeftWidth = 465;
constexpr int kComboMargins = 30;  // Of a drop-down list, with its arrow.

constexpr const char* kNotInitialised = "ERROR\n\nWeather components are not initalized";
constexpr const char* kBusyLoading = "\n\n\nLoading weather data file...";

enum class FileKind { kForecast, kCyclones, kOther };

/// By what the file holds, not by its name: a forecast is GRIB, cyclones are an XML document. A file that cannot be
/// read goes to the forecast load, whose error says why. No more than the first few megabytes are read here, where the
/// watch runs: a larger file without GRIB in them goes to the load thread, whose decoder looks through the rest.
FileKind KindOfFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return FileKind::kForecast;
    constexpr qint64 kHead = 4096;
    // A peek leaves the read position at the first byte, so the search for GRIB below starts at
    // the beginning of the file and not after this head.
    const QByteArray head = file.peek(kHead);
    if (head.startsWith("GRIB")) return FileKind::kForecast;
    // An XML document may begin with the byte-order mark of UTF-8.
    if ((head.startsWith("\xEF\xBB\xBF") ? head.mid(3) : head).trimmed().startsWith('<')) return FileKind::kCyclones;
    // GRIB may follow a transmission header of any length: the window takes what the decoder takes.
    constexpr qint64 kMostRead = qint64{4} << 20;
    if (HoldsGrib(file, kMostRead)) return FileKind::kForecast;
    // No GRIB was found in what was read. At the end of the file that settles it; with bytes still
    // unread the question stays open, and the load thread answers it.
    return file.atEnd() ? FileKind::kOther : FileKind::kForecast;
}

}  // namespace

// Many callbacks given to the pages look up members of this window when they are called, and some
// of those members are made further down. The time strip's reads graph_page_, which MakeGraphPage
// sets, so it must not be called before the constructor has ended.
TWeatherDlg2::TWeatherDlg2(PanelHost& host, WeatherManager2& manager, WeatherDownloads* downloads,
                           WeatherWindowLinks links)
    : FloatingWindow(host, "WeatherDlg2", "Weather"),
      manager_(manager),
      downloads_(downloads),
      links_(std::move(links)) {
    left_ = Named<QStackedWidget>("PageControlLeft");
    left_main_ = new QWidget;
    left_main_->setObjectName("TabSheetLeftMain");
    time_strip_ = new WeatherTimeStrip(manager_, {.now = links_.now,
                                                  .route_button_down = links_.route_button_down,
                                                  .planned_positions = links_.planned_positions,
                                                  .time_shown = [this] { graph_page_->SetGraphTime(); }});
    selection_ = new WeatherSelectionPages(manager_, params_);
    // The layout is filled, the row of options included, before the width of the left part is set:
    // the minimum size hint used there is read from it.
    left_main_->setLayout(Column({time_strip_, MakeRule(), selection_, kStretch, MakeOptions()}));
    left_->addWidget(left_main_);
    left_->addWidget(message_page_ = MakeMessagePage());
    // The row of options is read whole: the left of the window is no narrower than it.
    left_->setFixedWidth(std::max(kLeftWidth, left_main_->minimumSizeHint().width()));

    client_ = Named<QStackedWidget>("PageControlClient");
    client_->addWidget(legend_page_ = new WeatherLegendPage(manager_, params_, links_.palette));
    client_->addWidget(units_page_ = new WeatherUnitsPage(manager_, params_));
    MakeDataPage();
    alarm_page_ = new WeatherAlarmPage(manager_, [this] { ApplyAlarmConditions(); });
    client_->addWidget(alarm_page_);
    MakeGraphPage();
    // No page is open at first; SetPageSize shows the client part again when it is given one.
    client_->hide();
    SizeByShownPage(client_);

    Body()->addLayout(Row({left_, MakeRule(Qt::Vertical), client_}));
    setMinimumSize(kLeftOnly);
    connect(this, &FloatingPanel::Shown, this, &TWeatherDlg2::FormShow);
    connect(this, &FloatingPanel::Hidden, this, &TWeatherDlg2::FormHide);
    // This signal completes what LoadWeatherFile starts for a forecast: without it the busy
    // message, which has no button, would stay.
    connect(&manager_, &WeatherManager2::ForecastLoadFinished, this, &TWeatherDlg2::OnForecastLoaded);
}

QWidget* TWeatherDlg2::MakeOptions() {
    view_mode_ = MakeButton("btnViewMode", easy_caption_);
    cursor_info_label_ = MakeCaption("lblCursorInfo", "Cursor Info");
    // The index of an entry is itself the mode that CursorInfoMode returns, so the order must not
    // change: "None" is 0, "Detailed" is 4, and the initial 1 selects "Cyclone".
    cursor_info_ = MakeComboBox("cmbCursorInfo", {"None", "Cyclone", "Visible", "All", "Detailed"});
    cursor_info_->setCurrentIndex(cursor_info_mode_);
    // Each control of the row is as narrow as its text lets it, and the choice is shown whole: the row fits the left of
    // the window, or widens it least.
    cursor_info_->setMinimumWidth(QFontMetrics(cursor_info_->font()).horizontalAdvance("Detailed") + kComboMargins);
    legend_button_ = MakeToggle("sbtLegend", "?");
    data_button_ = MakeToggle("sbtData", "Data");
    units_button_ = MakeToggle("sbtUnits", "Units");
    timeline_button_ = MakeToggle("sbtTimeline", "Timeline");
    alarms_button_ = MakeToggle("sbtAlarms", "Alarms");

    connect(view_mode_, &QPushButton::clicked, this, &TWeatherDlg2::ViewModeClicked);
    // Qt sends `activated` for a choice by the user, not for setCurrentIndex, so the initial
    // selection above announces no change.
    connect(cursor_info_, &QComboBox::activated, this, [this](int index) {
        cursor_info_mode_ = index;
        Q_EMIT CursorInfoChanged(index);
    });
    connect(legend_button_, &QPushButton::clicked, this, &TWeatherDlg2::sbtLegendClick);
    connect(units_button_, &QPushButton::clicked, this, &TWeatherDlg2::sbtUnitsClick);
    connect(data_button_, &QPushButton::clicked, this, &TWeatherDlg2::sbtDataClick);
    // `clicked` carries the button's state after the click and is not sent by setChecked. So the
    // buttons can be raised from code without running these handlers, and that code must close the
    // page itself.
    connect(timeline_button_, &QPushButton::clicked, this, [this](bool down) {
        PageButtonClicked(timeline_button_);
        down ? ShowGraphPage() : HideGraphPage();
    });
    connect(alarms_button_, &QPushButton::clicked, this, [this](bool down) {
        PageButtonClicked(alarms_button_);
        down ? ShowAlarmPage() : HideAlarmPage();
    });

    for (QPushButton* button :
         {view_mode_, legend_button_, data_button_, units_button_, timeline_button_, alarms_button_})
        LetShrink(button);
    auto* options = new QWidget;
    options->setObjectName("PanelOptions");
    auto* layout = Row({view_mode_, cursor_info_label_, cursor_info_, kStretch, legend_button_, data_button_,
                        units_button_, timeline_button_, alarms_button_});
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kGap / 2);
    options->setLayout(layout);
    return options;
}

QWidget* TWeatherDlg2::MakeMessagePage() {
    message_ = MakeLabel("StaticTextMessage", {}, TextStyle::kStrong);
    message_->setAlignment(Qt::AlignCenter);
    message_->setWordWrap(true);
    auto* ok = MakeButton("btnMessageOk", "OK");
    connect(ok, &QPushButton::clicked, this, [this] { left_->setCurrentWidget(left_main_); });
    // The button sits in a widget of its own so that ShowBusyMessage can hide it while the text
    // stays.
    message_buttons_ = new QWidget;
    message_buttons_->setObjectName("PanelMessageButtons");
    auto* buttons = ButtonRow({ok});
    buttons->setContentsMargins(0, 0, 0, 0);
    message_buttons_->setLayout(buttons);
    auto* page = new QWidget;
    page->setObjectName("TabSheetMessage");
    page->setLayout(Column({message_, message_buttons_}));
    page->layout()->setContentsMargins(0, 0, 0, 0);
    return page;
}

void TWeatherDlg2::MakeDataPage() {
    // Stays an empty function without a download manager. The callback may name download_pages_
    // although that is made after the data page, since it is read at the call.
    std::function<void()> open_download;
    if (links_.download_manager != nullptr) open_download = [this] { download_pages_->OpenDownload(); };
    data_page_ = new WeatherFilesPage(Host(), manager_, downloads_,
                                      {.now = links_.now,
                                       .weather_folder = links_.weather_folder,
                                       .prompts = links_.prompts,
                                       .frames = links_.frames,
                                       .chart_redraw = links_.chart_redraw,
                                       .switch_off_frames = [this] { SwitchOffFrames(); },
                                       .open_download = open_download,
                                       .load_file = [this](const QString& path) { LoadWeatherFile(path); },
                                       .show_message = [this](const QString& text) { ShowMessagePage(text); }});
    // Made after the data page because its pages go into that page's stack.
    download_pages_ = new WeatherDownloadPages(
        data_page_->Stack(), {.manager = links_.download_manager,
                              .frames = links_.frames,
                              .chart_redraw = links_.chart_redraw,
                              .visible_area = links_.visible_area,
                              .chart_scale = links_.chart_scale,
                              .chart_centre = links_.chart_centre,
                              .start_area_selection = links_.start_area_selection,
                              .end_area_selection = links_.end_area_selection,
                              .now = [this] { return ToDayCount(links_.now ? links_.now() : QDateTime()); },
                              .show_message = [this](const QString& text) { ShowMessagePage(text); },
                              .show_busy = [this](const QString& text) { ShowBusyMessage(text); },
                              .show_file_list = [this] { data_page_->ShowFileList(); },
                              .leave_data_page =
                                  [this] {
                                      // Closing the page does not raise its button, so the two go
                                      // together here as in LoadWeatherFile.
                                      HideDataPage();
                                      data_button_->setChecked(false);
                                  },
                              .load_file = [this](const QString& path) { LoadWeatherFile(path); },
                              .refresh_status = [this] { RefreshStatus(); },
                              .data_page_shown = [this] { return data_button_->isChecked(); }});
    // The download's pages are as wide as a wide screen; the list of files needs less.
    SizeByShownPage(&data_page_->Stack());
    client_->addWidget(data_page_);
}

void TWeatherDlg2::MakeGraphPage() {
    graph_page_ = new WeatherGraphPage(
        manager_,
        {.parameter_kinds =
             [this] {
                 // Built anew at each call, so the graph follows params_ whenever another forecast
                 // changes it.
                 std::vector<int> kinds;
                 for (const TWParam& param : params_) kinds.push_back(param.Type);
                 return kinds;
             },
         .route_points = [this](int route) -> const std::vector<WeatherSchedulePoint>& { return RoutePoints(route); },
         .update_route_weather = [this] { UpdateRouteWeather(); },
         .chart_mark = links_.chart_mark,
         .chart_redraw = links_.chart_redraw,
         .save_picture = [this](const QImage& picture, const QString& name) { SaveGraphPicture(picture, name); },
         .now = links_.now,
         .route_present = links_.route_present,
         .planned_departures = links_.planned_departures,
         .full_width = [this](bool full) { left_->setVisible(!full); },
         .video_return = links_.video_return});
    client_->addWidget(graph_page_);
}

void TWeatherDlg2::Translate(const LanguageFile& file) {
    // Each caption is named for the page on show but reads as the page a click leads to: on the
    // easy page the button says "Custom", on the custom page "Easy".
    easy_caption_ = file.Text("WeatherDlg", "10c", easy_caption_);
    custom_caption_ = file.Text("WeatherDlg", "10e", custom_caption_);
    view_mode_->setText(selection_->ShowsCustom() ? custom_caption_ : easy_caption_);
}

// The frame.

void TWeatherDlg2::SetPageSize(int width, int height, QWidget* page) {
    // A null page hides the client part and leaves the window with the left part alone.
    client_->setVisible(page != nullptr);
    if (page != nullptr) client_->setCurrentWidget(page);
    // On a narrow screen the pages keep clear of the side panel as far as their contents let them.
    if (const QRect area = Host().ChartArea(); area.width() > 0) width = std::min(width, area.width());
    // The minimum is set before the resize: going from a page 1127 wide to the left part at 481,
    // the old minimum would otherwise hold the window wide.
    setMinimumSize(width, height);
    // The layout learns of the client part's going only when it is next laid out.
    if (layout() != nullptr) layout()->activate();
    // The larger of the two counts in each direction. If 900 by 255 is asked for and the contents
    // need at least 1000 by 240, the window becomes 1000 by 255.
    resize(minimumSizeHint().expandedTo(QSize(width, height)));
    Host().ArrangePanels();
}

// Each page button calls this before its own page opens or closes. Raising a button with
// setChecked does not run its click handler, so whatever the page before has to stop is stopped
// here.
void TWeatherDlg2::PageButtonClicked(QPushButton* button) {
    // Another page takes the Data page's place: a download waits until the Data page is shown again.
    if (button != data_button_) download_pages_->LeaveDownload();
    for (QPushButton* other : {legend_button_, data_button_, units_button_, timeline_button_, alarms_button_}) {
        if (other != button) other->setChecked(false);
    }
    // Another page takes the graph's place; the alarm page left this way is not saved.
    if (button != timeline_button_) graph_page_->LeaveGraphPage();
}

void TWeatherDlg2::HidePage() {
    SetPageSize(kLeftOnly.width(), kLeftOnly.height(), nullptr);
    // A disabled slider cannot take the focus.
    if (time_strip_->TrackBar().isEnabled()) time_strip_->TrackBar().setFocus();
}

// Runs when the window is shown, when a load has ended, and when the download pages ask for it. It
// first closes whatever page is open, then goes through the states in order: manager not
// initialised, download error, no data, data loaded.
void TWeatherDlg2::RefreshStatus() {
    graph_page_->LeaveGraphPage();
    download_pages_->LeaveDownload();
    SetPageSize(kLeftOnly.width(), kLeftOnly.height(), nullptr);
    SwitchOffFrames();
    // The graph may have hidden the left part to take the whole width, and the controls and
    // messages below appear in it.
    left_->setVisible(true);
    for (QPushButton* button : {units_button_, legend_button_, timeline_button_, alarms_button_, data_button_}) {
        button->setChecked(false);
    }
    // The main page is put up before the checks, so that it is what remains if none of them has a
    // message to show.
    ShowMainPage();
    selection_->ShowEasyPage();
    view_mode_->setText(easy_caption_);
    if (!manager_.IsInitialized()) {
        ShowBusyMessage(kNotInitialised);
        return;
    }
    // Its pages are the download manager's register and requests.
    data_button_->setEnabled(downloads_ != nullptr && downloads_->IsInitialized());
    time_strip_->SetupTimeControls();
    const QString forecast_error = manager_.GetForecastError();
    const QString cyclone_error = manager_.GetCycloneError();
    const QString download_error = downloads_ != nullptr ? downloads_->LastError() : QString();
    // Read once into a local, since both the branch without data and the one with data use it.
    const bool no_cyclones = manager_.TakeNoCyclonesFlag();

    if (!download_error.isEmpty()) {
        ShowMessagePage("Weather Download component error:" + download_error + "\n");
        downloads_->ClearLastError();
    } else if (!manager_.IsDataLoaded()) {
        // With no data and no error, as before a first load, no message appears and the main page
        // shows with its controls disabled.
        if (!forecast_error.isEmpty() || !cyclone_error.isEmpty()) {
            QString text = "No weather data has been loaded.\n\n";
            if (!forecast_error.isEmpty()) text += "Weather Data error: " + forecast_error + "\n";
            if (!cyclone_error.isEmpty()) {
                text += "Cyclone Data error: " + cyclone_error + "\n";
            } else if (no_cyclones) {
                text += "No cyclones in effect at last download.\n";
            }
            ShowMessagePage(text);
        }
        // These controls act on loaded data. The Data button is not among them, since a file can
        // be loaded through its page; the same four are enabled again below once there is data.
        for (QWidget* control :
             std::initializer_list<QWidget*>{view_mode_, cursor_info_label_, cursor_info_, timeline_button_}) {
            control->setEnabled(false);
        }
        selection_->DisableEasyButtons();
        return;
    }

    selection_->FillDisplaySelection(true, true);
    QSlider& track = time_strip_->TrackBar();
    // A message page may already be in front, and the slider behind it must not take the keys.
    if (track.isEnabled() && left_->currentWidget() == left_main_) track.setFocus();
    for (QWidget* control :
         std::initializer_list<QWidget*>{view_mode_, cursor_info_label_, cursor_info_, timeline_button_}) {
        control->setEnabled(true);
    }
    const bool alarms_complete = manager_.GetAlarmCondition().TakeSetsUnchanged();
    if (no_cyclones || !alarms_complete || !forecast_error.isEmpty() || !cyclone_error.isEmpty()) {
        // All notes are gathered into one text, because ShowMessagePage replaces the text before
        // it and separate calls would leave only the last.
        QString text;
        if (no_cyclones) text += "No cyclones in effect at last download.\n";
        if (!alarms_complete) {
            text += "Current weather data lacks parameters set in active alarm conditions. Review alarm settings.\n";
        }
        if (!forecast_error.isEmpty()) text += "Weather Data Error: " + forecast_error + "\n";
        if (!cyclone_error.isEmpty()) text += "Cyclone Data Error: " + cyclone_error + "\n";
        ShowMessagePage(text);
    }
    // Cleared after their texts were copied and shown, so that the next refresh does not repeat
    // them. The branch without data returns earlier and leaves them in place.
    manager_.ClearLoadErrors();
    // The counterpart of FormHide, which takes the overlay off when the window closes.
    if (!manager_.IsOverlayVisible()) manager_.ShowOverlay();
}

// Shows a text that the user cannot dismiss: the OK button is hidden, and the message stays until
// ShowMainPage or ShowMessagePage is called. Any open page is closed to make the window small.
void TWeatherDlg2::ShowBusyMessage(const QString& text) {
    message_buttons_->hide();
    SetPageSize(kLeftOnly.width(), kLeftOnly.height(), nullptr);
    message_->setText(text);
    left_->setCurrentWidget(message_page_);
    // Seen before the long work starts.
    repaint();
}

void TWeatherDlg2::ShowMessagePage(const QString& text) {
    // Brings back the button that a busy message may have hidden; otherwise there would be no way
    // from this message to the controls.
    message_buttons_->show();
    message_->setText(text);
    left_->setCurrentWidget(message_page_);
}

void TWeatherDlg2::ShowMainPage() {
    left_->setCurrentWidget(left_main_);
    message_buttons_->show();
}

void TWeatherDlg2::OnForecastLoaded() {
    // A forecast newly loaded opens at the time nearest now within its span: the weather as it is, not as it was.
    if (manager_.GetForecastDataObject().grids && links_.now)
        time_strip_->SetForecastTime(false, ToDayCount(links_.now()));
    // Done even while the window is hidden, since the chart colours the routes by these points.
    // The controls can wait, as FormShow refreshes them when the window opens.
    UpdateRouteWeather();
    if (!isVisible()) return;
    RefreshStatus();
}

void TWeatherDlg2::FormShow() {
    if (time_strip_->TrackBar().isVisible()) time_strip_->TrackBar().setFocus();
    RefreshStatus();
}

void TWeatherDlg2::FormHide() {
    // Hiding takes off the chart what the window has put there: frames, overlay and planned
    // positions. Closed is sent last, when all that is done.
    download_pages_->LeaveDownload();
    data_button_->setChecked(false);
    graph_page_->LeaveGraphPage();
    SwitchOffFrames();
    if (manager_.IsOverlayVisible()) manager_.HideOverlay();
    if (links_.planned_positions) links_.planned_positions(std::nullopt);
    Q_EMIT Closed();
}

void TWeatherDlg2::ViewModeClicked() {
    // With none of these four down, the client part, if visible, holds the Data page. It is passed
    // on so that it stays open, with the present width and the height of the left part asked for
    // again.
    if (!legend_button_->isChecked() && !units_button_->isChecked() && !timeline_button_->isChecked() &&
        !alarms_button_->isChecked()) {
        SetPageSize(width(), kLeftOnly.height(), client_->isVisible() ? client_->currentWidget() : nullptr);
    }
    selection_->SwitchPage();
    view_mode_->setText(selection_->ShowsCustom() ? custom_caption_ : easy_caption_);
}

void TWeatherDlg2::LoadWeatherFile(const QString& path) {
    // Decided before anything else, but the Data page closes for every kind, so that the result or
    // the message is seen in the small window.
    const FileKind kind = KindOfFile(path);
    HideDataPage();
    data_button_->setChecked(false);
    if (kind == FileKind::kCyclones) {
        manager_.LoadCycloneFile(path);
        RefreshStatus();
        return;
    }
    // The manager is not touched here, so weather loaded earlier stays in use.
    if (kind == FileKind::kOther) {
        ShowMessagePage("The specified file did not have a .grb or .xml extention.");
        return;
    }
    ShowBusyMessage(kBusyLoading);
    // Returns while the load is still under way; OnForecastLoaded replaces the busy message when
    // it ends, with or without an error.
    manager_.StartForecastLoad(path);
}

void TWeatherDlg2::SwitchOffFrames() {
    // Without frames there is nothing to take away, and the redraw is spared too.
    if (links_.frames == nullptr) return;
    links_.frames->SwitchOff();
    if (links_.chart_redraw) links_.chart_redraw();
}

// The pages.

bool TWeatherDlg2::TogglePage(QPushButton* button, bool down, QSize size, QWidget* page) {
    PageButtonClicked(button);
    if (!down) {
        HidePage();
        return false;
    }
    // The page gets its size first, and the true result tells the caller to fill it. ShowDataPage
    // works the other way round because its size depends on its contents.
    SwitchOffFrames();
    SetPageSize(size.width(), size.height(), page);
    return true;
}

void TWeatherDlg2::sbtLegendClick(bool down) {
    if (TogglePage(legend_button_, down, kLegendSize, legend_page_)) legend_page_->ShowLegendPage();
}

void TWeatherDlg2::sbtUnitsClick(bool down) {
    if (TogglePage(units_button_, down, kUnitsSize, units_page_)) units_page_->ShowUnitsPage();
}

void TWeatherDlg2::sbtDataClick(bool down) {
    // This call leaves a download alone when the button is the Data button's own; HideDataPage
    // stops it when the page closes.
    PageButtonClicked(data_button_);
    down ? ShowDataPage() : HideDataPage();
}

void TWeatherDlg2::ShowDataPage() {
    if (!manager_.IsInitialized()) return;
    SwitchOffFrames();
    // Filled first, so that the window takes the size of what it will show.
    data_page_->ShowFileList();
    SetPageSize(kDataSize.width(), kDataSize.height(), data_page_);
    // A request under way is taken up where it stands.
    if (links_.download_manager != nullptr && links_.download_manager->RequestPending) download_pages_->OpenDownload();
}

// Leaves the Data button as it is: a click has already raised it, and other callers must do so
// themselves.
void TWeatherDlg2::HideDataPage() {
    download_pages_->LeaveDownload();
    SwitchOffFrames();
    HidePage();
}

void TWeatherDlg2::ShowAlarmPage() {
    SwitchOffFrames();
    SetPageSize(kAlarmsSize.width(), kAlarmsSize.height(), alarm_page_);
    alarm_page_->ShowAlarmPage();
}

void TWeatherDlg2::HideAlarmPage() {
    // Reached only when the Alarms button itself goes up. Another page's button or RefreshStatus
    // closes the page without this call.
    alarm_page_->HideAlarmPage();
    HidePage();
}

void TWeatherDlg2::ApplyAlarmConditions() {
    // Must be read before the update, to be compared after it. The test below is true only on a
    // change: a zone before (true) and an empty text now (true) are equal, as are no zone before
    // (false) and a text now (false).
    const bool had_zone = !manager_.GetAlarmText().isEmpty();
    manager_.UpdateAlarmText(true);
    // The alarm zone comes and goes with the sets in force, and the selection offers it accordingly.
    if (had_zone == manager_.GetAlarmText().isEmpty()) selection_->FillDisplaySelection(true, true);
    // The alarms held in the route points were found under the former sets, so the points are
    // built again.
    UpdateRouteWeather();
    if (!route_points_[0].empty() || !route_points_[1].empty()) {
        if (links_.chart_redraw) links_.chart_redraw();
    }
}

void TWeatherDlg2::ShowGraphPage() {
    if (!manager_.IsDataLoaded()) return;
    SwitchOffFrames();
    client_->setCurrentWidget(graph_page_);
    const QRect area = Host().ChartArea();
    // Asks for the whole width of the chart, or 1080 if the chart area has no width yet.
    SetPageSize(area.width() > 0 ? area.width() : kDataSize.width(), kGraphHeight, graph_page_);
    if (!graph_page_->ShowGraphPage()) return;
    // Beside the left part a narrow chart would leave the curves no room: the graph opens at the whole width.
    if (area.width() > 0 && area.width() < kRoomForGraphBesideLeft) graph_page_->SetFullWidth(true);
}

void TWeatherDlg2::HideGraphPage() {
    graph_page_->HideGraphPage();
    // Undoes the full width before HidePage measures the window, so that its minimum size counts
    // the left part.
    left_->setVisible(true);
    HidePage();
}

void TWeatherDlg2::keyPressEvent(QKeyEvent* event) {
    // Ctrl+S keeps a picture of the graph while its page is open, whichever control has the keys.
    if (event->key() == Qt::Key_S && (event->modifiers() & Qt::ControlModifier)) {
        graph_page_->SaveGraphImage();
        // Accepting the key ends its way here, so the base class and the parent widgets do not see
        // it.
        event->accept();
        return;
    }
    FloatingWindow::keyPressEvent(event);
}

void TWeatherDlg2::SaveGraphPicture(const QImage& picture, const QString& name) {
    // The pictures have a folder of their own, made at the first one.
    if (!links_.screens_folder.isEmpty()) QDir().mkpath(links_.screens_folder);
    FileRequest request{.mode = FileRequest::Mode::kSave,
                        .title = "Save Weather Graph Image",
                        .folder = links_.screens_folder,
                        .patterns = {"*.jpg"},
                        .name = name,
                        .types = {{"JPEG Image", "*.jpg"}}};
    // The picture is captured by value, so the callback does not depend on the caller's image
    // still existing when a path is chosen. A QImage shares its pixels, so the copy is cheap.
    FileChooser::Choose(Host(), request, [this, picture](const QString& path) {
        if (path.isEmpty()) return;
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // The format is named because a buffer has no file suffix to tell it. The picture is
        // encoded in memory first, and SaveFile runs only if that succeeded, so a failed encoding
        // leaves an existing file untouched.
        if (!picture.save(&buffer, "JPG") || !SaveFile(path, bytes)) {
            ShowMessagePage("The weather graph picture could not be saved.");
        }
    });
}

// The weather along the routes.

const std::vector<WeatherSchedulePoint>& TWeatherDlg2::RoutePoints(int route) const {
    // Any number but 0 gives the secondary route. The reference is to a list that
    // UpdateRouteWeather clears and refills, so its points must not be kept across that call.
    return route_points_[route == 0 ? 0 : 1];
}

void TWeatherDlg2::UpdateRouteWeather() {
    // Cleared before the checks, so that no points of an earlier forecast remain when there is no
    // data or no schedule.
    for (auto& points : route_points_) points.clear();
    const auto& grids = manager_.GetForecastDataObject().grids;
    if (manager_.IsDataLoaded() && grids && links_.route_schedule) {
        const double start = grids->StartTime();
        // Ten days are 864000 seconds: a forecast of 16 days is cut to that, while one of 5 days
        // ends at its own end, 432000 seconds after the start.
        const double end = std::min(grids->EndTime(), start + kRouteWeatherDays * kSecondsPerDay);
        const TimeSpan span{static_cast<std::int64_t>(start), static_cast<std::int64_t>(end)};
        for (const RouteSlot slot : {RouteSlot::kPrimary, RouteSlot::kSecondary}) {
            auto& points = route_points_[slot == RouteSlot::kPrimary ? 0 : 1];
            const auto schedule = links_.route_schedule(slot, span);
            // A route without a schedule keeps its empty list, and the other route is still worked
            // out.
            if (!schedule) continue;
            points.reserve(schedule->size());
            // Only the timed point is set here; the alarms are found afterwards, over the complete
            // list.
            for (const TWRoutePoint& point : *schedule) points.push_back({.point = point});
            manager_.AnalyzeRouteAlarms(points);
        }
    }
    // The chart colours the routes' legs by them.
    if (links_.chart_redraw) links_.chart_redraw();
}

}  // namespace kestrova
