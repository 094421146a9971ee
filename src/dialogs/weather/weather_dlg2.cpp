#include "dialogs/weather/weather_dlg2.h"

#include <QBuffer>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLocale>
#include <QPixmap>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTimeEdit>
#include <QTimeZone>
#include <QTimer>
#include <cmath>

#include <fmt/format.h>

#include "core/language/language_file.h"
#include "dialogs/weather/weather_alarm_page.h"
#include "dialogs/weather/weather_graph_page.h"
#include "platform/files.h"
#include "weather/forecast_store.h"
#include "weather/weather_manager.h"
#include "weather/weather_picture.h"
#include "widgets/controls/controls.h"
#include "widgets/controls/data_table.h"
#include "widgets/windows/file_chooser.h"

namespace kestrova {
namespace {

// Sizes of the window: the left part alone, and with each page beside it. Qt layouts may make them larger.
constexpr QSize kLeftOnly(481, 255);
constexpr QSize kLegendSize(954, 255);
constexpr QSize kUnitsSize(847, 255);
constexpr QSize kDataSize(1080, 308);
constexpr QSize kAlarmsSize(1127, 255);
constexpr int kGraphHeight = 308;
constexpr int kRoomForGraphBesideLeft = 1400;
constexpr double kRouteWeatherDays = 10;
constexpr double kSecondsPerDay = 86400;
constexpr int kLeftWidth = 465;
constexpr int kComboMargins = 30;  // Of a drop-down list, with its arrow.
constexpr QSize kLegendPicture(459, 158);

constexpr double kThreeHours = 0.125;  // Of a day.
constexpr double kHoursPerDay = 24;
constexpr int kTrackPageStep = 6;          // Hours.
constexpr int kTrackDefaultMaximum = 240;  // Ten days, until a forecast is set up.
constexpr double kOldFileDays = 14.0;

constexpr const char* kNotInitialised = "ERROR\n\nWeather components are not initalized";
constexpr const char* kBusyLoading = "\n\n\nLoading weather data file...";

struct EasyButtonRow {
    const char* name;
    const char* caption;
};
// In the order of EasyTheme.
constexpr std::array<EasyButtonRow, kEasyThemeCount> kEasyButtons{{
    {"sbtEasyPres", "Pressure"},
    {"sbtEasyWind", "Wind"},
    {"sbtEasyAlarms", "Alarms"},
    {"sbtEasyCyclones", "Cyclones"},
    {"sbtEasyWaves", "Waves"},
    {"sbtEasyTemp", "Temp."},
    {"sbtEasyClouds", "Clouds"},
    {"sbtEasyRain", "Rain/Snow"},
}};

struct UnitChoice {
    const char* caption;
    std::uint32_t code;
};
struct UnitListRow {
    const char* name;
    const char* label_name;
    const char* label;
    std::vector<UnitChoice> units;
    std::vector<int> sets;     ///< The kinds that a choice sets, in order.
    int shows;                 ///< The kind whose unit the list shows.
    std::vector<int> reapply;  ///< The layers redrawn in the new unit when they are on.
};
const std::vector<UnitListRow>& UnitLists() {
    static const std::vector<UnitListRow> lists{
        {"WUcmbPressure", "WUlblPressure", "Pressure", {{"hPa", 1}, {"mmHg", 2}}, {1, 2}, 1, {1}},
        {"WUcmbTemp",
         "WUlblTemp",
         "Temperature",
         {{"Celsius", 4}, {"Fahrenheit", 8}, {"Kelvin", 16}},
         {3, 11, 13},
         3,
         {3, 13}},
        {"WUcmbSpeedWind",
         "WUlblSpeedWind",
         "Wind Speed",
         {{"Knots", 32}, {"Mph", 64}, {"M/s", 128}, {"Beaufort", 256}},
         {4},
         4,
         {4}},
        {"WUcmbSpeedCurrent",
         "WUlblSpeedCurrent",
         "Current Speed",
         {{"Knots", 32}, {"M/s", 128}, {"Cm/s", 512}},
         {5},
         5,
         {5}},
        {"WUcmbRain", "WUlblRain", "Rain/Snow", {{"Millimeters", 4096}, {"Inches", 8192}}, {6}, 6, {6}},
        {"WUcmbHeights", "WUlblHeights", "Heights", {{"Meters", 1024}, {"Feet", 2048}}, {10, 8, 9}, 10, {10, 8}},
        // The cyclone texts read their unit when the chart is next drawn.
        {"WUcmbCyclone", "WUlblCyclone", "Cyclone Wind", {{"Knots", 32}, {"Mph", 64}, {"M/s", 128}}, {17, 16}, 17, {}},
    };
    return lists;
}

/// The legend picture of a kind; none for a kind without one.
QString LegendFile(int kind) {
    static const std::array<const char*, 18> kFiles{"",
                                                    "pressure.png",
                                                    "pressure.png",
                                                    "temp.png",
                                                    "",
                                                    "current.png",
                                                    "rain.png",
                                                    "ice.png",
                                                    "swell.png",
                                                    "",
                                                    "waves.png",
                                                    "",
                                                    "clouds.png",
                                                    "seatemp.png",
                                                    "waterlevel.png",
                                                    "",
                                                    "cyclones.png",
                                                    "cyclones.png"};
    return kind >= 1 && kind <= 17 ? QString(kFiles[static_cast<std::size_t>(kind)]) : QString();
}

QString WindLegendFile(std::uint32_t unit) {
    switch (unit) {
        case 0:
        case 32: return "wind_kn.png";
        case 64: return "wind_mph.png";
        case 128: return "wind_ms.png";
        case 256: return "wind_bft.png";
        default: return {};
    }
}

/// A time of the strip's labels: the short date and the long time of the locale.
QString DateTimeText(DayCount time) {
    const QDateTime moment = FromDayCount(time);
    const QLocale locale;
    QString time_format = locale.timeFormat(QLocale::LongFormat);
    time_format.remove('t');  // The moment is marked as UTC; its reading is already local.
    return QString("%1 %2").arg(locale.toString(moment.date(), QLocale::ShortFormat),
                                moment.time().toString(time_format.trimmed()));
}

QString DateText(DayCount time) {
    return QLocale().toString(FromDayCount(time).date(), QLocale::ShortFormat);
}

/// Degrees and minutes to two decimals with the hemisphere: "77 00.00N".
QString CoordinateText(double degrees, char positive, char negative, int width) {
    const char hemisphere = degrees < 0 ? negative : positive;
    const double minutes_total = std::round(std::abs(degrees) * 6000) / 100;
    const int whole = static_cast<int>(minutes_total / 60);
    const double minutes = minutes_total - whole * 60;
    return QString::fromStdString(fmt::format("{:0{}d} {:05.2f}{}", whole, width, minutes, hemisphere));
}

QString PeriodText(const WeatherFileInfo& file) {
    return QString("%1  to  %2   (Resolution: %3 %4)")
        .arg(DateText(file.StartDate), DateText(file.StartDate + file.Period), QString::number(file.TimeStep),
             file.TimeStep == 1 ? "hour" : "hours");
}

enum class FileKind { kForecast, kCyclones, kOther };

/// By what the file holds, not by its name: a forecast is GRIB, cyclones are an XML document. A file that cannot be
/// read goes to the forecast load, whose error says why.
FileKind KindOfFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return FileKind::kForecast;
    const QByteArray head = file.read(4096);
    if (head.startsWith("GRIB")) return FileKind::kForecast;
    // An XML document may begin with the byte-order mark of UTF-8.
    if ((head.startsWith("\xEF\xBB\xBF") ? head.mid(3) : head).trimmed().startsWith('<')) return FileKind::kCyclones;
    // GRIB may follow a transmission header.
    if (head.contains("GRIB")) return FileKind::kForecast;
    return FileKind::kOther;
}

int FloorHours(double days) {
    return static_cast<int>(std::floor(days * kHoursPerDay));
}

}  // namespace

int FileAgeClass(const WeatherFileInfo& file, DayCount now) {
    const DayCount start = file.StartDate == -1 ? file.SendTime : file.StartDate;
    if (start + file.Period < now) return 2;
    if (start + file.Period / 2.0 < now) return 1;
    return 0;
}

TWeatherDlg2::TWeatherDlg2(PanelHost& host, WeatherManager2& manager, WeatherDownloads* downloads,
                           WeatherWindowLinks links)
    : FloatingWindow(host, "WeatherDlg2", "Weather"),
      manager_(manager),
      downloads_(downloads),
      links_(std::move(links)) {
    left_ = Named<QStackedWidget>("PageControlLeft");
    left_main_ = new QWidget;
    left_main_->setObjectName("TabSheetLeftMain");
    visibility_ = Named<QStackedWidget>("PageControlVisibility");
    visibility_->addWidget(easy_page_ = MakeEasyPage());
    visibility_->addWidget(custom_page_ = MakeCustomPage());
    left_main_->setLayout(Column({MakeTimeStrip(), MakeRule(), visibility_, kStretch, MakeOptions()}));
    left_->addWidget(left_main_);
    left_->addWidget(message_page_ = MakeMessagePage());
    // The row of options is read whole: the left of the window is no narrower than it.
    left_->setFixedWidth(std::max(kLeftWidth, left_main_->minimumSizeHint().width()));

    client_ = Named<QStackedWidget>("PageControlClient");
    client_->addWidget(legend_page_ = MakeLegendPage());
    client_->addWidget(units_page_ = MakeUnitsPage());
    data_pages_ = Named<QStackedWidget>("PageControlData");
    data_pages_->addWidget(files_page_ = MakeFilesPage());
    data_pages_->addWidget(details_page_ = MakeDetailsPage());
    download_pages_ = new WeatherDownloadPages(
        *data_pages_, {.manager = links_.download_manager,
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
                       .show_file_list =
                           [this] {
                               data_pages_->setCurrentWidget(files_page_);
                               FillFileList();
                           },
                       .leave_data_page =
                           [this] {
                               HideDataPage();
                               data_button_->setChecked(false);
                           },
                       .load_file = [this](const QString& path) { LoadWeatherFile(path); },
                       .refresh_status = [this] { RefreshStatus(); },
                       .data_page_shown = [this] { return data_button_->isChecked(); }});
    data_page_ = new QWidget;
    data_page_->setObjectName("TabSheetData");
    data_page_->setLayout(Column({data_pages_}));
    data_page_->layout()->setContentsMargins(0, 0, 0, 0);
    client_->addWidget(data_page_);
    alarm_page_ = new WeatherAlarmPage(manager_, [this] { ApplyAlarmConditions(); });
    client_->addWidget(alarm_page_);
    graph_page_ = new WeatherGraphPage(
        manager_,
        {.parameter_kinds =
             [this] {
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
    client_->hide();
    // The window is as wide as the page that shows needs, not as the widest of them: on a narrow chart that is the
    // difference between fitting the chart and passing its edge.
    const auto size_by_shown_page = [this] {
        for (int page = 0; page < client_->count(); ++page) {
            client_->widget(page)->setSizePolicy(
                page == client_->currentIndex() ? QSizePolicy::Preferred : QSizePolicy::Ignored,
                QSizePolicy::Preferred);
        }
    };
    connect(client_, &QStackedWidget::currentChanged, this, size_by_shown_page);
    size_by_shown_page();

    Body()->addLayout(Row({left_, MakeRule(Qt::Vertical), client_}));
    setMinimumSize(kLeftOnly);
    connect(this, &FloatingPanel::Shown, this, &TWeatherDlg2::FormShow);
    connect(this, &FloatingPanel::Hidden, this, &TWeatherDlg2::FormHide);
    connect(&manager_, &WeatherManager2::ForecastLoadFinished, this, &TWeatherDlg2::OnForecastLoaded);
}

QWidget* TWeatherDlg2::MakeTimeStrip() {
    prev_day_ = MakeButton("WbtnTimeStepPrevDay", "\u00AB", "Back 1 Day");
    prev_ = MakeButton("WbtnTimeStepPrev", "\u2039", "Back 3 Hours");
    next_ = MakeButton("WbtnTimeStepNext", "\u203A", "Forward 3 Hours");
    next_day_ = MakeButton("WbtnTimeStepNextDay", "\u00BB", "Forwards 1 Day");
    now_ = MakeButton("WbtnTimeNow", "Now");
    for (QPushButton* step : {prev_day_, prev_, next_, next_day_}) step->setFont(FontOf(TextStyle::kStrong));
    date_ = Named<QDateEdit>("WdtpDate");
    date_->setCalendarPopup(true);
    date_->setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat));
    time_ = Named<QTimeEdit>("WdtpTime");
    time_->setDisplayFormat("HH:mm");
    // Until a forecast is loaded the pickers stand, greyed, at this hour rather than at a date of no meaning.
    if (links_.now) {
        const QDateTime now = links_.now();
        date_->setDate(now.date());
        time_->setTime(QTime(now.time().hour(), 0));
    }
    track_ = MakeSlider("WtbTime", 0, kTrackDefaultMaximum);
    track_->setTickPosition(QSlider::NoTicks);
    track_->setSingleStep(1);
    track_->setPageStep(kTrackPageStep);
    start_label_ = MakeCaption("WlblStartTime");
    end_label_ = MakeCaption("WlblEndTime");
    end_label_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    connect(prev_day_, &QPushButton::clicked, this, [this] { StepTime(-1.0); });
    connect(prev_, &QPushButton::clicked, this, [this] { StepTime(-kThreeHours); });
    connect(next_, &QPushButton::clicked, this, [this] { StepTime(kThreeHours); });
    connect(next_day_, &QPushButton::clicked, this, [this] { StepTime(1.0); });
    connect(now_, &QPushButton::clicked, this, [this] {
        if (!manager_.IsDataLoaded()) return;
        if (DayCount t = 0; manager_.GetCurrentTime(t) != WeatherResult::kOk) return;
        SetForecastTime(false, ToDayCount(links_.now()));
    });
    connect(date_, &QDateEdit::dateChanged, this, &TWeatherDlg2::PickerChanged);
    connect(time_, &QTimeEdit::timeChanged, this, &TWeatherDlg2::PickerChanged);
    connect(track_, &QSlider::valueChanged, this, &TWeatherDlg2::TrackBarChanged);

    auto* strip = new QWidget;
    strip->setObjectName("PanelTimeControl");
    strip->setLayout(Column({
        Row({prev_day_, prev_, date_, time_, now_, next_, next_day_}),
        track_,
        Row({start_label_, kStretch, end_label_}),
    }));
    strip->layout()->setContentsMargins(0, 0, 0, 0);
    return strip;
}

QWidget* TWeatherDlg2::MakeEasyPage() {
    auto* grid = new QGridLayout;
    for (int i = 0; i < kEasyThemeCount; ++i) {
        easy_[static_cast<std::size_t>(i)] = MakeToggle(kEasyButtons[static_cast<std::size_t>(i)].name,
                                                        kEasyButtons[static_cast<std::size_t>(i)].caption);
        grid->addWidget(easy_[static_cast<std::size_t>(i)], i / 4, i % 4);
        connect(easy_[static_cast<std::size_t>(i)], &QPushButton::clicked, this,
                [this, i] { EasyButtonClicked(static_cast<EasyTheme>(i)); });
    }
    auto* page = new QWidget;
    page->setObjectName("TabSheetVisEasy");
    page->setLayout(grid);
    grid->setContentsMargins(0, 0, 0, 0);
    return page;
}

QWidget* TWeatherDlg2::MakeCustomPage() {
    custom_area_ = MakeComboBox("cmbCustomArea", {"Off"});
    custom_lines1_ = MakeComboBox("cmbCustomLines1", {"Off"});
    custom_lines2_ = MakeComboBox("cmbCustomLines2", {"Off"});
    custom_values_ = MakeComboBox("cmbCustomValues", {"Off"});
    custom_alarms_ = MakeCheckBox("chbCustomAlarms", "Alarms");
    custom_cyclones_ = MakeCheckBox("chbCustomCyclones", "Cyclones");
    custom_wind_ = MakeCheckBox("chbCustomWind", "Wind");
    custom_total_waves_ = MakeCheckBox("chbCustomTotalWaves", "Waves");
    custom_swell_ = MakeCheckBox("chbCustomSwell", "Swell");
    for (QComboBox* list : {custom_area_, custom_lines1_, custom_lines2_}) {
        connect(list, &QComboBox::activated, this, &TWeatherDlg2::ApplyCustomSelection);
    }
    connect(custom_values_, &QComboBox::activated, this, &TWeatherDlg2::CustomValuesChanged);
    for (QCheckBox* box : {custom_alarms_, custom_cyclones_, custom_wind_, custom_total_waves_, custom_swell_}) {
        connect(box, &QCheckBox::clicked, this, &TWeatherDlg2::ApplyCustomSelection);
    }
    auto* page = new QWidget;
    page->setObjectName("TabSheetVisCustom");
    auto* layout = Column({
        Row({Form({{MakeCaption("lblCustomArea", "Area Fill"), custom_area_},
                   {MakeCaption("lblCustomLines1", "Lines 1"), custom_lines1_}}),
             Form({{MakeCaption("lblCustomValues", "Values"), custom_values_},
                   {MakeCaption("lblCustomLines2", "Lines 2"), custom_lines2_}})}),
        Row({custom_alarms_, custom_cyclones_, kStretch, MakeCaption("lblCustomArrows", "Arrows:"), custom_wind_,
             custom_total_waves_, custom_swell_}),
    });
    layout->setContentsMargins(0, 0, 0, 0);
    page->setLayout(layout);
    return page;
}

QWidget* TWeatherDlg2::MakeOptions() {
    view_mode_ = MakeButton("btnViewMode", easy_caption_);
    cursor_info_label_ = MakeCaption("lblCursorInfo", "Cursor Info");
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
    connect(cursor_info_, &QComboBox::activated, this, [this](int index) {
        cursor_info_mode_ = index;
        Q_EMIT CursorInfoChanged(index);
    });
    connect(legend_button_, &QPushButton::clicked, this, &TWeatherDlg2::sbtLegendClick);
    connect(units_button_, &QPushButton::clicked, this, &TWeatherDlg2::sbtUnitsClick);
    connect(data_button_, &QPushButton::clicked, this, &TWeatherDlg2::sbtDataClick);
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

QWidget* TWeatherDlg2::MakeLegendPage() {
    legend_list_ = MakeComboBox("cmbLegend", {});
    legend_picture_ = Named<QLabel>("ImageLegend");
    legend_picture_->setMinimumSize(kLegendPicture);
    legend_picture_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    connect(legend_list_, &QComboBox::activated, this, &TWeatherDlg2::cmbLegendChange);
    auto* page = new QWidget;
    page->setObjectName("TabSheetLegend");
    page->setLayout(Column({Row({MakeCaption("LabelLegend", "Show Chart Legend for "), legend_list_, kStretch}),
                            legend_picture_, kStretch}));
    return page;
}

QWidget* TWeatherDlg2::MakeUnitsPage() {
    auto* grid = new QGridLayout;
    const auto& lists = UnitLists();
    for (std::size_t i = 0; i < lists.size(); ++i) {
        QStringList captions;
        for (const UnitChoice& unit : lists[i].units) captions << unit.caption;
        auto* list = MakeComboBox(lists[i].name, captions);
        for (int j = 0; j < list->count(); ++j) list->setItemData(j, lists[i].units[static_cast<std::size_t>(j)].code);
        auto* label = MakeCaption(lists[i].label_name, lists[i].label);
        const int row = static_cast<int>(i) % 4;
        const int column = static_cast<int>(i) / 4 * 2;
        grid->addWidget(label, row, column);
        grid->addWidget(list, row, column + 1);
        unit_lists_.push_back(list);
        unit_labels_.push_back(label);
        connect(list, &QComboBox::activated, this, [this, i] { UnitChosen(static_cast<int>(i)); });
    }
    wind_knots_ = MakeCheckBox("WUchbWindKnots", "Detailed Wind Arrows (Knots)");
    grid->addWidget(wind_knots_, 3, 2, 1, 2);
    connect(wind_knots_, &QCheckBox::clicked, this, &TWeatherDlg2::WUchbWindKnotsClick);
    auto* page = new QWidget;
    page->setObjectName("TabSheetUnits");
    page->setLayout(Column({grid, kStretch}));
    return page;
}

QWidget* TWeatherDlg2::MakeFilesPage() {
    files_ = new DataTable("WDLsgrFiles", {{"Start Date"}, {"Days", Qt::AlignRight}, {"Forecast Model", {}, true}});
    no_files_ = MakeLabel("WDLlblNoFiles", "No Weather Forecast Files have been downloaded");
    no_files_->setAlignment(Qt::AlignCenter);
    download_ = MakeButton("WDLbtnDownload", "Download New");
    import_ = MakeButton("WDLbtnImport", "Import");
    delete_old_ = MakeButton("WDLbtnDelOld", "Delete Old Files");
    load_ = MakeButton("WDLbtnLoad", "Load");
    delete_ = MakeButton("WDLbtnDelete", "Delete");
    details_ = MakeButton("WDLbtnSelInfo", "Details");
    current_details_ = MakeButton("WDLbtnCurInfo", "Current Details");
    download_->setEnabled(links_.download_manager != nullptr);
    connect(download_, &QPushButton::clicked, this, [this] { download_pages_->OpenDownload(); });

    connect(import_, &QPushButton::clicked, this, &TWeatherDlg2::WDLbtnImportClick);
    connect(load_, &QPushButton::clicked, this, &TWeatherDlg2::WDLbtnLoadClick);
    connect(delete_, &QPushButton::clicked, this, &TWeatherDlg2::WDLbtnDeleteClick);
    connect(delete_old_, &QPushButton::clicked, this, &TWeatherDlg2::WDLbtnDelOldClick);
    connect(files_, &QTableWidget::itemSelectionChanged, this, &TWeatherDlg2::WDLsgrFilesSelectCell);
    connect(details_, &QPushButton::clicked, this, &TWeatherDlg2::WDLbtnSelInfoClick);
    connect(current_details_, &QPushButton::clicked, this, &TWeatherDlg2::WDLbtnCurInfoClick);

    auto* selected = MakeSection("WDLgrpSelected", "Selected", Column({load_, delete_, details_, kStretch}));
    auto* page = new QWidget;
    page->setObjectName("TabDataLoad");
    page->setLayout(Row({Column({files_, no_files_}),
                         Column({selected, current_details_, kStretch, download_, import_, delete_old_})}));
    return page;
}

QWidget* TWeatherDlg2::MakeDetailsPage() {
    const std::array<std::array<const char*, 3>, 9> kRows{{
        {"WDDlblModelCap", "Model:", "WDDlblModel"},
        {"WDDlblDescCap", "Description:", "WDDlblDescription"},
        {"WDDlblPeriodCap", "Forecast Period:", "WDDlblPeriod"},
        {"WDDlblCycloneCap", "Cyclone Period:", "WDDlblCyclone"},
        {"WDDlblAreaCap", "Area:", ""},
        {"WDDlblCovNorthCap", "North:", "WDDlblCovNorth"},
        {"WDDlblCovSouthCap", "South:", "WDDlblCovSouth"},
        {"WDDlblCovWestCap", "West:", "WDDlblCovWest"},
        {"WDDlblCovEastCap", "East:", "WDDlblCovEast"},
    }};
    auto* form = new QGridLayout;
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        auto* caption = MakeCaption(kRows[i][0], kRows[i][1]);
        auto* value = MakeLabel(kRows[i][2]);
        form->addWidget(caption, static_cast<int>(i), 0);
        form->addWidget(value, static_cast<int>(i), 1);
        detail_rows_.emplace_back(caption, value);
    }
    auto* params_caption = MakeCaption("WDDlblParamsCap", "Parameters:");
    detail_params_ = MakeLabel("WDDlblParams");
    detail_params_->setWordWrap(true);
    form->addWidget(params_caption, static_cast<int>(kRows.size()), 0);
    form->addWidget(detail_params_, static_cast<int>(kRows.size()), 1);
    detail_rows_.emplace_back(params_caption, nullptr);
    form->setColumnStretch(1, 1);
    details_group_ = new QGroupBox;
    details_group_->setObjectName("WDDgrpDetails");
    details_group_->setLayout(form);
    auto* back = MakeButton("WDDbtnBack", "Back");
    connect(back, &QPushButton::clicked, this, &TWeatherDlg2::WDDbtnBackClick);
    auto* page = new QWidget;
    page->setObjectName("TabDataDetails");
    page->setLayout(Column({details_group_, ButtonRow({back})}));
    return page;
}

// The frame.

void TWeatherDlg2::SetPageSize(int width, int height, QWidget* page) {
    client_->setVisible(page != nullptr);
    if (page != nullptr) client_->setCurrentWidget(page);
    // On a narrow screen the pages keep clear of the side panel as far as their contents let them.
    if (const QRect area = Host().ChartArea(); area.width() > 0) width = std::min(width, area.width());
    setMinimumSize(width, height);
    // The layout learns of the client part's going only when it is next laid out.
    if (layout() != nullptr) layout()->activate();
    resize(minimumSizeHint().expandedTo(QSize(width, height)));
    Host().ArrangePanels();
}

void TWeatherDlg2::PageButtonClicked(QPushButton* button) {
    // Another page takes the Data page's place: a download waits until the Data page is shown again.
    if (button != data_button_) download_pages_->LeaveDownload();
    for (QPushButton* other : {legend_button_, data_button_, units_button_, timeline_button_, alarms_button_}) {
        if (other != button) other->setChecked(false);
    }
    // Another page takes the graph's place; the alarm page left this way is not saved.
    if (button != timeline_button_) graph_page_->LeaveGraphPage();
}

// The alarm sets.

void TWeatherDlg2::ShowAlarmPage() {
    SwitchOffFrames();
    SetPageSize(kAlarmsSize.width(), kAlarmsSize.height(), alarm_page_);
    alarm_page_->ShowAlarmPage();
}

void TWeatherDlg2::HideAlarmPage() {
    alarm_page_->HideAlarmPage();
    SetPageSize(kLeftOnly.width(), kLeftOnly.height(), nullptr);
    if (track_->isEnabled()) track_->setFocus();
}

void TWeatherDlg2::ApplyAlarmConditions() {
    const bool had_zone = !manager_.GetAlarmText().isEmpty();
    manager_.UpdateAlarmText(true);
    // The alarm zone comes and goes with the sets in force, and the selection offers it accordingly.
    if (had_zone == manager_.GetAlarmText().isEmpty()) FillDisplaySelection(true, true);
    UpdateRouteWeather();
    if (!route_points_[0].empty() || !route_points_[1].empty()) {
        if (links_.chart_redraw) links_.chart_redraw();
    }
}

// The weather graph.

void TWeatherDlg2::ShowGraphPage() {
    if (!manager_.IsDataLoaded()) return;
    SwitchOffFrames();
    client_->setCurrentWidget(graph_page_);
    const QRect area = Host().ChartArea();
    SetPageSize(area.width() > 0 ? area.width() : kDataSize.width(), kGraphHeight, graph_page_);
    if (!graph_page_->ShowGraphPage()) return;
    // Beside the left part a narrow chart would leave the curves no room: the graph opens at the whole width.
    if (area.width() > 0 && area.width() < kRoomForGraphBesideLeft) graph_page_->SetFullWidth(true);
}

void TWeatherDlg2::HideGraphPage() {
    graph_page_->HideGraphPage();
    left_->setVisible(true);
    SetPageSize(kLeftOnly.width(), kLeftOnly.height(), nullptr);
    if (track_->isEnabled()) track_->setFocus();
}

void TWeatherDlg2::keyPressEvent(QKeyEvent* event) {
    // Ctrl+S keeps a picture of the graph while its page is open, whichever control has the keys.
    if (event->key() == Qt::Key_S && (event->modifiers() & Qt::ControlModifier)) {
        graph_page_->SaveGraphImage();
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
    FileChooser::Choose(Host(), request, [this, picture](const QString& path) {
        if (path.isEmpty()) return;
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!picture.save(&buffer, "JPG") || !SaveFile(path, bytes)) {
            ShowMessagePage("The weather graph picture could not be saved.");
        }
    });
}

// The weather along the routes.

const std::vector<WeatherSchedulePoint>& TWeatherDlg2::RoutePoints(int route) const {
    return route_points_[route == 0 ? 0 : 1];
}

void TWeatherDlg2::UpdateRouteWeather() {
    for (auto& points : route_points_) points.clear();
    const auto& grids = manager_.GetForecastDataObject().grids;
    if (manager_.IsDataLoaded() && grids && links_.route_schedule) {
        const double start = grids->StartTime();
        const double end = std::min(grids->EndTime(), start + kRouteWeatherDays * kSecondsPerDay);
        const TimeSpan span{static_cast<std::int64_t>(start), static_cast<std::int64_t>(end)};
        for (const RouteSlot slot : {RouteSlot::kPrimary, RouteSlot::kSecondary}) {
            auto& points = route_points_[slot == RouteSlot::kPrimary ? 0 : 1];
            const auto schedule = links_.route_schedule(slot, span);
            if (!schedule) continue;
            points.reserve(schedule->size());
            for (const TWRoutePoint& point : *schedule) points.push_back({.point = point});
            manager_.AnalyzeRouteAlarms(points);
        }
    }
    // The chart colours the routes' legs by them.
    if (links_.chart_redraw) links_.chart_redraw();
}

void TWeatherDlg2::RefreshStatus() {
    graph_page_->LeaveGraphPage();
    download_pages_->LeaveDownload();
    SetPageSize(kLeftOnly.width(), kLeftOnly.height(), nullptr);
    SwitchOffFrames();
    left_->setVisible(true);
    for (QPushButton* button : {units_button_, legend_button_, timeline_button_, alarms_button_, data_button_}) {
        button->setChecked(false);
    }
    ShowMainPage();
    visibility_->setCurrentWidget(easy_page_);
    view_mode_->setText(easy_caption_);
    if (!manager_.IsInitialized()) {
        ShowBusyMessage(kNotInitialised);
        return;
    }
    // The Data page opens with the weather manager alone: importing a file needs no download manager.
    SetupTimeControls();
    const QString forecast_error = manager_.GetForecastError();
    const QString cyclone_error = manager_.GetCycloneError();
    const QString download_error = downloads_ != nullptr ? downloads_->LastError() : QString();
    const bool no_cyclones = manager_.TakeNoCyclonesFlag();

    if (!download_error.isEmpty()) {
        ShowMessagePage("Weather Download component error:" + download_error + "\n");
        downloads_->ClearLastError();
    } else if (!manager_.IsDataLoaded()) {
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
        for (QWidget* control :
             std::initializer_list<QWidget*>{view_mode_, cursor_info_label_, cursor_info_, timeline_button_}) {
            control->setEnabled(false);
        }
        for (QPushButton* button : easy_) button->setEnabled(false);
        return;
    }

    FillDisplaySelection(true, true);
    if (track_->isEnabled() && left_->currentWidget() == left_main_) track_->setFocus();
    for (QWidget* control :
         std::initializer_list<QWidget*>{view_mode_, cursor_info_label_, cursor_info_, timeline_button_}) {
        control->setEnabled(true);
    }
    const bool alarms_complete = manager_.GetAlarmCondition().TakeSetsUnchanged();
    if (no_cyclones || !alarms_complete || !forecast_error.isEmpty() || !cyclone_error.isEmpty()) {
        QString text;
        if (no_cyclones) text += "No cyclones in effect at last download.\n";
        if (!alarms_complete) {
            text += "Current weather data lacks parameters set in active alarm conditions. Review alarm settings.\n";
        }
        if (!forecast_error.isEmpty()) text += "Weather Data Error: " + forecast_error + "\n";
        if (!cyclone_error.isEmpty()) text += "Cyclone Data Error: " + cyclone_error + "\n";
        ShowMessagePage(text);
    }
    manager_.ClearLoadErrors();
    if (!manager_.IsOverlayVisible()) manager_.ShowOverlay();
}

void TWeatherDlg2::ShowBusyMessage(const QString& text) {
    message_buttons_->hide();
    SetPageSize(kLeftOnly.width(), kLeftOnly.height(), nullptr);
    message_->setText(text);
    left_->setCurrentWidget(message_page_);
    // Seen before the long work starts.
    repaint();
}

void TWeatherDlg2::ShowMessagePage(const QString& text) {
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
    if (manager_.GetForecastDataObject().grids && links_.now) SetForecastTime(false, ToDayCount(links_.now()));
    UpdateRouteWeather();
    if (!isVisible()) return;
    RefreshStatus();
}

void TWeatherDlg2::FormShow() {
    if (track_->isVisible()) track_->setFocus();
    RefreshStatus();
}

void TWeatherDlg2::FormHide() {
    download_pages_->LeaveDownload();
    data_button_->setChecked(false);
    graph_page_->LeaveGraphPage();
    SwitchOffFrames();
    if (manager_.IsOverlayVisible()) manager_.HideOverlay();
    if (links_.planned_positions) links_.planned_positions(std::nullopt);
    Q_EMIT Closed();
}

// The display selection.

void TWeatherDlg2::FillDisplaySelection(bool easy, bool custom) {
    selection_guard_ = true;
    if (easy) {
        for (QPushButton* button : easy_) {
            button->setEnabled(false);
            button->setChecked(false);
        }
    }
    if (custom) {
        for (QComboBox* list : {custom_area_, custom_lines1_, custom_lines2_, custom_values_}) {
            list->clear();
            list->addItem("Off", 0);
            list->setCurrentIndex(0);
        }
        for (QCheckBox* box : {custom_alarms_, custom_cyclones_, custom_wind_, custom_total_waves_, custom_swell_}) {
            box->setEnabled(false);
            box->setChecked(false);
        }
    }
    if (!manager_.IsDataLoaded() || manager_.GetParamList(params_) != WeatherResult::kOk || params_.empty()) {
        selection_guard_ = false;
        return;
    }
    if (easy) {
        for (const TWParam& param : params_) {
            if (!param.Present) continue;
            if (const auto button = EasyButtonOf(param)) {
                QPushButton* control = easy_[static_cast<std::size_t>(button->theme)];
                control->setEnabled(true);
                control->setChecked(button->down);
            }
        }
    }
    if (custom) {
        const CustomOffer offer = OfferCustom(params_);
        const auto fill = [](QComboBox* control, const CustomOffer::List& list) {
            for (std::size_t i = 0; i < list.kinds.size(); ++i) {
                control->addItem(list.names[static_cast<qsizetype>(i)], list.kinds[i]);
            }
            control->setCurrentIndex(list.selected);
        };
        fill(custom_area_, offer.area);
        fill(custom_lines1_, offer.lines1);
        fill(custom_lines2_, offer.lines2);
        fill(custom_values_, offer.values);
        const auto set = [](QCheckBox* box, CustomOffer::Box state) {
            box->setEnabled(state.enabled);
            box->setChecked(state.ticked);
        };
        set(custom_alarms_, offer.alarms);
        set(custom_cyclones_, offer.cyclones);
        set(custom_wind_, offer.wind);
        set(custom_total_waves_, offer.total_waves);
        set(custom_swell_, offer.swell);
    }
    selection_guard_ = false;
}

void TWeatherDlg2::ApplyEasySelection() {
    if (!manager_.IsDataLoaded() || params_.empty()) return;
    EasyButtons down{};
    for (int i = 0; i < kEasyThemeCount; ++i) {
        const QPushButton* button = easy_[static_cast<std::size_t>(i)];
        down[static_cast<std::size_t>(i)] = button->isEnabled() && button->isChecked();
    }
    ApplyEasyRules(down, params_);
    manager_.SetParamList(params_, true);
}

void TWeatherDlg2::EasyButtonClicked(EasyTheme theme) {
    if (selection_guard_) return;
    EasyButtons down{};
    for (int i = 0; i < kEasyThemeCount; ++i)
        down[static_cast<std::size_t>(i)] = easy_[static_cast<std::size_t>(i)]->isChecked();
    const EasyButtons released = EasyReleases(theme, down);
    for (int i = 0; i < kEasyThemeCount; ++i) {
        if (released[static_cast<std::size_t>(i)]) easy_[static_cast<std::size_t>(i)]->setChecked(false);
    }
    ApplyEasySelection();
}

void TWeatherDlg2::ApplyCustomSelection() {
    if (selection_guard_ || !manager_.IsDataLoaded()) return;
    const auto kind = [](const QComboBox* list) { return list->currentIndex() < 0 ? 0 : list->currentData().toInt(); };
    const auto on = [](const QCheckBox* box) { return box->isEnabled() && box->isChecked(); };
    const CustomChoice choice{.area = kind(custom_area_),
                              .lines1 = kind(custom_lines1_),
                              .lines2 = kind(custom_lines2_),
                              .values = kind(custom_values_),
                              .alarms = on(custom_alarms_),
                              .cyclones = on(custom_cyclones_),
                              .wind = on(custom_wind_),
                              .total_waves = on(custom_total_waves_),
                              .swell = on(custom_swell_)};
    ApplyCustomRules(choice, params_);
    manager_.SetParamList(params_, true);
}

void TWeatherDlg2::CustomValuesChanged() {
    if (selection_guard_) return;
    const int kind = custom_values_->currentIndex() < 0 ? 0 : custom_values_->currentData().toInt();
    // A parameter is shown as numbers or as arrows, never both.
    const std::array<std::pair<int, QCheckBox*>, 3> boxes{
        {{4, custom_wind_}, {8, custom_swell_}, {10, custom_total_waves_}}};
    // The others come back, but only for kinds that the forecast has.
    const auto present = [this](int box_kind) {
        return std::ranges::any_of(params_, [box_kind](const TWParam& p) { return p.Present && p.Type == box_kind; });
    };
    for (const auto& [box_kind, box] : boxes) {
        if (box_kind == kind) box->setChecked(false);
        box->setEnabled(box_kind != kind && present(box_kind));
    }
    ApplyCustomSelection();
}

void TWeatherDlg2::Translate(const LanguageFile& file) {
    easy_caption_ = file.Text("WeatherDlg", "10c", easy_caption_);
    custom_caption_ = file.Text("WeatherDlg", "10e", custom_caption_);
    view_mode_->setText(visibility_->currentWidget() == custom_page_ ? custom_caption_ : easy_caption_);
}

void TWeatherDlg2::ViewModeClicked() {
    if (!legend_button_->isChecked() && !units_button_->isChecked() && !timeline_button_->isChecked() &&
        !alarms_button_->isChecked()) {
        SetPageSize(width(), kLeftOnly.height(), client_->isVisible() ? client_->currentWidget() : nullptr);
    }
    if (visibility_->currentWidget() == easy_page_) {
        FillDisplaySelection(false, true);
        visibility_->setCurrentWidget(custom_page_);
        view_mode_->setText(custom_caption_);
    } else {
        FillDisplaySelection(true, false);
        visibility_->setCurrentWidget(easy_page_);
        view_mode_->setText(easy_caption_);
    }
}

// The forecast time.

void TWeatherDlg2::SetupTimeControls() {
    const std::initializer_list<QWidget*> strip{prev_day_, prev_,     date_,  time_,        now_,
                                                next_,     next_day_, track_, start_label_, end_label_};
    if (!manager_.IsDataLoaded()) {
        for (QWidget* control : strip) control->setEnabled(false);
        return;
    }
    DayCount start = 0, end = 0, current = 0;
    if (manager_.GetStartTime(start) != WeatherResult::kOk || manager_.GetEndTime(end) != WeatherResult::kOk ||
        manager_.GetCurrentTime(current) != WeatherResult::kOk) {
        return;
    }
    if (links_.route_button_down && links_.route_button_down() && links_.planned_positions) {
        links_.planned_positions(manager_.GetCurrentVariantTime());
    }
    start_label_->setText(DateTimeText(start));
    end_label_->setText(DateTimeText(end));
    ShowTimeInPickers(current);
    time_guard_ = true;
    track_->setMaximum(std::max(0, FloorHours(end - start)));
    track_->setValue(FloorHours(current - start));
    time_guard_ = false;
    if (start == end) {
        for (QWidget* control : {prev_day_, prev_, next_, next_day_}) control->setEnabled(false);
        for (QWidget* control : std::initializer_list<QWidget*>{date_, time_, now_, track_}) control->setEnabled(false);
        start_label_->setEnabled(true);
        end_label_->setEnabled(true);
        return;
    }
    const DayCount now = ToDayCount(links_.now());
    for (QWidget* control : std::initializer_list<QWidget*>{date_, time_, track_, start_label_, end_label_}) {
        control->setEnabled(true);
    }
    now_->setEnabled(start <= now && now <= end);
    prev_day_->setEnabled(current != start);
    prev_->setEnabled(current != start);
    next_->setEnabled(current != end);
    next_day_->setEnabled(current != end);
}

void TWeatherDlg2::SetForecastTime(bool from_track_bar, DayCount time) {
    if (!manager_.IsDataLoaded()) return;
    DayCount start = 0, end = 0, current = 0;
    if (manager_.GetStartTime(start) != WeatherResult::kOk || manager_.GetEndTime(end) != WeatherResult::kOk ||
        manager_.GetCurrentTime(current) != WeatherResult::kOk) {
        return;
    }
    const bool at_start = time <= start;
    const bool at_end = time >= end;
    time = std::clamp(time, start, std::max(start, end));
    prev_day_->setEnabled(!at_start);
    prev_->setEnabled(!at_start);
    next_->setEnabled(!at_end);
    next_day_->setEnabled(!at_end);
    if (manager_.SetCurrentTime(time, true) != WeatherResult::kOk) return;
    graph_page_->SetGraphTime();
    if (links_.route_button_down && links_.route_button_down() && links_.planned_positions) {
        links_.planned_positions(manager_.GetCurrentVariantTime());
    }
    ShowTimeInPickers(time);
    if (!from_track_bar) {
        time_guard_ = true;
        track_->setValue(FloorHours(time - start));
        time_guard_ = false;
    }
}

void TWeatherDlg2::ShowTimeInPickers(DayCount time) {
    const QDateTime moment = FromDayCount(time);
    const QSignalBlocker date_blocker(date_);
    const QSignalBlocker time_blocker(time_);
    date_->setDate(moment.date());
    time_->setTime(moment.time());
}

void TWeatherDlg2::StepTime(double days) {
    if (!manager_.IsDataLoaded()) return;
    DayCount current = 0;
    if (manager_.GetCurrentTime(current) != WeatherResult::kOk) return;
    SetForecastTime(false, current + days);
}

void TWeatherDlg2::PickerChanged() {
    if (!manager_.IsDataLoaded()) return;
    if (DayCount t = 0; manager_.GetCurrentTime(t) != WeatherResult::kOk) return;
    SetForecastTime(false, ToDayCount(QDateTime(date_->date(), time_->time(), QTimeZone::utc())));
}

void TWeatherDlg2::TrackBarChanged() {
    if (time_guard_ || !manager_.IsDataLoaded()) return;
    DayCount start = 0, end = 0, current = 0;
    if (manager_.GetStartTime(start) != WeatherResult::kOk || manager_.GetEndTime(end) != WeatherResult::kOk ||
        manager_.GetCurrentTime(current) != WeatherResult::kOk) {
        return;
    }
    const int position = track_->value();
    DayCount time = start + position / kHoursPerDay;
    if (position == 0) {
        time = start;
    } else if (position == track_->maximum()) {
        time = end;
    }
    SetForecastTime(true, time);
}

// The legend and the units.

void TWeatherDlg2::sbtLegendClick(bool down) {
    PageButtonClicked(legend_button_);
    down ? ShowLegendPage() : HideLegendPage();
}

void TWeatherDlg2::sbtUnitsClick(bool down) {
    PageButtonClicked(units_button_);
    down ? ShowUnitsPage() : HideUnitsPage();
}

void TWeatherDlg2::ShowLegendPage() {
    SwitchOffFrames();
    legend_list_->clear();
    SetPageSize(kLegendSize.width(), kLegendSize.height(), legend_page_);
    if (manager_.IsDataLoaded() && !params_.empty()) {
        for (const TWParam& param : params_) {
            // Highs and lows and the cyclone track share the legend of pressure and of cyclones.
            constexpr std::array kNoLegend{2, 9, 11, 15, 16};
            if (!param.Present || std::ranges::find(kNoLegend, param.Type) != kNoLegend.end()) continue;
            legend_list_->addItem(param.Name, param.Type);
        }
        if (legend_list_->count() == 0) return;
        legend_list_->setCurrentIndex(0);
        LoadLegendPicture(legend_list_->currentData().toInt(), 0);
        return;
    }
    const std::array<std::pair<const char*, int>, 12> kFixed{{{"Pressure", 1},
                                                              {"Temperature", 3},
                                                              {"Wind", 4},
                                                              {"Current", 5},
                                                              {"Rain/Snow", 6},
                                                              {"Ice Consentr.", 7},
                                                              {"Swell Waves", 8},
                                                              {"Total Waves", 10},
                                                              {"Cloud Cover", 12},
                                                              {"Sea Temp.", 13},
                                                              {"Water Level", 14},
                                                              {"Cyclones", 17}}};
    for (const auto& [name, kind] : kFixed) legend_list_->addItem(name, kind);
    legend_list_->setCurrentIndex(0);
    LoadLegendPicture(1, 0);
}

void TWeatherDlg2::HideLegendPage() {
    SetPageSize(kLeftOnly.width(), kLeftOnly.height(), nullptr);
    if (track_->isEnabled()) track_->setFocus();
}

void TWeatherDlg2::cmbLegendChange() {
    if (legend_list_->currentIndex() < 0) return;
    const int kind = legend_list_->currentData().toInt();
    const std::uint32_t unit = manager_.IsInitialized() ? manager_.Parameters().GetParamUnits(kind) : 0;
    LoadLegendPicture(kind, unit);
}

void TWeatherDlg2::LoadLegendPicture(int kind, std::uint32_t unit) {
    QString file;
    if (kind == 4) {
        file = manager_.Parameters().GetWindInKnots() ? QString("wind_kn.png") : WindLegendFile(unit);
    } else {
        file = LegendFile(kind);
    }
    if (!file.isEmpty()) ShowLegend(file);
}

void TWeatherDlg2::ShowLegend(const QString& file) {
    // Drawn from the overlay's own ramps and symbols, in the chart's colours, so that it shows what the chart shows.
    const Palette palette = links_.palette ? links_.palette() : StandardPalette(ColourScheme::kDay);
    const QImage picture = WeatherPicture::Legend(file, manager_.Parameters().Table(), palette);
    if (picture.isNull()) return;
    legend_picture_->setPixmap(QPixmap::fromImage(picture));
    legend_picture_->setProperty("legendFile", file);
    legend_file_ = file;
}

void TWeatherDlg2::changeEvent(QEvent* event) {
    FloatingWindow::changeEvent(event);
    if (event->type() != QEvent::PaletteChange || legend_file_.isEmpty()) return;
    // Once the chart has taken the new scheme as well.
    QTimer::singleShot(0, this, [this] { ShowLegend(legend_file_); });
}

void TWeatherDlg2::ShowUnitsPage() {
    SwitchOffFrames();
    SetPageSize(kUnitsSize.width(), kUnitsSize.height(), units_page_);
    const bool ready = manager_.IsInitialized();
    for (std::size_t i = 0; i < unit_lists_.size(); ++i) {
        unit_lists_[i]->setEnabled(ready);
        unit_labels_[i]->setEnabled(ready);
    }
    wind_knots_->setEnabled(ready);
    if (!ready) {
        for (QComboBox* list : unit_lists_) list->setCurrentIndex(-1);
        return;
    }
    wind_knots_->setChecked(manager_.Parameters().GetWindInKnots());
    const auto& lists = UnitLists();
    for (std::size_t i = 0; i < lists.size(); ++i) {
        const int index = unit_lists_[i]->findData(manager_.Parameters().GetParamUnits(lists[i].shows));
        if (index >= 0) unit_lists_[i]->setCurrentIndex(index);
    }
}

void TWeatherDlg2::HideUnitsPage() {
    HideLegendPage();
}

void TWeatherDlg2::UnitChosen(int list) {
    if (!manager_.IsInitialized()) return;
    const UnitListRow& row = UnitLists()[static_cast<std::size_t>(list)];
    const auto unit = static_cast<std::uint32_t>(unit_lists_[static_cast<std::size_t>(list)]->currentData().toUInt());
    for (int kind : row.sets) manager_.Parameters().SetParamUnits(kind, unit);
    if (!manager_.IsDataLoaded()) return;
    manager_.GetParamList(params_);
    const bool shown =
        std::ranges::any_of(row.reapply, [this](int kind) { return manager_.Parameters().GetParamActive(kind) != 0; });
    if (shown) manager_.SetParamList(params_, true);
}

void TWeatherDlg2::WUchbWindKnotsClick() {
    manager_.Parameters().SetWindInKnots(wind_knots_->isChecked());
    if (manager_.IsDataLoaded() && manager_.Parameters().GetParamActive(4) != 0) manager_.SetParamList(params_, true);
}

// The forecast files.

bool TWeatherDlg2::DownloadsReady() const {
    return manager_.IsInitialized() && downloads_ != nullptr && downloads_->IsInitialized();
}

int TWeatherDlg2::SelectedFile() const {
    if (downloads_ == nullptr) return -1;
    const int row = files_->SelectedRow();
    return row >= 0 && row < static_cast<int>(downloads_->Files().size()) ? row : -1;
}

void TWeatherDlg2::sbtDataClick(bool down) {
    PageButtonClicked(data_button_);
    down ? ShowDataPage() : HideDataPage();
}

void TWeatherDlg2::ShowDataPage() {
    if (!manager_.IsInitialized()) return;
    SwitchOffFrames();
    SetPageSize(kDataSize.width(), kDataSize.height(), data_page_);
    data_pages_->setCurrentWidget(files_page_);
    FillFileList();
    // A request under way is taken up where it stands.
    if (links_.download_manager != nullptr && links_.download_manager->RequestPending) download_pages_->OpenDownload();
}

void TWeatherDlg2::HideDataPage() {
    download_pages_->LeaveDownload();
    SwitchOffFrames();
    SetPageSize(kLeftOnly.width(), kLeftOnly.height(), nullptr);
    if (track_->isEnabled()) track_->setFocus();
}

void TWeatherDlg2::FillFileList() {
    const bool ready = DownloadsReady();
    const std::vector<WeatherFileInfo> none;
    const std::vector<WeatherFileInfo>& files = ready ? downloads_->Files() : none;
    const bool any = !files.empty();
    files_->setVisible(any);
    no_files_->setVisible(!any);
    for (QPushButton* button : {load_, delete_, details_, delete_old_}) button->setEnabled(any);
    const auto loaded = [this](const WeatherFileInfo& file) {
        return (!manager_.ForecastFileName().isEmpty() && file.FileName == manager_.ForecastFileName()) ||
               (!manager_.CycloneFileName().isEmpty() && file.FileName == manager_.CycloneFileName());
    };
    current_details_->setEnabled(manager_.IsDataLoaded() && std::ranges::any_of(files, loaded));
    QList<QStringList> rows;
    const DayCount now = ToDayCount(links_.now());
    for (const WeatherFileInfo& file : files) {
        const DayCount start = file.StartDate == -1 ? file.SendTime : file.StartDate;
        rows.push_back({DateText(start), QString::number(file.Period), file.Name});
    }
    files_->SetRows(rows);
    for (int row = 0; row < static_cast<int>(files.size()); ++row) {
        const int age = FileAgeClass(files[static_cast<std::size_t>(row)], now);
        for (int column = 0; column < 3; ++column) {
            QTableWidgetItem* cell = files_->Cell(row, column);
            cell->setData(Qt::UserRole, age);
            // Expired forecasts are dim, those about to expire stand out.
            const QPalette::ColorRole role = age == 2 ? kDimTextRole : age == 1 ? kAccentRole : QPalette::Text;
            cell->setForeground(palette().color(role));
        }
    }
    if (!any) return;
    files_->selectRow(0);
    ShowFileFrame(0);
}

void TWeatherDlg2::WDLsgrFilesSelectCell() {
    // The chart shows where the selected file reaches.
    if (const int index = SelectedFile(); index >= 0) ShowFileFrame(index);
}

void TWeatherDlg2::WDLbtnSelInfoClick() {
    if (!DownloadsReady() || SelectedFile() < 0) return;
    ShowForecastDetails(false);
    data_pages_->setCurrentWidget(details_page_);
}

void TWeatherDlg2::WDLbtnCurInfoClick() {
    if (!DownloadsReady()) return;
    ShowForecastDetails(true);
    data_pages_->setCurrentWidget(details_page_);
}

void TWeatherDlg2::WDDbtnBackClick() {
    SwitchOffFrames();
    if (!DownloadsReady()) return;
    data_pages_->setCurrentWidget(files_page_);
    // The list is shown as it was, with the frame of its selected row.
    if (const int index = SelectedFile(); index >= 0) ShowFileFrame(index);
}

void TWeatherDlg2::SwitchOffFrames() {
    if (links_.frames == nullptr) return;
    links_.frames->SwitchOff();
    if (links_.chart_redraw) links_.chart_redraw();
}

void TWeatherDlg2::ShowFileFrame(int index) {
    if (links_.frames == nullptr || downloads_ == nullptr || index < 0 ||
        index >= static_cast<int>(downloads_->Files().size())) {
        return;
    }
    const WeatherFileInfo& file = downloads_->Files()[static_cast<std::size_t>(index)];
    links_.frames->download_area = {.area = CoverageRect(file.West, file.South, file.East, file.North), .shown = true};
    if (links_.chart_redraw) links_.chart_redraw();
}

void TWeatherDlg2::LoadWeatherFile(const QString& path) {
    const FileKind kind = KindOfFile(path);
    HideDataPage();
    data_button_->setChecked(false);
    if (kind == FileKind::kCyclones) {
        manager_.LoadCycloneFile(path);
        RefreshStatus();
        return;
    }
    if (kind == FileKind::kOther) {
        ShowMessagePage("The specified file did not have a .grb or .xml extention.");
        return;
    }
    ShowBusyMessage(kBusyLoading);
    manager_.StartForecastLoad(path);
}

void TWeatherDlg2::WDLbtnLoadClick() {
    if (!DownloadsReady()) return;
    const int index = SelectedFile();
    if (index < 0) return;
    const QString path = downloads_->Files()[static_cast<std::size_t>(index)].FileName;
    if (path.isEmpty()) return;
    if (path == manager_.ForecastFileName()) {
        ShowMessagePage("This weather data is already loaded.");
        return;
    }
    LoadWeatherFile(path);
}

void TWeatherDlg2::WDLbtnImportClick() {
    if (!manager_.IsInitialized()) return;
    FileRequest request{.mode = FileRequest::Mode::kOpen,
                        .title = "Select weather data file",
                        .folder = links_.weather_folder,
                        .types = {{"Weather Data", "*.grb;*.xml"}, {"All Files", "*"}}};
    FileChooser::Choose(Host(), request, [this](const QString& path) {
        if (!path.isEmpty()) LoadWeatherFile(path);
    });
}

void TWeatherDlg2::WDLbtnDeleteClick() {
    if (!DownloadsReady() || SelectedFile() < 0 || links_.prompts == nullptr) return;
    const int index = SelectedFile();
    links_.prompts->Confirm("Delete weather file?", "Are you sure you want to delete the selected weather forecast?",
                            [this, index] {
                                if (!DownloadsReady()) return;
                                if (downloads_->DeleteWeatherFile(index) < 0) {
                                    ShowMessagePage(downloads_->LastError());
                                    downloads_->ClearLastError();
                                    return;
                                }
                                FillFileList();
                            });
}

void TWeatherDlg2::WDLbtnDelOldClick() {
    if (!DownloadsReady() || links_.prompts == nullptr) return;
    links_.prompts->Confirm("WARNING",
                            "This action will delete all weather forecasts older than 14 days!\n"
                            "Are you sure you want to do this?",
                            [this] {
                                if (!DownloadsReady()) return;
                                int deleted = 0;
                                if (downloads_->DeleteOldWeatherFiles(kOldFileDays, deleted) < 0) {
                                    ShowMessagePage(downloads_->LastError());
                                    downloads_->ClearLastError();
                                    return;
                                }
                                if (deleted == 0) {
                                    ShowMessagePage("No weather forecasts were deleted.");
                                    return;
                                }
                                FillFileList();
                                ShowMessagePage(QString("%1 weather forecasts were deleted.").arg(deleted));
                            });
}

void TWeatherDlg2::ShowForecastDetails(bool current) {
    if (!DownloadsReady()) return;
    const std::vector<WeatherFileInfo>& files = downloads_->Files();
    int forecast = -1;
    int cyclones = -1;
    if (current) {
        details_group_->setTitle("Currently Displayed Forecast Details");
        for (int i = 0; i < static_cast<int>(files.size()) && (forecast < 0 || cyclones < 0); ++i) {
            const QString& name = files[static_cast<std::size_t>(i)].FileName;
            if (forecast < 0 && !manager_.ForecastFileName().isEmpty() && name == manager_.ForecastFileName()) {
                forecast = i;
            } else if (cyclones < 0 && !manager_.CycloneFileName().isEmpty() && name == manager_.CycloneFileName()) {
                cyclones = i;
            }
        }
    } else {
        details_group_->setTitle("Details for Selected Forecast");
        forecast = SelectedFile();
    }
    for (auto& [caption, value] : detail_rows_) {
        caption->hide();
        if (value != nullptr) value->hide();
    }
    detail_params_->show();
    detail_params_->setText(current ? "No forecast is currently displayed." : "No forecast file was selected.");
    if (forecast < 0 && cyclones < 0) return;
    if (forecast < 0) std::swap(forecast, cyclones);
    const WeatherFileInfo& f = files[static_cast<std::size_t>(forecast)];
    enum Row { kModel, kDescription, kPeriod, kCyclone, kArea, kNorth, kSouth, kWest, kEast, kParams };
    const auto put = [this](int row, const QString& text) {
        auto& [caption, value] = detail_rows_[static_cast<std::size_t>(row)];
        caption->show();
        if (value != nullptr) {
            value->setText(text);
            value->show();
        }
    };
    if (cyclones >= 0) put(kCyclone, PeriodText(files[static_cast<std::size_t>(cyclones)]) + "      (Global)");
    put(kModel, f.Name);
    put(kDescription, f.Description);
    put(kPeriod, PeriodText(f));
    put(kArea, {});
    put(kNorth, CoordinateText(f.North, 'N', 'S', 2));
    put(kSouth, CoordinateText(f.South, 'N', 'S', 2));
    put(kWest, CoordinateText(f.West, 'E', 'W', 3));
    put(kEast, CoordinateText(f.East, 'E', 'W', 3));
    put(kParams, {});
    QStringList names;
    for (const WeatherSub_Object& object : f.Objects) names << object.Name;
    detail_params_->setText(names.join(", "));
    ShowFileFrame(forecast);
}

}  // namespace kestrova
