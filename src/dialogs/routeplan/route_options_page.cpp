/*
 * Shows the manager's route options and passages as ticks and hands each tick of the operator back
 * to the manager, which holds the values. Signals then tell the window what to refresh. Check
 * boxes report clicks alone, but the passage list also reports changes made by code, so a flag
 * silences its handlers while rows are filled or a tick is put back.
 */
#include "dialogs/routeplan/route_options_page.h"

#include <QCheckBox>
#include <QListWidget>

#include "widgets/controls/controls.h"

namespace kestrova {

RouteOptionsPage::RouteOptionsPage(CRoutesManager* manager) : manager_(manager) {
    setObjectName("TabSheetMore");
    CheckListBoxPassages = Named<QListWidget>("CheckListBoxPassages");
    CheckBoxIgnoreDraft = MakeCheckBox("CheckBoxIgnoreDraft", "Ignore vessel draught");
    CheckBoxRivers = MakeCheckBox("CheckBoxRivers", "Allow river route legs");
    CheckBoxDeepwater = MakeCheckBox("CheckBoxDeepwater", "Prioritize deep water route legs");
    CheckBoxInshore = MakeCheckBox("CheckBoxInshore", "Allow inshore route legs");
    CheckBoxDefaultDev = MakeCheckBox("CheckBoxDefaultDev", "Use default lane width");
    setLayout(Row({Column({MakeCaption("LabelPassages", "Passages Allowed"), CheckListBoxPassages}),
                   Column({CheckBoxIgnoreDraft, CheckBoxRivers, CheckBoxDeepwater, CheckBoxInshore, CheckBoxDefaultDev,
                           kStretch})}));

    // `clicked` comes from the operator and not from setChecked, so FillOptions and the undoing in
    // OptionClicked do not set off the handlers again.
    connect(CheckBoxInshore, &QCheckBox::clicked, this,
            [this] { OptionClicked(CheckBoxInshore, &CRoutesManager::SetUseInshore); });
    connect(CheckBoxRivers, &QCheckBox::clicked, this,
            [this] { OptionClicked(CheckBoxRivers, &CRoutesManager::SetUseRivers); });
    connect(CheckBoxDeepwater, &QCheckBox::clicked, this,
            [this] { OptionClicked(CheckBoxDeepwater, &CRoutesManager::SetUseDeepwater); });
    connect(CheckBoxDefaultDev, &QCheckBox::clicked, this, [this](bool on) {
        if (!Manager()) return;
        // The box says the reverse of the manager's option: ticked, "Use default lane width" turns
        // UseDeviation off. FillOptions reverses it likewise.
        Manager()->SetUseDeviation(!on);
        Q_EMIT PreviewWanted();
    });
    connect(CheckBoxIgnoreDraft, &QCheckBox::clicked, this, [this](bool on) {
        if (!Manager()) return;
        Manager()->SetIgnoreDraft(on);
        Q_EMIT DraughtIgnoredChanged();
    });
    connect(CheckListBoxPassages, &QListWidget::itemChanged, this, &RouteOptionsPage::PassageTicked);
    connect(CheckListBoxPassages, &QListWidget::currentRowChanged, this, &RouteOptionsPage::PassageChosen);
}

void RouteOptionsPage::FillOptions() {
    if (!Manager()) return;
    CheckBoxInshore->setChecked(Manager()->UseInshore);
    CheckBoxRivers->setChecked(Manager()->UseRivers);
    CheckBoxDeepwater->setChecked(Manager()->UseDeepwater);
    CheckBoxDefaultDev->setChecked(!Manager()->UseDeviation);
    CheckBoxIgnoreDraft->setChecked(Manager()->IgnoreDraft);
}

void RouteOptionsPage::FillPassages() {
    Passages.clear();
    // Set before the list is cleared, since clearing can change the current row and each new
    // item's flags and tick raise itemChanged; PassageChosen and PassageTicked must ignore both.
    filling_passages_ = true;
    CheckListBoxPassages->clear();
    if (Manager() && Manager()->GetPassages(&Passages) == kResultOk) {
        // Row and index in Passages are the same, which is how the handlers find the passage of a
        // row; the list must not be sorted on its own.
        for (const TCRoutesPassage& passage : Passages) {
            auto* item = new QListWidgetItem(passage.name, CheckListBoxPassages);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(passage.allowed ? Qt::Checked : Qt::Unchecked);
        }
    }
    filling_passages_ = false;
}

// The box has already turned when the click arrives, so isChecked() is the value wanted, and
// turning it once more gives the old one.
void RouteOptionsPage::OptionClicked(QCheckBox* box, bool (CRoutesManager::*setter)(bool)) {
    if (!Manager()) return;
    if ((Manager()->*setter)(box->isChecked())) {
        Q_EMIT PreviewWanted();
        return;
    }
    // The generator did not take it: the box goes back, and the setter with it.
    box->setChecked(!box->isChecked());
    (Manager()->*setter)(box->isChecked());
}

void RouteOptionsPage::PassageTicked(QListWidgetItem* item) {
    const int row = CheckListBoxPassages->row(item);
    if (filling_passages_ || !Manager() || row < 0 || row >= static_cast<int>(Passages.size())) return;
    TCRoutesPassage& passage = Passages[static_cast<std::size_t>(row)];
    const bool allowed = item->checkState() == Qt::Checked;
    // itemChanged comes for other changes of an item than its tick; without this comparison they
    // would ask for a new preview.
    if (allowed == passage.allowed) return;
    if (Manager()->SetPassageAllowed(passage.number, allowed) != kResultOk) {
        // Refused: the tick goes back to what Passages still holds, with the flag up so that
        // putting it back is not taken for another tick.
        filling_passages_ = true;
        item->setCheckState(passage.allowed ? Qt::Checked : Qt::Unchecked);
        filling_passages_ = false;
        return;
    }
    passage.allowed = allowed;
    Q_EMIT PreviewWanted();
}

void RouteOptionsPage::PassageChosen() {
    const int row = CheckListBoxPassages->currentRow();
    const bool attached = Manager() && Manager()->Attached;
    if (filling_passages_ || !attached || row < 0 || row >= static_cast<int>(Passages.size())) return;
    // The manager has the passage before the signal goes out, so whoever draws on PassageShown
    // finds it selected.
    Manager()->SelectPassage(Passages[static_cast<std::size_t>(row)].number);
    Q_EMIT PassageShown();
}

}  // namespace kestrova
