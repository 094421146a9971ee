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
      column_(new QVBoxLayout(this)),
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
    column_->insertWidget(static_cast<int>(std::distance(boxes_.begin(), entry)), box, stretch);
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

void SidePanel::UpdateCrowding() {
    const auto shown = [this](SideSlot slot) {
        const auto [first, last] = boxes_.equal_range(slot);
        return std::any_of(first, last, [this](const auto& entry) { return entry.second->isVisibleTo(this); });
    };
    const bool crowded = low_screen_ && shown(SideSlot::kToolPages) && shown(SideSlot::kWaypoint);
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
    return tool_dlg_->y();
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
