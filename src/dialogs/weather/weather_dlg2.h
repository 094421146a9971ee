/// The weather window: the forecast time shown on the chart, what the weather overlay draws, the legend and units, and
/// the forecast files.
#pragma once

#include <QDateTime>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "core/colours/palette.h"
#include "dialogs/weather/display_selection.h"
#include "dialogs/weather/weather_download_pages.h"
#include "dialogs/weather/weather_downloads.h"
#include "platform/date_time.h"
#include "platform/prompts.h"
#include "userdata/routes/route_schedule.h"
#include "weather/weather_frames.h"
#include "weather/weather_manager.h"
#include "weather/weather_parameters.h"
#include "widgets/windows/floating_window.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;
class QSlider;
class QStackedWidget;
class QTimeEdit;
class QToolButton;

namespace kestrova {

class LanguageFile;

class DataTable;
class WeatherAlarmPage;
class WeatherGraphPage;

/// What the window needs of the main window and the routes.
struct WeatherWindowLinks {
    /// The date and time by the bulkhead clock, as a local date-time.
    std::function<QDateTime()> now;
    /// "Load" and "Import" look here first.
    QString weather_folder;
    /// The colours of the main chart, in which the legend pictures are drawn as the overlay is.
    std::function<Palette()> palette;
    /// Whether the Route button is down: only then are the planned positions along the routes shown.
    std::function<bool()> route_button_down;
    /// Whether the primary (0) or secondary (1) route has waypoints to depart from.
    std::function<bool(int route)> route_present;
    /// The departures, by the bulkhead clock, that the routes' schedules start at while the graph page is open;
    /// none for a route that is to start now.
    std::function<void(const std::array<std::optional<QDateTime>, 2>& departures)> planned_departures;
    /// Puts both routes' planned positions at this time (UTC seconds), or clears them with none.
    std::function<void(std::optional<double> utc_seconds)> planned_positions;
    /// Asks before files are deleted.
    Prompts* prompts = nullptr;
    /// The weather frames of the main chart, and its redraw once they change.
    WeatherFrames* frames = nullptr;
    std::function<void()> chart_redraw;
    /// The route's timed points within the span (UTC seconds), a quarter of an hour apart; none without a route.
    std::function<std::optional<std::vector<TWRoutePoint>>(RouteSlot, TimeSpan)> route_schedule;
    /// The cross-hair mark of the weather graph's place on the chart; none takes it away.
    std::function<void(std::optional<GeoPoint>)> chart_mark;
    /// Where the weather graph's pictures are saved.
    QString screens_folder;
    /// The download manager and what its pages need of the chart; with no manager there is no "Download New".
    WeatherDLManager* download_manager = nullptr;
    std::function<GeoRect()> visible_area;
    std::function<int()> chart_scale;
    std::function<std::optional<GeoPoint>()> chart_centre;
    std::function<void(double max_square_degrees)> start_area_selection;
    std::function<void()> end_area_selection;
    /// While the bridge display shows another video source, brings the chart's back: true when it did.
    std::function<bool()> video_return;
};

/// The age of a listed file: 0 in date, 1 past half its period, 2 when it has ended.
int FileAgeClass(const WeatherFileInfo& file, DayCount now);

class TWeatherDlg2 : public FloatingWindow {
    Q_OBJECT

public:
    /// `downloads` is the download manager's register of files; with none the Data page offers only "Import".
    TWeatherDlg2(PanelHost& host, WeatherManager2& manager, WeatherDownloads* downloads, WeatherWindowLinks links);

    /// The view-mode button's two captions; the rest is relabelled by name.
    void Translate(const LanguageFile& file);

    // The frame.
    void RefreshStatus();
    void ShowBusyMessage(const QString& text);
    void ShowMessagePage(const QString& text);
    void ShowMainPage();
    /// A forecast load has ended, whatever its outcome.
    void OnForecastLoaded();
    /// 0 none, 1 cyclones, 2 the shown parameters, 3 all, 4 all in detail.
    int CursorInfoMode() const { return cursor_info_mode_; }

    // The alarm sets, the weather graph and the weather along the routes.
    WeatherGraphPage& GraphPage() { return *graph_page_; }
    /// Schedules both routes over the loaded forecast (ten days at most) and finds the weather alarms along them.
    void UpdateRouteWeather();
    const std::vector<WeatherSchedulePoint>& RoutePoints(int route) const;

    // The display selection.
    void FillDisplaySelection(bool easy, bool custom);
    void ApplyEasySelection();
    void ApplyCustomSelection();

    // The forecast time.
    void SetupTimeControls();
    void SetForecastTime(bool from_track_bar, DayCount time);

    // The legend and the units.
    void ShowLegendPage();
    void HideLegendPage();
    void LoadLegendPicture(int kind, std::uint32_t unit);
    void ShowUnitsPage();
    void HideUnitsPage();

    // The forecast files.
    void ShowDataPage();
    void HideDataPage();
    void FillFileList();
    void ShowForecastDetails(bool current);
    /// Loads the file, a forecast on the load thread or cyclones at once, by what it holds.
    void LoadWeatherFile(const QString& path);
    /// The download pages of the Data page.
    WeatherDownloadPages& DownloadPages() { return *download_pages_; }

Q_SIGNALS:
    /// The window was hidden: the weather buttons go up.
    void Closed();
    void CursorInfoChanged(int mode);

protected:
    /// The legend is drawn again in the colours of a new scheme.
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* MakeTimeStrip();
    QWidget* MakeEasyPage();
    QWidget* MakeCustomPage();
    QWidget* MakeOptions();
    QWidget* MakeMessagePage();
    QWidget* MakeLegendPage();
    QWidget* MakeUnitsPage();
    QWidget* MakeFilesPage();
    QWidget* MakeDetailsPage();

    void FormShow();
    void FormHide();
    void ShowAlarmPage();
    void HideAlarmPage();
    void ShowGraphPage();
    void HideGraphPage();
    /// Rebuilds the alarm condition and redraws what shows it.
    void ApplyAlarmConditions();
    void SaveGraphPicture(const QImage& picture, const QString& name);
    /// The window's width and height for the page that shows; the client part shows only with a page.
    void SetPageSize(int width, int height, QWidget* page);
    /// Raises the other page buttons: at most one is down.
    void PageButtonClicked(QPushButton* button);

    void EasyButtonClicked(EasyTheme theme);
    void CustomValuesChanged();
    void ViewModeClicked();

    void StepTime(double days);
    void PickerChanged();
    void TrackBarChanged();
    void ShowTimeInPickers(DayCount time);

    void sbtLegendClick(bool down);
    void sbtUnitsClick(bool down);
    /// The change handler of every unit list, by its row of the unit table.
    void UnitChosen(int list);
    void WUchbWindKnotsClick();
    void cmbLegendChange();
    /// Draws the legend picture of that name, in the chart's colours; an unknown name leaves the picture shown.
    void ShowLegend(const QString& file);

    void sbtDataClick(bool down);
    /// The selected row's coverage becomes the chart's download-area frame.
    void WDLsgrFilesSelectCell();
    void WDLbtnSelInfoClick();
    void WDLbtnCurInfoClick();
    void WDDbtnBackClick();
    void WDLbtnLoadClick();
    void WDLbtnImportClick();
    void WDLbtnDeleteClick();
    void WDLbtnDelOldClick();
    bool DownloadsReady() const;
    int SelectedFile() const;
    /// Both frames off the chart, as every page that opens and the window's closing have it.
    void SwitchOffFrames();
    /// The coverage of a listed file as the chart's download-area frame.
    void ShowFileFrame(int index);

    WeatherManager2& manager_;
    WeatherDownloads* downloads_;
    WeatherWindowLinks links_;

    int cursor_info_mode_ = 1;
    bool time_guard_ = false;
    bool selection_guard_ = false;
    std::vector<TWParam> params_;
    QString easy_caption_{"Custom"};
    QString custom_caption_{"Easy"};

    QStackedWidget* left_;
    QWidget* left_main_;
    QWidget* message_page_;
    QStackedWidget* client_;

    QPushButton* prev_day_;
    QPushButton* prev_;
    QDateEdit* date_;
    QTimeEdit* time_;
    QPushButton* now_;
    QPushButton* next_;
    QPushButton* next_day_;
    QSlider* track_;
    QLabel* start_label_;
    QLabel* end_label_;

    QStackedWidget* visibility_;
    QWidget* easy_page_;
    QWidget* custom_page_;
    std::array<QPushButton*, kEasyThemeCount> easy_{};
    QComboBox* custom_area_;
    QComboBox* custom_lines1_;
    QComboBox* custom_lines2_;
    QComboBox* custom_values_;
    QCheckBox* custom_alarms_;
    QCheckBox* custom_cyclones_;
    QCheckBox* custom_wind_;
    QCheckBox* custom_total_waves_;
    QCheckBox* custom_swell_;

    QPushButton* view_mode_;
    QLabel* cursor_info_label_;
    QComboBox* cursor_info_;
    QPushButton* legend_button_;
    QPushButton* data_button_;
    QPushButton* units_button_;
    QPushButton* timeline_button_;
    QPushButton* alarms_button_;

    QLabel* message_;
    QWidget* message_buttons_;

    QWidget* legend_page_;
    QComboBox* legend_list_;
    QLabel* legend_picture_;
    QString legend_file_;  ///< The picture shown; empty before the first.

    QWidget* units_page_;
    std::vector<QComboBox*> unit_lists_;
    std::vector<QLabel*> unit_labels_;
    QCheckBox* wind_knots_;

    WeatherAlarmPage* alarm_page_;
    WeatherGraphPage* graph_page_;
    std::array<std::vector<WeatherSchedulePoint>, 2> route_points_;

    QWidget* data_page_;
    QStackedWidget* data_pages_;
    QWidget* files_page_;
    QWidget* details_page_;
    DataTable* files_;
    QLabel* no_files_;
    QPushButton* download_;
    QPushButton* import_;
    QPushButton* delete_old_;
    QPushButton* load_;
    QPushButton* delete_;
    QPushButton* details_;
    QPushButton* current_details_;
    QGroupBox* details_group_;
    std::vector<std::pair<QLabel*, QLabel*>> detail_rows_;  ///< Caption and value.
    QLabel* detail_params_;
    WeatherDownloadPages* download_pages_;
};

}  // namespace kestrova
