/// The options page of the route generator's window: the passages that routes may use and the generation options,
/// each handed to the manager as it is ticked.
#pragma once

#include <QWidget>
#include <vector>

#include "routeservices/croutes_manager.h"

class QCheckBox;
class QListWidget;
class QListWidgetItem;

namespace kestrova {

class RouteOptionsPage : public QWidget {
    Q_OBJECT

public:
    /// `manager` may be null: the page then changes nothing.
    explicit RouteOptionsPage(CRoutesManager* manager);

    /// The check boxes from the manager's options.
    void FillOptions();
    /// The passages from the manager, ticked where allowed.
    void FillPassages();

    std::vector<TCRoutesPassage> Passages;

Q_SIGNALS:
    /// An option or a passage changed what the generator plans.
    void PreviewWanted();
    /// "Ignore vessel draught" changed: the stops' markers and the create button too.
    void DraughtIgnoredChanged();
    /// A passage was chosen: the chart shows its outline.
    void PassageShown();

private:
    CRoutesManager* Manager() const { return manager_; }
    void OptionClicked(QCheckBox* box, bool (CRoutesManager::*setter)(bool));
    void PassageTicked(QListWidgetItem* item);
    void PassageChosen();

    CRoutesManager* manager_;
    QListWidget* CheckListBoxPassages;
    QCheckBox* CheckBoxIgnoreDraft;
    QCheckBox* CheckBoxRivers;
    QCheckBox* CheckBoxDeepwater;
    QCheckBox* CheckBoxInshore;
    QCheckBox* CheckBoxDefaultDev;
    bool filling_passages_ = false;
};

}  // namespace kestrova
