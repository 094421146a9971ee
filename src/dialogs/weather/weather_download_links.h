/// What the download pages need of the weather window and the main window.
#pragma once

#include <functional>
#include <optional>

#include "datacentre/weather_dl_manager.h"
#include "geo/position.h"
#include "platform/date_time.h"
#include "weather/weather_frames.h"

namespace kestrova {

struct WeatherDownloadLinks {
    /// The download manager; with none the pages do nothing.
    WeatherDLManager* manager = nullptr;
    /// The weather frames of the main chart, and its redraw once they change.
    WeatherFrames* frames = nullptr;
    std::function<void()> chart_redraw;
    /// The chart's visible area, its scale (0 without a chart view) and its centre.
    std::function<GeoRect()> visible_area;
    std::function<int()> chart_scale;
    std::function<std::optional<GeoPoint>()> chart_centre;
    /// Starts the main window's selection of an area on the chart, at most this many square degrees inside the model
    /// coverage frame, and ends it. Without them "Select on Map" is not offered.
    std::function<void(double max_square_degrees)> start_area_selection;
    std::function<void()> end_area_selection;
    /// The local date and time, as a day count.
    std::function<DayCount()> now;
    /// The window's message page, with and without its OK button.
    std::function<void(const QString&)> show_message;
    std::function<void(const QString&)> show_busy;
    /// The file list page, refilled.
    std::function<void()> show_file_list;
    /// Leaves the Data page (timer off, window compact, "Data" released).
    std::function<void()> leave_data_page;
    /// Loads a downloaded file, a forecast on the load thread or cyclones at once, by what it holds.
    std::function<void(const QString& path)> load_file;
    /// The window's main view, after cyclones alone were loaded.
    std::function<void()> refresh_status;
    /// Whether the Data page shows.
    std::function<bool()> data_page_shown;
};

}  // namespace kestrova
