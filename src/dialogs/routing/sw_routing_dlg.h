/// The weather-routing window: the request page that sends the route in the route editor to the routing service,
/// the table page that compares the routes that came back, and the graph page that shows the weather along them.
#pragma once

#include <QDateTime>
#include <functional>
#include <optional>

#include "dialogs/routing/route_graph_page.h"
#include "dialogs/routing/routing_request_page.h"
#include "platform/date_time.h"
#include "weatherrouting/leg_table.h"
#include "weatherrouting/routing_exchange.h"
#include "weatherrouting/routing_request.h"
#include "weatherrouting/sw_routing_manager.h"
#include "widgets/windows/floating_window.h"

class QPushButton;
class QStackedWidget;
class QTableWidget;

namespace kestrova {

class ScaledSpinBox;

/// A note or question for the main window's message panel.
struct RoutingNotice {
    QString line1;
    QString line2;
    int countdown = 60;  ///< Seconds.
    /// A question: "Yes" runs it, "No" does nothing. Without it the note has one "OK" button.
    std::function<void()> yes;
};

/// Where the window's folders are, once resolved.
struct RoutingPlaces {
    QString settings_file;  ///< "SWRouting.ini" in the program folder.
    QString demo_folder;    ///< "Routing Demo": the ready answers of the local mode.
    QString screens_folder;
    QString local_exchange;  ///< "Routing Pellmast Directory" in the program folder.
    std::map<char, QString> drives;
};

/// The folder shared with the service: PellmastDir when set (a drive letter by [Drives]), else the box's own folder
/// on drive C when it exists, else the local folder. `local` says whether it is the local folder.
QString ResolveExchangeFolder(const QString& pellmast_dir, const RoutingPlaces& places, bool& local);

/// The file name proposed for saving: the route's name may come from the service, so it cannot lead elsewhere.
QString SafeFileNamePart(QString text);

/// What the window needs of the main window and the routes.
struct RoutingWindowLinks {
    std::function<QDateTime()> now;  ///< Local time.
    /// The route editor's current route, and its defaults for a route list.
    std::function<const R_typ&()> current_route;
    std::function<RouteListDefaults()> list_defaults;
    std::function<void(const RoutingNotice&)> show_message;
    /// 1 when there is no primary route, 2 when there is a primary but no secondary route, else 0.
    std::function<int()> free_route_slot;
    /// The ship's draught as Setup holds it, 0.1 m; 0 while none is set.
    std::function<int()> draught_tenths;
    /// Makes the stored route route 1 or 2.
    std::function<void(int slot, std::int32_t id, const QString& name)> select_route;
    /// Shows where each route is at the time, or hides the markers.
    std::function<void(std::optional<DayCount> time)> time_markers;
    /// The window opens: the weather window goes, and the routing button goes down; and the reverse.
    std::function<void(bool shown)> shown_changed;
    std::function<void()> chart_redraw;
    /// While the bridge display shows another video source, brings the chart's back: true when it did.
    std::function<bool()> video_return;
};

class TSWRoutingDlg : public FloatingWindow {
    Q_OBJECT

public:
    TSWRoutingDlg(PanelHost& host, SWRoutingManager& manager, RoutingExchange& exchange, RoutingPlaces places,
                  RoutingWindowLinks links);

    bool IsRoutingEnabled() const { return RoutingEnabled; }
    bool IsRequestPageActive() const;
    QString LayoutName() const override { return IsRequestPageActive() ? "SWRoutingDlg.Request" : objectName(); }
    const QString& ExchangeFolder() const { return exchange_folder_; }
    bool IsLocalExchangeFolder() const { return LocalExchangeFolder; }

    // The request page.
    void ShowRequestPage();
    bool CreateRequestFile(QString& path);
    void btnReqSendClick();
    RoutingRequestForm RequestForm() const;

    // The answers.
    /// The 10-second beat; `panel_busy` while the message panel shows anything.
    void CheckForResponses(bool panel_busy);
    void SelectReceivedRoute();

    // The table page.
    void ShowRouteTables();
    void FillSummaryTable();
    void RefreshLegTable();
    bool SaveTablesToFile(const QString& path) const;
    void btnTabSaveClick();

    // The graph page.
    void ShowGraphPage();
    /// The graph page's "Tables" and the table page's "Graph".
    void btnTablesClick();
    void btnGraphClick();
    RouteGraphPage& GraphPage() { return *TabSheetGraph; }

    // The slots.
    void SelectRouteSlot(int slot);
    void SwapRouteSlots();

    void LoadSettings();
    void SaveSettings() const;
    void ShowInfoMessage(const QString& line1, const QString& line2, int seconds);

    /// The window's route-button handler: hides it, or opens the table page when the active slot holds a route, and
    /// else the request page.
    void btnSWRoutingClick();

protected:
    void changeEvent(QEvent* event) override;

private:
    QWidget* MakeTablePage();
    void Outcome(const ExchangeOutcome& outcome);
    void ShowPositionsAt(DayCount time);
    void LimitsClicked(bool down);
    /// From the table page's up-downs, or the graph page's (`graph`).
    void WindLimitChanged(int position, bool graph);
    void WaveLimitChanged(int position, bool graph);
    QWidget* MakeGraphBottom();
    bool IsGraphPageActive() const;
    void PaintMarks();
    void DockToBottom(bool from_request);

    SWRoutingManager& manager_;
    RoutingExchange& exchange_;
    RoutingPlaces places_;
    RoutingWindowLinks links_;
    LegTable legs_;
    std::vector<int> summary_marks_;

    int ShownSlot = 1;
    QString ImportedRouteName;
    std::int32_t ImportedRouteId = 0;
    QString exchange_folder_;
    bool LocalExchangeFolder = false;
    bool RoutingEnabled = false;

    QStackedWidget* PageControlMain;
    RouteGraphPage* TabSheetGraph;
    QWidget* TabSheetTable;
    RoutingRequestPage* TabSheetRequest;

    QTableWidget* sgRouteSum;
    QTableWidget* sgRouteTab;
    QPushButton* sbTableLimits;
    QWidget* PanelRtSumBottom;
    ScaledSpinBox* udWindAlarm;
    ScaledSpinBox* udWaveAlarm;
    QPushButton* btnGraph;
    QPushButton* btnTabSave;

    QPushButton* sbGraphLimits;
    QWidget* PanelGraphLimits;
    ScaledSpinBox* udGWindAlarm;
    ScaledSpinBox* udGWaveAlarm;
};

}  // namespace kestrova
