/// The download page that orders a forecast: the model, its period, resolution and parameters, the cyclones, and the
/// area, cut to the model's coverage, with the size that the order will have.
#pragma once

#include <QWidget>
#include <array>
#include <vector>

#include "dialogs/weather/weather_download_links.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;

namespace kestrova {

class WeatherRequestPage : public QWidget {
    Q_OBJECT

public:
    /// `data_pages` is the Data page's page control, of which this is one page.
    WeatherRequestPage(const QStackedWidget& data_pages, WeatherDownloadLinks links);

    /// The subscription's models, with the choices of the last request offered again.
    void FillRequestPage();
    void WDScmbModelClick();
    void WDSclbParamsClickCheck();
    void WDScmbPeriodChange();
    void WDScmbTimeStepChange();
    void WDSchbCyclonesClick();
    void WDSbtnMapCoverageClick();
    /// After every change of the chart view while the request page shows.
    void UpdateDownloadAreaFromView(const GeoRect& visible);
    /// The rectangle the operator draws on the chart.
    void SetDownloadArea(const GeoRect& area);
    /// True once a rectangle was drawn; false ends a running selection.
    void SetMapAreaSelection(bool drawn);
    void UpdateStartButton();
    void UpdateSizeEstimate();
    bool RequestPageShown() const;
    /// A selection on the chart ends, and both frames go.
    void EndSelectionAndFrames();
    /// The page is left: a selection on the chart ends.
    void LeaveRequestPage();

    /// The model chosen: a product id, or the subscription itself.
    int SelectedModel() const;
    /// The data request for the choices made, or why there can be none.
    QString BuildRequest(WeatherRequest& request) const;

    /// For the tests: the download area and its size.
    const GeoRect& DownloadArea() const { return download_area_; }
    double Area() const { return area_; }

Q_SIGNALS:
    void BackClicked();
    void StartClicked();
    void ConfigClicked();
    void ShowSubscriptionClicked();

private:
    void Redraw();
    const WeatherSub_Product* SelectedProduct() const;
    std::vector<int> TickedParameters() const;
    bool ScaleTooLarge() const;
    void AreaProblem(const QString& text);
    void ShowEdges();

    const QStackedWidget& data_pages_;
    WeatherDownloadLinks links_;

    GeoRect model_coverage_{};
    double max_area_ = 400;
    double area_ = 0;
    GeoRect download_area_{};
    GeoRect screen_area_{};
    bool map_area_ = false;
    bool selecting_ = false;
    std::vector<int> remembered_params_;

    QComboBox* model_;
    QLabel* model_desc_;
    QLabel* params_caption_;
    QLabel* period_caption_;
    QLabel* resolution_caption_;
    QComboBox* period_;
    QComboBox* time_step_;
    QListWidget* params_;
    QCheckBox* cyclones_;
    QWidget* area_panel_;
    QLabel* area_caption_;
    QLabel* area_degrees_;
    std::array<QLabel*, 4> edges_{};  ///< North, south, west, east.
    QPushButton* map_coverage_;
    QLabel* estimated_size_;
    QPushButton* start_;
    QPushButton* show_sub_;
    QPushButton* config_;
};

}  // namespace kestrova
