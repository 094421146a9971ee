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

    /// Shows the switches of the display selection that is in use now.
    void RefreshTree();

protected:
    /// The middle button ticks and unticks as the left one does.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AddGroupNode(QTreeWidgetItem& parent, const TMapViewingGroup& group);
    void ApplyChanges();

    ObjectClassSettings& classes_;
    const Settings& settings_;
    Requests& requests_;
    TMapViewingGroup RootGroup;
    DisplaySelection selection_ = DisplaySelection::kBase;
    QTreeWidget* tree_;
};

}  // namespace kestrova
