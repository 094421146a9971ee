/// `MainPanel`: the column of instruments, overview chart, settings pages and alerts at the right of the chart.
#pragma once

#include <QWidget>
#include <map>

class QCheckBox;
class QScrollArea;
class QTabWidget;
class QVBoxLayout;

namespace kestrova {

class PageScroller;

/// From the top down.
enum class SideSlot {
    kClock,
    kOwnShip,
    kCursor,
    kBearing,
    kRouteLeg,
    kDepth,
    kWind,
    kDrift,
    kPlanner,
    kOverview,  ///< Takes whatever height is left, which may be none.
    kToolPages,
    kWaypoint,
    kSoundFault,  ///< From here down, the boxes stand at the foot, below the column, which may scroll.
    kNotice,
};

/// The pages of `ToolDlg`, from left to right.
enum class ToolPage { kSetup, kChart, kBoat, kData, kLog, kSafety, k3D, kAis };

class SidePanel : public QWidget {
    Q_OBJECT

public:
    static constexpr int kWidth = 288;

    explicit SidePanel(QWidget* parent);

    /// Takes the box over and gives it its margins. Show and hide it as you like: the others close up.
    void Add(SideSlot slot, QWidget* box);
    /// Takes the page over. Its windowTitle is the caption of its tab. It scrolls when the screen is too low for it.
    void AddPage(ToolPage page, QWidget* contents);

    void SetPagesShown(bool shown);
    /// Where the tabs of the pages begin, in the panel.
    int PagesTop() const;
    /// Also the page that opens first, if it is added later.
    void SelectPage(ToolPage page);
    /// The page is the one in front.
    bool IsPageShown(ToolPage page) const;
    /// Ticked, the panel gives its room to the chart. It is the clock line's to show.
    QCheckBox* HideBox() const { return hide_box_; }
    /// How much the boxes give way on a screen of that many lines: up to 1080 the own-ship box is compact while the
    /// pages and the waypoint box show together, and below 900 while the waypoint box shows. Below 1080 the pages
    /// keep room of their own, for which the column scrolls.
    void FitToScreen(int screen_height);

Q_SIGNALS:
    void PageAdded();
    /// The boxes above the pages should be as compact as they can be, or may be at ease again.
    void Crowded(bool crowded);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Insert(SideSlot slot, QWidget* box, int stretch);
    void UpdateCrowding();
    /// Its margins, by where it stands, whether the column's scroll bar shows beside it, and the crowding.
    void FitMargins(SideSlot slot, QWidget* box) const;
    void FitMargins() const;
    /// While the pages are open on a low screen, they keep the room of a page, and the column scrolls to them.
    void KeepPageRoom();

    QScrollArea* scroller_;  ///< `MainPanelScroller`: the boxes above the alerts, scrolled where they do not fit.
    QVBoxLayout* column_;
    QVBoxLayout* foot_;
    QWidget* overview_place_;
    QTabWidget* tool_dlg_;
    QCheckBox* hide_box_;
    std::multimap<SideSlot, QWidget*> boxes_;
    std::map<ToolPage, PageScroller*> pages_;
    ToolPage selected_page_ = ToolPage::kChart;
    bool low_screen_ = false;
    bool short_screen_ = false;
    int scroll_before_pages_ = 0;
    bool crowded_ = false;
};

}  // namespace kestrova
