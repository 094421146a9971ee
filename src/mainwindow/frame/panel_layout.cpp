#include "mainwindow/frame/panel_layout.h"

#include "widgets/windows/panel_host.h"

namespace kestrova {
namespace {

using Names = std::initializer_list<const char*>;

constexpr Names kEditingBars = {"RouteBar", "SymbBar", "LineBar"};
/// The routing window's request page is small, and stands here; its tables dock at the foot by themselves.
constexpr Names kTopLeft = {"PositionDlg", "ArpaDlg", "SarDlg",    "DbObj",        "ListDlg",
                            "CRoutesDlg",  "F1Panel", "pnBrgHint", "pnChartTimer", "SWRoutingDlg.Request"};
/// The corner's windows that the position window stands beside, when one of them shows.
constexpr Names kBesidePosition = {"ArpaDlg", "SarDlg", "DbObj", "ListDlg", "CRoutesDlg"};
/// As wide as the chart, at its foot. Whatever stacks from the bottom stands on the first of them that shows.
constexpr Names kBottomWindows = {"QueryDlg", "CM93Inspector", "KetrellAIOInspector", "WpDlg", "NavtexDlg"};
/// The calculator's LOP page stays where it is put; only its calculations stand at the edge.
constexpr Names kLeftEdge = {"TideWin", "MarCalc", "RadarDlg", "pnEBL1", "pnEBL2", "pnRadar"};
constexpr Names kRightEdge = {"SlavePanel", "OffsetPanel", "pnDR",       "pnChkWp",  "Legend",    "ReplayDlg",
                              "AisDbDlg",   "BrgList",     "AisListDlg", "AlarmDlg", "AlarmList", "SetupPort",
                              "LoranPanel", "APForm",      "EtaList",    "pnF1F2"};
constexpr Names kAlertWindows = {"AlarmList", "AlarmDlg"};
/// From the bottom up at the right of the foot.
constexpr Names kRightStack = {"AlarmList", "AlarmDlg", "EtaList", "pnVRM2", "pnVRM1", "WpErrPanel"};
/// The conning panel has a margin that its neighbours may cover.
constexpr int kConningOverlap = 10;
/// Narrower, the inspector's three columns hold a word a line: it then takes the whole foot, and the alert windows
/// stand on it.
constexpr int kLeastInspectorWidth = 720;

class Arrangement {
public:
    Arrangement(PanelPlaces& panels, const QRect& area)
        : panels_(panels), left_(area.left()), top_(area.top()), right_(area.right() + 1), bottom_(area.bottom() + 1) {}

    void TopLeftCorner() {
        SetTop(kEditingBars, top_);
        SetLeft(kEditingBars, left_);
        SetLeft({"DockingForm"}, left_);
        const int beside_bars = left_ + Size(kEditingBars).width();
        SetTop(kTopLeft, top_);
        SetLeft(kTopLeft, beside_bars);
        // A position is typed while the window beside it is read, a target's or a list's: it must not cover that.
        SetLeft({"PositionDlg"}, beside_bars + Size(kBesidePosition).width());
        SetLeft({"SymbSelection"}, beside_bars);
    }

    void TopRightCorner() {
        SetRight(kRightEdge, right_);
        SetTop({"SlavePanel"}, top_);
        int y = top_ + Size({"SlavePanel"}).height();
        SetTop({"OffsetPanel", "LoranPanel", "ChainPanel"}, y);
        SetRight({"ChainPanel"}, right_ - Size({"LoranPanel"}).width());
        y += Size({"OffsetPanel"}).height();
        SetTop({"pnDR"}, y);
        y += Size({"pnDR"}).height();
        SetTop({"EtaPanel", "CpaPanel", "pnChkWp"}, y);
        SetRight({"EtaPanel", "CpaPanel"}, right_ - Size({"pnChkWp"}).width());
    }

    void Foot() {
        const int left = left_ + std::max(0, Size({"DockingForm"}).width() - kConningOverlap);
        const int right = right_ - Size({"APForm"}).width();
        const int alerts_width = Size(kAlertWindows).width();
        // The inspector shares the foot with the alert windows where that leaves it room enough.
        const bool shares = alerts_width > 0 && right - left - alerts_width >= kLeastInspectorWidth;
        for (const char* name : kBottomWindows) {
            const bool beside_alerts = shares && qstrcmp(name, "CM93Inspector") == 0;
            ForEach({name}, [&](QRect& place) { place.setWidth(right - left - (beside_alerts ? alerts_width : 0)); });
        }
        SetLeft(kBottomWindows, left);
        SetBottom(kBottomWindows, bottom_);
        // The weather window stands in the chart's bottom left corner, beside the side tool bar.
        SetLeft({"WeatherDlg2"}, left_);

        // A waypoint's information stands above the table that it was opened from, and the chart's inspector above
        // both, so that neither hides the table.
        int under_inspector = bottom_ - Size({"QueryDlg", "KetrellAIOInspector", "WpDlg", "NavtexDlg"}).height();
        if (panels_.contains("QueryDlg") && panels_.contains("WpDlg"))
            under_inspector = Stack({"WpDlg", "QueryDlg"}, bottom_);
        SetBottom({"CM93Inspector"}, under_inspector);
        // Beside the alert windows the inspector carries nothing; else the rest of the foot stands on it.
        const bool carries = !shares && panels_.contains("CM93Inspector");
        int floor = carries ? under_inspector - Size({"CM93Inspector"}).height() : under_inspector;
        // Over a window at the foot they would hide the waypoints or the findings being read: they stand on it.
        SetBottom({"WeatherDlg2", "PiracyInfo"}, floor);
        BesideEditingBar({"WeatherDlg2", "PiracyInfo"});
        floor -= Size({"WeatherDlg2", "PiracyInfo"}).height();
        // On a low screen these would cover the route bar's last buttons.
        ForEach({"WpDlg", "CM93Inspector"}, [&](QRect& place) {
            const QSize bar = Size({"RouteBar"});
            if (place.top() < top_ + bar.height()) place.setLeft(std::max(left, left_ + bar.width()));
        });
        SetBottom({"PanelMessage"}, floor);
        SetLeft({"PanelMessage"}, (left_ + right_ - Size({"PanelMessage"}).width()) / 2);

        SetLeft(kLeftEdge, left);
        SetLeft({"IpRqPanel"}, left);
        SetLeft({"ZocDlg"}, left);
        SetRight({"ViewGroupsDlg"}, right);
        SetBottom({"IpRqPanel", "Legend", "ViewGroupsDlg", "ZocDlg"}, floor);
        SetBottom({"pnRadar", "pnRadarMsg"}, Stack({"TideWin", "pnEBL2", "pnEBL1"}, floor));
        // Raised by a window at the foot, these would slide under an editing bar's buttons: they stand beside it.
        BesideEditingBar({"TideWin", "pnEBL2", "pnEBL1", "pnRadar"});
        int radar_left = left;
        ForEach({"pnRadar"}, [&radar_left](QRect& place) { radar_left = place.left(); });
        SetLeft({"pnRadarMsg"}, radar_left + Size({"pnRadar"}).width());
        BesideEditingBar({"pnRadarMsg"});

        SetRight({"pnVRM1", "pnVRM2", "WpErrPanel"}, right);
        // On a narrow chart the right stack would cover the radar bar's sliders, or the tide window's and the EBL
        // panels' figures: it stands on them.
        int right_floor = floor;
        ForEach(kRightStack, [&](QRect& stacked) {
            ForEach({"pnRadar", "pnRadarMsg", "TideWin", "pnEBL2", "pnEBL1"}, [&](QRect& bar) {
                if (bar.right() >= stacked.left()) right_floor = std::min(right_floor, bar.top());
            });
        });
        Stack(kRightStack, right_floor);
    }

    void Middle() {
        ForEach({"pnScroll"}, [this](QRect& place) { place.moveCenter({(left_ + right_) / 2, (top_ + bottom_) / 2}); });
    }

private:
    template <typename Change>
    void ForEach(Names names, Change change) {
        for (const char* name : names) {
            if (const auto panel = panels_.find(name); panel != panels_.end()) change(panel->second);
        }
    }

    /// Of the first that shows; nothing when none does.
    QSize Size(Names names) const {
        for (const char* name : names) {
            if (const auto panel = panels_.find(name); panel != panels_.end()) return panel->second.size();
        }
        return {0, 0};
    }

    void SetLeft(Names names, int x) {
        ForEach(names, [x](QRect& place) { place.moveLeft(x); });
    }
    void SetRight(Names names, int x) {
        ForEach(names, [x](QRect& place) { place.moveRight(x - 1); });
    }
    void SetTop(Names names, int y) {
        ForEach(names, [y](QRect& place) { place.moveTop(y); });
    }
    void SetBottom(Names names, int y) {
        ForEach(names, [y](QRect& place) { place.moveBottom(y - 1); });
    }

    /// Moves each of these that reaches up beside an editing bar to the right of it, keeping its size.
    void BesideEditingBar(Names names) {
        const QSize bar = Size(kEditingBars);
        ForEach(names, [&](QRect& place) {
            if (place.top() < top_ + bar.height()) place.moveLeft(std::max(place.left(), left_ + bar.width()));
        });
    }

    /// From the bottom up. Returns the top of the stack.
    int Stack(Names names, int y) {
        ForEach(names, [&y](QRect& place) { place.moveTop(y -= place.height()); });
        return y;
    }

    PanelPlaces& panels_;
    int left_, top_, right_, bottom_;
};

}  // namespace

PanelPlaces ArrangePanels(PanelPlaces panels, const QRect& chart_area) {
    Arrangement arrangement(panels, chart_area);
    arrangement.TopLeftCorner();
    arrangement.TopRightCorner();
    arrangement.Foot();
    arrangement.Middle();
    for (auto& [name, place] : panels) place = KeepWindowInChartArea(place, chart_area);
    return panels;
}

}  // namespace kestrova
