/*
 * Lists the register of downloaded weather files, shows the details of an entry, and hands
 * loading, importing and deleting on through the links and the register. The list and the details
 * are two pages of one stack. A table row's number is also the entry's index in the register, so a
 * change to the register has to be followed by FillFileList. That method stores each row's age in
 * its cells, and ColourRows turns the ages into colours, again whenever the palette changes.
 * Selecting a row or opening the details puts the file's coverage in the frame shared with the
 * chart. The button handlers that use the register ask DownloadsReady first, while import needs
 * just the weather manager.
 */
#include "dialogs/weather/weather_files_page.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QStackedWidget>
#include <algorithm>
#include <array>
#include <cmath>

#include <fmt/format.h>

#include "weather/weather_manager.h"
#include "widgets/controls/controls.h"
#include "widgets/controls/data_table.h"
#include "widgets/theme/theme.h"
#include "widgets/windows/file_chooser.h"

namespace kestrova {
namespace {

// In days, passed to DeleteOldWeatherFiles. The question in WDLbtnDelOldClick spells out the same
// 14 in its text, so the two have to change together.
constexpr double kOldFileDays = 14.0;

// The time of day is dropped, and the date follows the user's locale.
QString DateText(DayCount time) {
    return QLocale().toString(FromDayCount(time).date(), QLocale::ShortFormat);
}

/// Degrees and minutes to two decimals with the hemisphere: "77 00.00N".
QString CoordinateText(double degrees, char positive, char negative, int width) {
    const char hemisphere = degrees < 0 ? negative : positive;
    // Rounding to hundredths of a minute comes before the split into degrees and minutes, so the
    // minutes cannot print as 60.00. For 9.99999 degrees, 59999.94 rounds to 60000, which gives
    // 600.00 minutes and so "10 00.00". Likewise -5.5 with a width of 2 gives 330 minutes and "05
    // 30.00S".
    const double minutes_total = std::round(std::abs(degrees) * 6000) / 100;
    const int whole = static_cast<int>(minutes_total / 60);
    const double minutes = minutes_total - whole * 60;
    return QString::fromStdString(fmt::format("{:0{}d} {:05.2f}{}", whole, width, minutes, hemisphere));
}

// The end date is the start plus the period in days, while the resolution is in hours.
QString PeriodText(const WeatherFileInfo& file) {
    return QString("%1  to  %2   (Resolution: %3 %4)")
        .arg(DateText(file.StartDate), DateText(file.StartDate + file.Period), QString::number(file.TimeStep),
             file.TimeStep == 1 ? "hour" : "hours");
}

}  // namespace

ColourPair FileRowColours(const ChartColours& colours, int age, int row_number) {
    constexpr int kOddRowShade = 13;
    const WindowColours& windows = colours.Windows();
    ColourPair pair = windows.window;
    // Ended: on the first of the user colours; past half its period: marked.
    if (age == 2) pair = {windows.window.text, colours[ColourRole::kWhite]};
    if (age == 1) pair = colours[NoticeColour::kPanel];
    if (row_number % 2 == 1) {
        const QColor& ground = pair.background;
        // QColor is invalid when a byte is out of range, hence the floor: 255 becomes 242, but 10
        // becomes 0 and not -3. The text colour is left alone, and ColourRows makes it legible on
        // the shaded ground afterwards.
        const auto shaded = [](int byte) { return std::max(0, byte - kOddRowShade); };
        pair.background = QColor(shaded(ground.red()), shaded(ground.green()), shaded(ground.blue()));
    }
    return pair;
}

// A StartDate of -1 stands for no start date, and the sending time takes its place. The test for
// an ended file has to come first, since such a file is also past half its period. With a start of
// 100 and a period of 10, 105 is still class 0, 106 is class 1, 110 is still class 1 and 111 is
// class 2, because both comparisons are strict.
int FileAgeClass(const WeatherFileInfo& file, DayCount now) {
    const DayCount start = file.StartDate == -1 ? file.SendTime : file.StartDate;
    if (start + file.Period < now) return 2;
    if (start + file.Period / 2.0 < now) return 1;
    return 0;
}

// The host and the manager are kept by reference and the register by pointer, so they have to
// outlive the page. The register may be null.
WeatherFilesPage::WeatherFilesPage(PanelHost& host, WeatherManager2& manager, WeatherDownloads* downloads,
                                   WeatherFilesLinks links)
    : host_(host), manager_(manager), downloads_(downloads), links_(std::move(links)) {
    setObjectName("TabSheetData");
    data_pages_ = Named<QStackedWidget>("PageControlData");
    // A stacked widget shows the first page added to it, so the file list is the page seen at the
    // start.
    data_pages_->addWidget(files_page_ = MakeFilesPage());
    data_pages_->addWidget(details_page_ = MakeDetailsPage());
    setLayout(Column({data_pages_}));
    layout()->setContentsMargins(0, 0, 0, 0);
}

QWidget* WeatherFilesPage::MakeFilesPage() {
    files_ = new DataTable("WDLsgrFiles", {{"Start Date"}, {"Days", Qt::AlignRight}, {"Forecast Model", {}, true}});
    // Each row's colours tell its age, with a darker shade of its own on every other row.
    files_->setAlternatingRowColors(false);
    no_files_ = MakeLabel("WDLlblNoFiles", "No Weather Forecast Files have been downloaded");
    no_files_->setAlignment(Qt::AlignCenter);
    // Beside the left of the window on a 1280 pixel screen the line is too long: it breaks instead.
    no_files_->setWordWrap(true);
    download_ = MakeButton("WDLbtnDownload", "Download New");
    import_ = MakeButton("WDLbtnImport", "Import");
    delete_old_ = MakeButton("WDLbtnDelOld", "Delete Old Files");
    load_ = MakeButton("WDLbtnLoad", "Load");
    delete_ = MakeButton("WDLbtnDelete", "Delete");
    details_ = MakeButton("WDLbtnSelInfo", "Details");
    current_details_ = MakeButton("WDLbtnCurInfo", "Current Details");
    // Set once here: the link has to be filled in before the page is built for the button to work.
    download_->setEnabled(static_cast<bool>(links_.open_download));
    connect(download_, &QPushButton::clicked, this, &WeatherFilesPage::WDLbtnDownloadClick);

    connect(import_, &QPushButton::clicked, this, &WeatherFilesPage::WDLbtnImportClick);
    connect(load_, &QPushButton::clicked, this, &WeatherFilesPage::WDLbtnLoadClick);
    connect(delete_, &QPushButton::clicked, this, &WeatherFilesPage::WDLbtnDeleteClick);
    connect(delete_old_, &QPushButton::clicked, this, &WeatherFilesPage::WDLbtnDelOldClick);
    // This signal also comes when code changes the selection, for instance through selectRow in
    // FillFileList.
    connect(files_, &QTableWidget::itemSelectionChanged, this, &WeatherFilesPage::WDLsgrFilesSelectCell);
    connect(details_, &QPushButton::clicked, this, &WeatherFilesPage::WDLbtnSelInfoClick);
    connect(current_details_, &QPushButton::clicked, this, &WeatherFilesPage::WDLbtnCurInfoClick);

    selected_ = MakeSection("WDLgrpSelected", "Selected", Column({load_, delete_, details_, kStretch}));
    auto* page = new QWidget;
    page->setObjectName("TabDataLoad");
    // The table and the "no files" line share a column, and FillFileList shows one or the other.
    page->setLayout(Row({Column({files_, no_files_}),
                         Column({selected_, current_details_, kStretch, download_, import_, delete_old_})}));
    return page;
}

QWidget* WeatherFilesPage::MakeDetailsPage() {
    // The order of these rows has to match the Row enum in ShowForecastDetails, which finds a
    // caption and its value by position in detail_rows_.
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
    // The parameters come last, at index 9 after the nine rows above. Their value is stored as
    // null because detail_params_ is handled on its own: it also carries the message shown when
    // there is nothing to describe.
    detail_rows_.emplace_back(params_caption, nullptr);
    form->setColumnStretch(1, 1);
    details_group_ = new QGroupBox;
    details_group_->setObjectName("WDDgrpDetails");
    details_group_->setLayout(form);
    auto* back = MakeButton("WDDbtnBack", "Back");
    connect(back, &QPushButton::clicked, this, &WeatherFilesPage::WDDbtnBackClick);
    auto* page = new QWidget;
    page->setObjectName("TabDataDetails");
    page->setLayout(Column({details_group_, ButtonRow({back})}));
    return page;
}

void WeatherFilesPage::ShowFileList() {
    data_pages_->setCurrentWidget(files_page_);
    FillFileList();
}

// Rebuilds the rows from the register and selects the first one, so an earlier selection is lost.
// Without a ready register it behaves as if the register were empty.
void WeatherFilesPage::FillFileList() {
    const bool ready = DownloadsReady();
    // The empty vector gives the reference below something to refer to when the register is not
    // ready, so the rest needs no separate case and the register is not copied.
    const std::vector<WeatherFileInfo> none;
    const std::vector<WeatherFileInfo>& files = ready ? downloads_->Files() : none;
    const bool any = !files.empty();
    files_->setVisible(any);
    no_files_->setVisible(!any);
    for (QWidget* control : std::initializer_list<QWidget*>{selected_, load_, delete_, details_, delete_old_})
        control->setEnabled(any);
    // The tests for an empty name keep an entry without a file name from matching when no forecast
    // or no cyclone file is loaded.
    const auto loaded = [this](const WeatherFileInfo& file) {
        return (!manager_.ForecastFileName().isEmpty() && file.FileName == manager_.ForecastFileName()) ||
               (!manager_.CycloneFileName().isEmpty() && file.FileName == manager_.CycloneFileName());
    };
    current_details_->setEnabled(manager_.IsDataLoaded() && std::ranges::any_of(files, loaded));
    QList<QStringList> rows;
    // Taken once, so that all rows are aged against the same moment.
    const DayCount now = ToDayCount(links_.now());
    for (const WeatherFileInfo& file : files) {
        // The same substitute for a missing start date as in FileAgeClass, so the date shown is
        // the one the row's colour is based on.
        const DayCount start = file.StartDate == -1 ? file.SendTime : file.StartDate;
        rows.push_back({DateText(start), QString::number(file.Period), file.Name});
    }
    files_->SetRows(rows);
    for (int row = 0; row < static_cast<int>(files.size()); ++row) {
        const int age = FileAgeClass(files[static_cast<std::size_t>(row)], now);
        for (int column = 0; column < 3; ++column) {
            QTableWidgetItem* cell = files_->Cell(row, column);
            // Keeping the age in the cell lets ColourRows repaint after a palette change without
            // the register or the clock.
            cell->setData(Qt::UserRole, age);
        }
    }
    ColourRows();
    if (!any) return;
    files_->selectRow(0);
    // Called directly as well, so the frame does not depend on the selection signal being sent.
    ShowFileFrame(0);
}

void WeatherFilesPage::ColourRows() {
    // A row's pair need not read well at night: its ink is made legible on its own ground.
    for (int row = 0; row < files_->rowCount(); ++row) {
        for (int column = 0; column < files_->columnCount(); ++column) {
            QTableWidgetItem* cell = files_->item(row, column);
            if (!cell) continue;
            // Table rows count from 0 but FileRowColours counts from 1, so the top row is one of
            // the darker ones.
            const ColourPair pair = FileRowColours(AppliedColours(), cell->data(Qt::UserRole).toInt(), row + 1);
            cell->setForeground(Legible(pair.text, pair.background));
            cell->setBackground(pair.background);
        }
    }
    // The selected row is in the window's text on the highlight, as legible.
    const QPalette& shown = palette();
    const QColor selected_ink = Legible(shown.color(QPalette::Text), shown.color(QPalette::Highlight));
    // When the colour is already in place the table is spared another palette change.
    if (files_->palette().color(QPalette::HighlightedText) == selected_ink) return;
    QPalette palette = files_->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::HighlightedText, selected_ink);
    files_->setPalette(palette);
}

void WeatherFilesPage::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The rows take the colours of the scheme now in force.
    if (event->type() == QEvent::PaletteChange) ColourRows();
}

void WeatherFilesPage::WDLsgrFilesSelectCell() {
    // The chart shows where the selected file reaches.
    if (const int index = SelectedFile(); index >= 0) ShowFileFrame(index);
}

void WeatherFilesPage::WDLbtnSelInfoClick() {
    if (!DownloadsReady() || SelectedFile() < 0) return;
    ShowForecastDetails(false);
    data_pages_->setCurrentWidget(details_page_);
}

void WeatherFilesPage::WDLbtnCurInfoClick() {
    if (!DownloadsReady()) return;
    ShowForecastDetails(true);
    data_pages_->setCurrentWidget(details_page_);
}

// The frames go off before the selected row's frame is put back, since the other order would wipe
// it out. This matters after "Current Details", which may have framed a file other than the
// selected one. The list is not refilled, as that would move the selection to the first row.
void WeatherFilesPage::WDDbtnBackClick() {
    if (links_.switch_off_frames) links_.switch_off_frames();
    if (!DownloadsReady()) return;
    data_pages_->setCurrentWidget(files_page_);
    // The list is shown as it was, with the frame of its selected row.
    if (const int index = SelectedFile(); index >= 0) ShowFileFrame(index);
}

// An index outside the register, or a missing frame store, leaves the chart as it is.
void WeatherFilesPage::ShowFileFrame(int index) {
    if (links_.frames == nullptr || downloads_ == nullptr || index < 0 ||
        index >= static_cast<int>(downloads_->Files().size())) {
        return;
    }
    const WeatherFileInfo& file = downloads_->Files()[static_cast<std::size_t>(index)];
    links_.frames->download_area = {.area = CoverageRect(file.West, file.South, file.East, file.North), .shown = true};
    if (links_.chart_redraw) links_.chart_redraw();
}

void WeatherFilesPage::WDLbtnLoadClick() {
    if (!DownloadsReady()) return;
    const int index = SelectedFile();
    if (index < 0) return;
    // The path is copied out of the register, so it stays valid whatever the loading does to the
    // entries.
    const QString path = downloads_->Files()[static_cast<std::size_t>(index)].FileName;
    if (path.isEmpty()) return;
    if (path == manager_.ForecastFileName()) {
        links_.show_message("This weather data is already loaded.");
        return;
    }
    links_.load_file(path);
}

void WeatherFilesPage::WDLbtnDownloadClick() {
    if (links_.open_download) links_.open_download();
}

void WeatherFilesPage::WDLbtnImportClick() {
    // Import works without a download manager, so the weather manager alone is asked, not
    // DownloadsReady.
    if (!manager_.IsInitialized()) return;
    FileRequest request{.mode = FileRequest::Mode::kOpen,
                        .title = "Select weather data file",
                        .folder = links_.weather_folder,
                        .types = {{"Weather Data", "*.grb;*.xml"}, {"All Files", "*"}}};
    FileChooser::Choose(host_, request, [this](const QString& path) {
        // An empty path means that no file was chosen, and nothing is loaded.
        if (!path.isEmpty()) links_.load_file(path);
    });
}

void WeatherFilesPage::WDLbtnDeleteClick() {
    if (!DownloadsReady() || SelectedFile() < 0 || links_.prompts == nullptr) return;
    // Taken before the question is put, so selecting another row while it is open does not change
    // the index that is deleted.
    const int index = SelectedFile();
    links_.prompts->Confirm("Delete weather file?", "Are you sure you want to delete the selected weather forecast?",
                            [this, index] {
                                // The answer arrives in a callback, so the state checked before
                                // the question is checked again.
                                if (!DownloadsReady()) return;
                                if (downloads_->DeleteWeatherFile(index) < 0) {
                                    // The error text has to be read before it is cleared on the
                                    // next line.
                                    links_.show_message(downloads_->LastError());
                                    downloads_->ClearLastError();
                                    return;
                                }
                                FillFileList();
                            });
}

void WeatherFilesPage::WDLbtnDelOldClick() {
    if (!DownloadsReady() || links_.prompts == nullptr) return;
    links_.prompts->Confirm("WARNING",
                            "This action will delete all weather forecasts older than 14 days!\n"
                            "Are you sure you want to do this?",
                            [this] {
                                if (!DownloadsReady()) return;
                                int deleted = 0;
                                if (downloads_->DeleteOldWeatherFiles(kOldFileDays, deleted) < 0) {
                                    links_.show_message(downloads_->LastError());
                                    downloads_->ClearLastError();
                                    return;
                                }
                                // Nothing left the register, so the list stays as it is, selection
                                // included.
                                if (deleted == 0) {
                                    links_.show_message("No weather forecasts were deleted.");
                                    return;
                                }
                                FillFileList();
                                links_.show_message(QString("%1 weather forecasts were deleted.").arg(deleted));
                            });
}

// Fills the details page without switching to it; the callers do that. With `current` it looks up
// the loaded files by name, otherwise it takes the selected row. The forecast and the cyclones may
// come from two entries, and either may be missing.
void WeatherFilesPage::ShowForecastDetails(bool current) {
    if (!DownloadsReady()) return;
    const std::vector<WeatherFileInfo>& files = downloads_->Files();
    int forecast = -1;
    int cyclones = -1;
    if (current) {
        details_group_->setTitle("Currently Displayed Forecast Details");
        // Stops once both are found. The first entry that matches a name wins.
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
    // Everything is hidden first, so rows filled by an earlier call do not linger. `put` then
    // brings back the ones that apply.
    for (auto& [caption, value] : detail_rows_) {
        caption->hide();
        if (value != nullptr) value->hide();
    }
    detail_params_->show();
    // Stands in for the parameters until an entry is found; the list of names replaces it at the
    // end.
    detail_params_->setText(current ? "No forecast is currently displayed." : "No forecast file was selected.");
    if (forecast < 0 && cyclones < 0) return;
    // When just the cyclone file is found, it is described in the main rows. With forecast -1 and
    // cyclones 2 the swap gives 2 and -1, so the separate cyclone row stays hidden.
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
    // Latitudes get two digits for the degrees and longitudes three, as they run up to 90 and 180.
    put(kNorth, CoordinateText(f.North, 'N', 'S', 2));
    put(kSouth, CoordinateText(f.South, 'N', 'S', 2));
    put(kWest, CoordinateText(f.West, 'E', 'W', 3));
    put(kEast, CoordinateText(f.East, 'E', 'W', 3));
    // Shows the caption alone, as its stored value is null. The text is set below.
    put(kParams, {});
    QStringList names;
    for (const WeatherSub_Object& object : f.Objects) names << object.Name;
    detail_params_->setText(names.join(", "));
    // The chart frames the entry described, which for the current forecast need not be the
    // selected row.
    ShowFileFrame(forecast);
}

// The null test has to stand before the call through the pointer.
bool WeatherFilesPage::DownloadsReady() const {
    return manager_.IsInitialized() && downloads_ != nullptr && downloads_->IsInitialized();
}

// Returns the row as a register index, or -1 without a selection or a register. The upper bound
// covers a table that still has more rows than the register has entries.
int WeatherFilesPage::SelectedFile() const {
    if (downloads_ == nullptr) return -1;
    const int row = files_->SelectedRow();
    return row >= 0 && row < static_cast<int>(downloads_->Files().size()) ? row : -1;
}

}  // namespace kestrova
