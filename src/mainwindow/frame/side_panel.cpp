#include "mainwindow/frame/side_panel.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>
#include <optional>

#include "widgets/controls/controls.h"

namespace kestrova {
namespace {

/// A language file keeps the operator out of a page by giving it this title.
constexpr char kWithheldTitle[] = "- - - -";

/// Up to this many lines the pages beside the waypoint box would be a slit without help from the boxes above.
constexpr int kLowScreen = 1080;
/// Below this many lines the waypoint box alone leaves the boxes above it no room to spare.
constexpr int kShortScreen = 900;
/// Above and below each box over the pages while the panel is crowded, in place of the usual gap.
constexpr int kCrowdedPadding = 2;
/// Below a full screen of 1080 lines the pages, tabs included, keep at least this much, and the column scrolls for
/// it: with the waypoint box below them, they fill the column of a screen of 720 lines, and on one of 1024 lines the
/// chart page's options are not cut down to a few rows.
constexpr int kPageRoom = 340;

/// The ground of the boxes above the alerts. It keeps the window's background role, which the boxes take up as they
/// do in the panel itself: a scroll area's viewport would give them its own. The rules between the boxes are its
/// line colour, showing through. A drag on it, where no control takes the press, scrolls the column.
class ColumnGround : public QWidget {
public:
    explicit ColumnGround(const QScrollArea& scroller) : scroller_(scroller) {
        setObjectName("MainPanelColumn");
        setBackgroundRole(QPalette::Window);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), palette().brush(kLineRole)); }

    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) return event->ignore();
        // On the screen, since the column moves under the pointer while it scrolls.
        drag_from_ = event->globalPosition().y();
        drag_value_ = scroller_.verticalScrollBar()->value();
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (!drag_from_ || !(event->buttons() & Qt::LeftButton)) return event->ignore();
        scroller_.verticalScrollBar()->setValue(drag_value_ - qRound(event->globalPosition().y() - *drag_from_));
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (!std::exchange(drag_from_, std::nullopt)) event->ignore();
    }

private:
    const QScrollArea& scroller_;
    std::optional<double> drag_from_;
    int drag_value_ = 0;
};

/// The keys that a control in the column leaves go on to the main window, which pans the chart by the arrows, as they
/// would from a box outside a scroll area.
class ColumnScroller : public QScrollArea {
protected:
    void keyPressEvent(QKeyEvent* event) override { event->ignore(); }
};

}  // namespace

/// Asks for the whole height of its page, and makes do with less.
class PageScroller : public QScrollArea {
public:
    PageScroller(QWidget* page, const QScrollArea& column) : column_(column) {
        setFrameShape(QFrame::NoFrame);
        setFocusPolicy(Qt::NoFocus);
        setWidgetResizable(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setWidget(page);
        verticalScrollBar()->installEventFilter(this);
    }

    QSize sizeHint() const override { return {0, widget()->sizeHint().height()}; }
    /// On a low screen the pages give way to the boxes above and below them, whose figures the watch needs.
    QSize minimumSizeHint() const override { return {0, 0}; }

    /// A scroll bar, its own or the column's, takes the place of the page's right margin, since the page cannot grow
    /// wider than the panel.
    void FitMargin() {
        const bool bar = verticalScrollBar()->isVisibleTo(this) || column_.verticalScrollBar()->isVisibleTo(&column_);
        QMargins margins = widget()->contentsMargins();
        margins.setRight(bar ? 0 : kMargin);
        widget()->setContentsMargins(margins);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == verticalScrollBar() && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
            FitMargin();
        return QScrollArea::eventFilter(watched, event);
    }

private:
    const QScrollArea& column_;
};

SidePanel::SidePanel(QWidget* parent)
    : QWidget(parent),
      scroller_(Named<ColumnScroller>("MainPanelScroller")),
      column_(new QVBoxLayout(new ColumnGround(*scroller_))),
      foot_(new QVBoxLayout),
      overview_place_(Named<QWidget>("MiniPanel")),
      tool_dlg_(Named<QTabWidget>("ToolDlg")),
      hide_box_(MakeCheckBox("ckHideX", "Hide", "Hide this panel until the pointer is at its edge")) {
    setObjectName("MainPanel");
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoMousePropagation);
    // The rules between the boxes are the panel's own ground, showing through.
    column_->setContentsMargins(1, 0, 0, 0);
    column_->setSpacing(1);
    column_->setSizeConstraint(QLayout::SetNoConstraint);
    foot_->setContentsMargins(1, 0, 0, 0);
    foot_->setSpacing(1);
    // On a screen too low for every box that shows, the column scrolls rather than laying boxes over each other, and
    // the alerts stay in sight at the foot.
    scroller_->setFrameShape(QFrame::NoFrame);
    scroller_->setFocusPolicy(Qt::NoFocus);
    scroller_->setWidgetResizable(true);
    scroller_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller_->setWidget(column_->parentWidget());
    scroller_->viewport()->setBackgroundRole(kLineRole);
    scroller_->verticalScrollBar()->installEventFilter(this);
    QVBoxLayout* whole = Column({});
    whole->setSpacing(1);
    whole->setSizeConstraint(QLayout::SetNoConstraint);
    whole->addWidget(scroller_, 1);
    whole->addLayout(foot_);
    setLayout(whole);

    hide_box_->setParent(this);
    hide_box_->setFont(FontOf(TextStyle::kCaption));
    overview_place_->setLayout(Column({}));
    overview_place_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    Insert(SideSlot::kOverview, overview_place_, 1);

    tool_dlg_->setDocumentMode(true);
    tool_dlg_->setUsesScrollButtons(false);
    tool_dlg_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    tool_dlg_->tabBar()->setExpanding(true);
    tool_dlg_->tabBar()->setFocusPolicy(Qt::NoFocus);
    tool_dlg_->tabBar()->setFont(FontOf(TextStyle::kCaption));
    tool_dlg_->setElideMode(Qt::ElideRight);
    // The wheel scrolls the column, wherever the pointer is on it, rather than turning the pages over.
    tool_dlg_->tabBar()->installEventFilter(this);
    Insert(SideSlot::kToolPages, tool_dlg_, 0);
    tool_dlg_->hide();
    tool_dlg_->installEventFilter(this);
}

void SidePanel::Insert(SideSlot slot, QWidget* box, int stretch) {
    box->setAutoFillBackground(true);
    const auto entry = boxes_.emplace(slot, box);
    const bool at_foot = slot >= SideSlot::kSoundFault;
    const auto first = at_foot ? boxes_.lower_bound(SideSlot::kSoundFault) : boxes_.begin();
    (at_foot ? foot_ : column_)->insertWidget(static_cast<int>(std::distance(first, entry)), box, stretch);
}

void SidePanel::Add(SideSlot slot, QWidget* box) {
    if (slot == SideSlot::kOverview) {
        box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        return overview_place_->layout()->addWidget(box);
    }
    box->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    Insert(slot, box, 0);
    FitMargins(slot, box);
    if (slot == SideSlot::kWaypoint) {
        box->installEventFilter(this);
        UpdateCrowding();
    }
}

void SidePanel::AddPage(ToolPage page, QWidget* contents) {
    // The tabs stand just above, so a page needs no more room at its top.
    contents->setContentsMargins(kMargin, kGap, kMargin, kGap);
    auto* scroller = new PageScroller(contents, *scroller_);
    scroller->FitMargin();
    const auto entry = pages_.emplace(page, scroller).first;
    tool_dlg_->insertTab(static_cast<int>(std::distance(pages_.begin(), entry)), scroller, contents->windowTitle());
    connect(contents, &QWidget::windowTitleChanged, this, [this, scroller](const QString& title) {
        const int tab = tool_dlg_->indexOf(scroller);
        tool_dlg_->setTabText(tab, title);
        tool_dlg_->setTabEnabled(tab, title != kWithheldTitle);
    });
    SelectPage(selected_page_);
    Q_EMIT PageAdded();
}

void SidePanel::FitToScreen(int screen_height) {
    low_screen_ = screen_height <= kLowScreen;
    short_screen_ = screen_height < kShortScreen;
    tool_dlg_->setMinimumHeight(screen_height < kLowScreen ? kPageRoom : 0);
    UpdateCrowding();
}

void SidePanel::UpdateCrowding() {
    const auto shown = [this](SideSlot slot) {
        const auto [first, last] = boxes_.equal_range(slot);
        return std::any_of(first, last, [this](const auto& entry) { return entry.second->isVisibleTo(this); });
    };
    const bool crowded = shown(SideSlot::kWaypoint) && (short_screen_ || (low_screen_ && shown(SideSlot::kToolPages)));
    if (std::exchange(crowded_, crowded) == crowded) return;
    FitMargins();
    Q_EMIT Crowded(crowded);
}

void SidePanel::FitMargins(SideSlot slot, QWidget* box) const {
    if (slot == SideSlot::kOverview || slot == SideSlot::kToolPages) return;
    // The scroll bar takes the place of the boxes' right margin, since the column cannot grow wider.
    const bool beside_bar = slot < SideSlot::kSoundFault && scroller_->verticalScrollBar()->isVisibleTo(scroller_);
    const int above_and_below = crowded_ && slot < SideSlot::kOverview ? kCrowdedPadding : kGap - 1;
    box->setContentsMargins(kMargin, above_and_below, beside_bar ? 0 : kMargin, above_and_below);
}

void SidePanel::FitMargins() const {
    for (const auto& [slot, box] : boxes_) FitMargins(slot, box);
    for (const auto& [page, scroller] : pages_) scroller->FitMargin();
}

bool SidePanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == tool_dlg_->tabBar()) {
        if (event->type() != QEvent::Wheel) return false;
        event->ignore();
        return true;
    }
    if (watched == scroller_->verticalScrollBar()) {
        if (event->type() == QEvent::Show || event->type() == QEvent::Hide) FitMargins();
        return false;
    }
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) UpdateCrowding();
    return QWidget::eventFilter(watched, event);
}

void SidePanel::SetPagesShown(bool shown) {
    if (shown == tool_dlg_->isVisibleTo(this)) return;
    QScrollBar* bar = scroller_->verticalScrollBar();
    if (shown) scroll_before_pages_ = bar->value();
    tool_dlg_->setVisible(shown);
    if (shown) return KeepPageRoom();
    // The column comes back as it was before they opened.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    bar->setValue(scroll_before_pages_);
}

void SidePanel::KeepPageRoom() {
    // At once, so that the pointer can be put onto the tabs where they now are.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    column_->activate();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // The waypoint box just below them stays in sight too where the column has room for both.
    for (const auto& [slot, box] : boxes_) {
        if (slot == SideSlot::kWaypoint && box->isVisibleTo(this)) scroller_->ensureWidgetVisible(box, 0, 0);
    }
    scroller_->ensureWidgetVisible(tool_dlg_, 0, 0);
}

int SidePanel::PagesTop() const {
    return tool_dlg_->mapTo(this, QPoint(0, 0)).y();
}

void SidePanel::SelectPage(ToolPage page) {
    selected_page_ = page;
    const auto entry = pages_.find(page);
    if (entry != pages_.end() && tool_dlg_->isTabEnabled(tool_dlg_->indexOf(entry->second)))
        tool_dlg_->setCurrentWidget(entry->second);
}

bool SidePanel::IsPageShown(ToolPage page) const {
    const auto entry = pages_.find(page);
    return entry != pages_.end() && tool_dlg_->currentWidget() == entry->second;
}

void SidePanel::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), palette().brush(kLineRole));
}

}  // namespace kestrova
