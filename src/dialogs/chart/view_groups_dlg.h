/// The tree of viewing groups, in which a tick hides or restores a whole family of chart objects.
#pragma once

#include "presentation/object_class_settings.h"
#include "presentation/viewing_groups.h"
#include "widgets/windows/floating_window.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace kestrova {

struct Requests;
struct Settings;

class TViewGroupsDlg : public FloatingWindow {
public:
    TViewGroupsDlg(PanelHost& host, ObjectClassSettings& classes, const Settings& settings, Requests& requests);

    /// Shows the switches of the display selection that is in use now, in the nodes that are there.
    void RefreshTree();

protected:
    /// The middle button ticks and unticks as the left one does.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    void ButtonResetClick();
    /// A tick box of the tree was clicked, with the left or the middle button.
    void GroupTreeItemChanged(const QTreeWidgetItem& node);

    /// The nodes anew, each category folded up below its display branch.
    void BuildTree();
    void AddGroupNode(QTreeWidgetItem& parent, const TMapViewingGroup& group);
    /// Fills RootGroup from the switches of the display selection in use.
    void SelectFlagSet();
    void ApplyChanges();

    ObjectClassSettings& classes_;
    const Settings& settings_;
    Requests& requests_;
    TMapViewingGroup RootGroup;
    DisplaySelection FlagSetIndex = DisplaySelection::kBase;
    QTreeWidget* tree_;
};

}  // namespace kestrova
