/*
 * Shows the viewing groups as a tree of tick boxes and writes each tick into the class switches of
 * the display selection in use. A tick or a reset first changes RootGroup; ApplyChanges then
 * copies RootGroup into the class settings, arms the delayed request and reads the tree back. A
 * node knows its group by the code in its user data, so what the boxes show comes from RootGroup.
 */
#include "dialogs/chart/view_groups_dlg.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTreeWidget>

#include "chartview/display_choice.h"
#include "core/state/requests.h"
#include "widgets/controls/controls.h"

namespace kestrova {
namespace {

constexpr int kApplyDelaySeconds = 2;

int CodeOf(const QTreeWidgetItem& node) {
    return node.data(0, Qt::UserRole).toInt();
}

}  // namespace

TViewGroupsDlg::TViewGroupsDlg(PanelHost& host, ObjectClassSettings& classes, const Settings& settings,
                               Requests& requests)
    : FloatingWindow(host, "ViewGroupsDlg", "Chart viewing groups"),
      classes_(classes),
      settings_(settings),
      requests_(requests),
      tree_(Named<QTreeWidget>("GroupTree")) {
    tree_->setHeaderHidden(true);
    tree_->setMinimumSize(420, 460);
    // BuildTree walks RootGroup.Children before any switches are read, so the groups must be there
    // from the start.
    FillViewingGroupTree({}, RootGroup);

    QPushButton* reset = MakeButton("ButtonReset", "Reset");
    QPushButton* close = MakeButton("ButtonClose", "Close");
    SetDefaultButton(close);
    Body()->addLayout(Column({tree_, ButtonRow({reset, close})}));

    connect(tree_, &QTreeWidget::itemChanged, this,
            [this](const QTreeWidgetItem* node) { GroupTreeItemChanged(*node); });
    connect(reset, &QPushButton::clicked, this, &TViewGroupsDlg::ButtonResetClick);
    connect(close, &QPushButton::clicked, this, &QWidget::hide);
    connect(this, &FloatingPanel::Shown, this, &TViewGroupsDlg::FormShow);
    // An item view gets its mouse events at the viewport, not at the tree itself.
    tree_->viewport()->installEventFilter(this);
}

// Sends a middle-button event on to the same viewport as a left-button one. The copy passes
// through this filter too, but with the left button, so it goes straight to the base class and
// does not loop.
bool TViewGroupsDlg::eventFilter(QObject* watched, QEvent* event) {
    const bool mouse_button = event->type() == QEvent::MouseButtonPress ||
                              event->type() == QEvent::MouseButtonRelease ||
                              event->type() == QEvent::MouseButtonDblClick;
    if (watched != tree_->viewport() || !mouse_button) return FloatingWindow::eventFilter(watched, event);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::MiddleButton) return FloatingWindow::eventFilter(watched, event);
    // The tree's own hit test then decides whether the tick box was met.
    const Qt::MouseButtons held = event->type() == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    // A release reports the buttons that are still down, so `held` has the left button for a press
    // or double click only.
    QMouseEvent left(mouse->type(), mouse->position(), mouse->scenePosition(), mouse->globalPosition(), Qt::LeftButton,
                     held, mouse->modifiers());
    QCoreApplication::sendEvent(watched, &left);
    return true;
}

void TViewGroupsDlg::FormShow() {
    BuildTree();
}

void TViewGroupsDlg::ButtonResetClick() {
    RootGroup.Show();
    ApplyChanges();
}

void TViewGroupsDlg::GroupTreeItemChanged(const QTreeWidgetItem& node) {
    node.checkState(0) == Qt::Checked ? RootGroup.Show(CodeOf(node)) : RootGroup.Hide(CodeOf(node));
    ApplyChanges();
}

void TViewGroupsDlg::BuildTree() {
    // Filling a node emits itemChanged, which would otherwise be taken for a tick by the operator
    // before the box is set.
    const QSignalBlocker quiet(tree_);
    tree_->clear();
    for (const TMapViewingGroup& group : RootGroup.Children) AddGroupNode(*tree_->invisibleRootItem(), group);
    tree_->expandToDepth(0);
    RefreshTree();
}

void TViewGroupsDlg::AddGroupNode(QTreeWidgetItem& parent, const TMapViewingGroup& group) {
    auto* node = new QTreeWidgetItem(&parent, {group.Name});
    node->setData(0, Qt::UserRole, group.Code);
    node->setToolTip(0, RootGroup.HintOf(group.Code));
    for (const TMapViewingGroup& child : group.Children) AddGroupNode(*node, child);
}

// FlagSetIndex is kept so that ApplyChanges writes to the same selection that the ticks were read
// from.
void TViewGroupsDlg::SelectFlagSet() {
    FlagSetIndex = SelectionOf(settings_);
    FillViewingGroupTree(classes_[FlagSetIndex], RootGroup);
}

void TViewGroupsDlg::RefreshTree() {
    SelectFlagSet();
    const QSignalBlocker quiet(tree_);
    for (QTreeWidgetItemIterator node(tree_); *node; ++node) {
        (*node)->setCheckState(0, RootGroup.IsShown(CodeOf(**node)) ? Qt::Checked : Qt::Unchecked);
    }
}

// RefreshTree must come last: it refills RootGroup from the class settings, and a change not yet
// copied there would be lost.
void TViewGroupsDlg::ApplyChanges() {
    RootGroup.ApplyTo(classes_[FlagSetIndex]);
    classes_.ObjectClassSettingsChanged = true;
    requests_.DisplaySettingsCountdown.Arm(kApplyDelaySeconds);
    RefreshTree();
}

}  // namespace kestrova
