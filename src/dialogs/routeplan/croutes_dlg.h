/// The window in which the navigator plans a route for generation: stops, port details, options, passages,
/// restrictions drawn on the chart, a preview of the legs, and the creation of the route.
#pragma once

#include <QPointer>
#include <functional>

#include "dialogs/routeplan/port_details_page.h"
#include "dialogs/routeplan/route_options_page.h"
#include "dialogs/routeplan/stop_grid.h"
#include "dialogs/routeplan/stop_names.h"
#include "platform/prompts.h"
#include "routeservices/croutes_manager.h"
#include "routeservices/route_plan_worker.h"
#include "widgets/windows/floating_window.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QStackedWidget;

namespace kestrova {

class ChartColours;
class Keypad;

/// What the window needs of the main window.
struct RoutePlanLinks {
    CRoutesManager* manager = nullptr;
    Prompts* prompts = nullptr;
    const ChartColours* colours = nullptr;
    std::function<GeoPoint()> own_ship;   ///< (0, 0) when there is no position.
    std::function<int()> draught_tenths;  ///< The ship's draught in 0.1 m.
    std::function<std::optional<GeoPoint>()> chart_centre;
    /// Releases the chart's following and centres it; true when the chart moved.
    std::function<bool(GeoPoint)> centre_chart;
    std::function<void()> chart_redraw;
    std::function<QString()> language_name;
    /// Enters the generated waypoints as a newly drawn route and stores it; `then` runs once that is done or given up.
    /// `from_ship` is where own ship was when the route was planned from her position: it starts where she is when it
    /// is taken into use. `review` holds what the review box must tell besides its own line: the draught ignored,
    /// the lanes narrowed, the legs that the route check will warn of and the stops not reached.
    std::function<void(const QString& name, std::vector<TCRoutesWaypoint> waypoints, std::optional<GeoPoint> from_ship,
                       QStringList review, std::function<void()> then)>
        create_route;
};

/// Restriction placement: -1 off, 1 waiting for the start point, 2 for the end point.
enum class RestrictionClick { kOff = -1, kStart = 1, kEnd = 2 };

class TCRoutesDlg : public FloatingWindow {
    Q_OBJECT

public:
    static constexpr int kTopHeight = 255;   ///< The window with the top panel alone.
    static constexpr int kFullHeight = 419;  ///< With one bottom page.

    TCRoutesDlg(PanelHost& host, RoutePlanLinks links);
    ~TCRoutesDlg() override;

    void UpdateButtons();
    void ShowPointPosition(GeoPoint position);
    void AddChartRestriction(GeoPoint start, GeoPoint end);
    /// The restriction under the clicked pixel, tested with `to_pixel`; true when one was deleted.
    bool DeleteChartRestriction(QPoint clicked, const std::function<QPointF(GeoPoint)>& to_pixel);
    void FillStopGrid();
    void RefreshPreview();
    void SpeedButtonKeyClick();
    /// The draught control changed while the window shows.
    void DraughtChanged();

    /// The marker of a stop: 0 deep enough, 1 no depth known (or the draught ignored), 2 too shallow.
    int StopMarker(const TCRoutesStop& stop) const;
    /// "CREATE ROUTE" and the rest. Also for tests.
    void ButtonGenerateClick();
    void ButtonAddWPClick();
    bool IsPreviewRunning() const { return worker_.IsBusy(); }

    RestrictionClick RestrictionPickState = RestrictionClick::kOff;
    /// The chart's click mode 7: a click deletes a restriction.
    bool deleting_restrictions = false;
    std::optional<GeoPoint> restriction_start;

    std::vector<TCRoutesPort> Ports;
    std::vector<TCRoutesStop> Stops;
    int LastCountryIndex = -1;
    GeoPoint SpecifiedPosition;
    GeoPoint DetailsPosition;
    int LastSearchLength = 0;
    int LastPortIndex = -1;
    QString PortSearchText;

Q_SIGNALS:
    /// The main window's button follows the window.
    void VisibilityChanged(bool shown);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    CRoutesManager* Manager() const { return links_.manager; }
    bool IsAttached() const { return Manager() && Manager()->Attached; }
    bool IsTooShallow(const TCRoutesStop& stop) const;
    void FormShow();
    void FormHide();
    void ComboBoxToCountryChange();
    void ComboBoxToPortSelect();
    /// True when the key searched.
    bool ComboBoxToPortKeyDown(int key);
    void SelectRow(int row);
    int CurrentRow() const;
    void MoveStop(int by);
    void ButtonSelDelClick();
    void ShowPage(QWidget* page);
    void ShowPortDetails(const TCRoutesPortDetails& details);
    void PortInfoToggled(bool down);
    void StopInfoToggled(bool down);
    void MoreToggled(bool down);
    void ReleaseGroupExcept(QPushButton* kept);
    void ParsePosition();
    void GenerateAfterQuestion();
    void RouteGenerated(RoutePlanAnswer answer, const QString& default_name, std::optional<GeoPoint> planned_from);

    RoutePlanLinks links_;
    RoutePlanWorker worker_;
    bool generating_ = false;

    QLineEdit* EditRouteName;
    QRadioButton* RadioButtonToCurrent;
    QRadioButton* RadioButtonToSpecified;
    QLineEdit* edLat;
    QLineEdit* edLon;
    QRadioButton* RadioButtonToPort;
    QComboBox* ComboBoxToCountry;
    QComboBox* ComboBoxToPort;
    QPushButton* SpeedButtonToPortInfo;
    QPushButton* ButtonAddWP;
    StopGrid* StringGridStops;
    QPushButton* SpdBtnSelInfo;
    QPushButton* ButtonSelUp;
    QPushButton* ButtonSelDown;
    QPushButton* ButtonSelDel;
    QPushButton* SpdBtnNewRestrict;
    QPushButton* SpdBtnDelRestrict;
    QPushButton* SpeedButtonMore;
    QPushButton* SpeedButtonKey;
    QPushButton* ButtonGenerate;
    QPushButton* ButtonCancel;
    QLabel* PanelGenWait;
    QStackedWidget* PageControlBottom;
    PortDetailsPage* TabSheetInfo;
    RouteOptionsPage* TabSheetMore;
    QWidget* TabSheetKey;
    Keypad* iKeyBoard1;
    Keypad* iKeyBoard2;
};

}  // namespace kestrova
