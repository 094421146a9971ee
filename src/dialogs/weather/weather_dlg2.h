/// The weather window: the forecast time shown on the chart, what the weather overlay draws, and beside them one page
/// at a time (the legend, the units, the forecast files and downloads, the alarm sets, the graph).
#pragma once

#include <QDateTime>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "core/colours/palette.h"
#include "dialogs/weather/weather_download_pages.h"
#include "dialogs/weather/weather_downloads.h"
#include "dialogs/weather/weather_files_page.h"
#include "platform/date_time.h"
#include "platform/prompts.h"
#include "userdata/routes/route_schedule.h"
#include "weather/weather_frames.h"
#include "weather/weather_manager.h"
#include "weather/weather_parameters.h"
#include "widgets/windows/floating_window.h"

class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;

namespace kestrova {

class LanguageFile;

class WeatherAlarmPage;
class WeatherGraphPage;
class WeatherLegendPage;
class WeatherSelectionPages;
class WeatherTimeStrip;
class WeatherUnitsPage;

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

/// The window's frame: the left part with the time strip, the selection and the row of page buttons, the message
/// page, and the page that shows beside it; each page is a class of its own.
class TWeatherDlg2 : public FloatingWindow {
    Q_OBJECT

public:
    /// `downloads` is the download manager's register of files; with none the Data page offers only "Import".
    TWeatherDlg2(PanelHost& host, WeatherManager2& manager, WeatherDownloads* downloads, WeatherWindowLinks links);

    /// The view-mode button's two captions; the rest is relabelled by name.
    void Translate(const LanguageFile& file);

    void RefreshStatus();
    void ShowBusyMessage(const QString& text);
    void ShowMessagePage(const QString& text);
    void ShowMainPage();
    /// A forecast load has ended, whatever its outcome.
    void OnForecastLoaded();
    /// 0 none, 1 cyclones, 2 the shown parameters, 3 all, 4 all in detail.
    int CursorInfoMode() const { return cursor_info_mode_; }
    /// Loads the file, a forecast on the load thread or cyclones at once, by what it holds.
    void LoadWeatherFile(const QString& path);

    WeatherTimeStrip& TimeStrip() { return *time_strip_; }
    WeatherGraphPage& GraphPage() { return *graph_page_; }
    /// The download pages of the Data page.
    WeatherDownloadPages& DownloadPages() { return *download_pages_; }

    /// Schedules both routes over the loaded forecast (ten days at most) and finds the weather alarms along them.
    void UpdateRouteWeather();
    const std::vector<WeatherSchedulePoint>& RoutePoints(int route) const;

Q_SIGNALS:
    /// The window was hidden: the weather buttons go up.
    void Closed();
    void CursorInfoChanged(int mode);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* MakeOptions();
    QWidget* MakeMessagePage();
    void MakeDataPage();
    void MakeGraphPage();

    void FormShow();
    void FormHide();
    /// The window's width and height for the page that shows; the client part shows only with a page.
    void SetPageSize(int width, int height, QWidget* page);
    /// Raises the other page buttons: at most one is down.
    void PageButtonClicked(QPushButton* button);
    /// Back to the left part alone, the slider with the keys.
    void HidePage();
    /// The button's page opens beside the left part at that size (true), or closes.
    bool TogglePage(QPushButton* button, bool down, QSize size, QWidget* page);
    void ViewModeClicked();

    void sbtLegendClick(bool down);
    void sbtUnitsClick(bool down);
    void sbtDataClick(bool down);
    void ShowDataPage();
    void HideDataPage();
    void ShowAlarmPage();
    void HideAlarmPage();
    /// Rebuilds the alarm condition and redraws what shows it.
    void ApplyAlarmConditions();
    void ShowGraphPage();
    void HideGraphPage();
    void SaveGraphPicture(const QImage& picture, const QString& name);
    /// Both frames off the chart, as every page that opens and the window's closing have it.
    void SwitchOffFrames();

    WeatherManager2& manager_;
    WeatherDownloads* downloads_;
    WeatherWindowLinks links_;

    int cursor_info_mode_ = 1;
    /// The loaded forecast's parameters, shared by the selection, the legend, the units and the graph.
    std::vector<TWParam> params_;
    QString easy_caption_{"Custom"};
    QString custom_caption_{"Easy"};
    std::array<std::vector<WeatherSchedulePoint>, 2> route_points_;

    QStackedWidget* left_;
    QWidget* left_main_;
    QWidget* message_page_;
    QStackedWidget* client_;
    WeatherTimeStrip* time_strip_;
    WeatherSelectionPages* selection_;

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

    WeatherLegendPage* legend_page_;
    WeatherUnitsPage* units_page_;
    WeatherFilesPage* data_page_;
    WeatherDownloadPages* download_pages_;
    WeatherAlarmPage* alarm_page_;
    WeatherGraphPage* graph_page_;
};

}  // namespace kestrova
