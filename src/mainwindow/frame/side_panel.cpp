#include "mainwindow/frame/side_panel.h"

#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>

#include "widgets/controls/controls.h"

namespace kestrova {
namespace {

/// This box and those below it stand under the column, which may scroll.
constexpr SideSlot kFirstFootSlot = SideSlot::kSoundFault;

/// A language file keeps the operator out of a page by giving it this title.
constexpr char kWithheldTitle[] = "- - - -";

/// Asks for the whole height of its page, and makes do with less.
class PageScroller : public QScrollArea {
public:
    explicit PageScroller(QWidget* page) {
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

protected:
    /// The scroll bar takes the place of the page's right margin, since the page cannot grow wider than the panel.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == verticalScrollBar() && (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
            QMargins margins = widget()->contentsMargins();
            margins.setRight(verticalScrollBar()->isVisibleTo(this) ? 0 : kMargin);
            widget()->setContentsMargins(margins);
        }
        return QScrollArea::eventFilter(watched, event);
    }
};

}  // namespace

SidePanel::SidePanel(QWidget* parent)
    : QWidget(parent),
      column_(new QVBoxLayout(Named<QWidget>("MainPanelColumn"))),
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
    // On a screen too low for every box that shows, the column scrolls rather than laying boxes over each other.
    QWidget* boxes = column_->parentWidget();
    boxes->setBackgroundRole(kLineRole);
    boxes->setAutoFillBackground(true);
    auto* scroller = new QScrollArea;
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setFocusPolicy(Qt::NoFocus);
    scroller->setWidgetResizable(true);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setWidget(boxes);
    scroller->viewport()->setBackgroundRole(kLineRole);
    // The alerts stay in sight at the foot, whatever the column shows.
    auto* whole = new QVBoxLayout(this);
    whole->setContentsMargins(0, 0, 0, 0);
    whole->setSpacing(1);
    whole->addWidget(scroller, 1);
    foot_ = new QVBoxLayout;
    foot_->setContentsMargins(1, 0, 0, 0);
    foot_->setSpacing(1);
    whole->addLayout(foot_);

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
    Insert(SideSlot::kToolPages, tool_dlg_, 0);
    tool_dlg_->hide();
    tool_dlg_->installEventFilter(this);
}

void SidePanel::Insert(SideSlot slot, QWidget* box, int stretch) {
    box->setAutoFillBackground(true);
    const auto entry = boxes_.emplace(slot, box);
    const bool at_foot = slot >= kFirstFootSlot;
    const auto first = at_foot ? boxes_.lower_bound(kFirstFootSlot) : boxes_.begin();
    (at_foot ? foot_ : column_)->insertWidget(static_cast<int>(std::distance(first, entry)), box, stretch);
}

void SidePanel::Add(SideSlot slot, QWidget* box) {
    if (slot == SideSlot::kOverview) {
        box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        return overview_place_->layout()->addWidget(box);
    }
    box->setContentsMargins(kMargin, kGap - 1, kMargin, kGap - 1);
    box->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    Insert(slot, box, 0);
    if (slot == SideSlot::kWaypoint) {
        box->installEventFilter(this);
        UpdateCrowding();
    }
}

void SidePanel::AddPage(ToolPage page, QWidget* contents) {
    // The tabs stand just above, so a page needs no more room at its top.
    contents->setContentsMargins(kMargin, kGap, kMargin, kGap);
    auto* scroller = new PageScroller(contents);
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

void SidePanel::SetLowScreen(bool low) {
    low_screen_ = low;
    UpdateCrowding();
}

void SidePanel::SetShortScreen(bool short_screen) {
    short_screen_ = short_screen;
    UpdateCrowding();
}

void SidePanel::UpdateCrowding() {
    const auto shown = [this](SideSlot slot) {
        const auto [first, last] = boxes_.equal_range(slot);
        return std::any_of(first, last, [this](const auto& entry) { return entry.second->isVisibleTo(this); });
    };
    const bool crowded = shown(SideSlot::kWaypoint) && (short_screen_ || (low_screen_ && shown(SideSlot::kToolPages)));
    if (std::exchange(crowded_, crowded) != crowded) Q_EMIT Crowded(crowded);
}

bool SidePanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) UpdateCrowding();
    return QWidget::eventFilter(watched, event);
}

void SidePanel::SetPagesShown(bool shown) {
    tool_dlg_->setVisible(shown);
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
