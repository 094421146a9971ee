/*
 * Lets the mariner build, tick, edit and delete alarm sets and their terms, and writes the changes
 * straight into the manager's alarm model. A row in the set list is the index of a set in the
 * model, and a row in the term list is the index of a term in the selected set, so lists and
 * vectors must grow and shrink together. The Add and Edit toggles open nested modes, first for a
 * set and then for a term, and what is selected tells the commit handler what to create or change.
 */
#include "dialogs/weather/weather_alarm_page.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyledItemDelegate>

#include "weather/weather_manager.h"
#include "widgets/controls/controls.h"

namespace kestrova {
namespace {

constexpr char kAlarmsTitle[] = "Alarm Conditions";

constexpr int kTermPanelWidth = 244;
constexpr int kItemHeight = 21;
constexpr int kSetFontPixels = 19;
constexpr char kOr[] = "OR: ";
constexpr char kAnd[] = " AND";

/// Set items keep whether their set is valid: an invalid set's check box cannot be changed.
constexpr int kInvalidRole = Qt::UserRole + 1;

QString ItemText(const QString& text) {
    return text.isEmpty() ? QString(" ") : text;
}

}  // namespace

WeatherAlarmPage::WeatherAlarmPage(WeatherManager2& manager, std::function<void()> apply)
    : manager_(manager), apply_(std::move(apply)) {
    setObjectName("TabSheetAlarms");

    sets_ = Named<QListWidget>("WAclbSets");
    QFont set_font("Liberation Sans Narrow");
    set_font.setPixelSize(kSetFontPixels);
    sets_->setFont(set_font);
    sets_->setUniformItemSizes(true);
    sets_->setSelectionMode(QAbstractItemView::SingleSelection);
    // An invalid set's item is greyed, its check box too, yet stays selectable so that the set can be edited or
    // deleted.
    sets_->setItemDelegate(new StateClearingDelegate(kInvalidRole, QStyle::State_Enabled, sets_));
    add_set_ = MakeToggle("WAsbtAddSet", "Add");
    edit_set_ = MakeToggle("WAsbtEditSet", "Edit");
    delete_set_ = MakeButton("WAbtnDeleteSet", "Delete");
    edit_set_->setEnabled(false);
    delete_set_->setEnabled(false);
    // On a narrow chart the strips give up their buttons' margins, so that the window stays within the chart.
    for (QPushButton* button : {add_set_, edit_set_, delete_set_}) LetShrink(button);
    title_ = MakeCaption("LabelAlarmsTitle", kAlarmsTitle);
    title_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The title takes the room that the buttons leave, and a hint in its place breaks onto a second line rather
    // than widen the window past a narrow chart.
    title_->setWordWrap(true);
    title_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    terms_ = Named<QListWidget>("WAlstTerms");
    terms_->setSelectionMode(QAbstractItemView::SingleSelection);
    add_term_ = MakeToggle("WAsbtAddTerm", "Add");
    edit_term_ = MakeToggle("WAsbtEditTerm", "Edit");
    delete_term_ = MakeButton("WAbtnDeleteTerm", "Delete");
    edit_term_->setEnabled(false);
    delete_term_->setEnabled(false);
    for (QPushButton* button : {add_term_, edit_term_, delete_term_}) LetShrink(button);
    right_ = Named<QWidget>("WApnlRight");
    right_->setLayout(Column({Row({add_term_, edit_term_, delete_term_, kStretch}), terms_}));
    right_->layout()->setContentsMargins(0, 0, 0, 0);
    right_->setFixedWidth(kTermPanelWidth);
    right_->hide();

    editor_ = new WeatherTermEditor(manager_);
    editor_->hide();

    QHBoxLayout* set_strip = Row({add_set_, edit_set_, delete_set_, title_});
    set_strip->setStretchFactor(title_, 1);
    set_strip->setSpacing(kGap / 2);
    auto* layout = Column({Row({Column({set_strip, sets_}), right_}), editor_});
    layout->setContentsMargins(0, 0, 0, 0);
    setLayout(layout);

    connect(sets_, &QListWidget::itemSelectionChanged, this, [this] {
        if (!guard_) WAclbSetsClick();
    });
    // A click on the set that is selected already counts as much as one that selects it.
    connect(sets_, &QListWidget::itemClicked, this, &WeatherAlarmPage::WAclbSetsClick);
    connect(sets_, &QListWidget::itemDoubleClicked, this, &WeatherAlarmPage::WAclbSetsDblClick);
    // itemChanged reports a new text, colour or flag as well as a tick. Without the guard,
    // relabelling a row would run the tick handler, which relabels the rows again.
    connect(sets_, &QListWidget::itemChanged, this, [this] {
        if (!guard_) WAclbSetsClickCheck();
    });
    connect(terms_, &QListWidget::itemSelectionChanged, this, [this] {
        if (!guard_) WAlstTermsClick();
    });
    connect(terms_, &QListWidget::itemClicked, this, &WeatherAlarmPage::WAlstTermsClick);
    connect(terms_, &QListWidget::itemDoubleClicked, this, &WeatherAlarmPage::WAlstTermsDblClick);
    // clicked comes after the toggle has changed, so the handlers read isChecked as the new state.
    // setChecked does not emit clicked, which is why code that flips a toggle calls the handler
    // itself where the mode has to follow.
    connect(add_set_, &QPushButton::clicked, this, &WeatherAlarmPage::WAsbtAddSetClick);
    connect(edit_set_, &QPushButton::clicked, this, &WeatherAlarmPage::WAsbtEditSetClick);
    connect(add_term_, &QPushButton::clicked, this, &WeatherAlarmPage::WAsbtAddTermClick);
    connect(edit_term_, &QPushButton::clicked, this, &WeatherAlarmPage::WAsbtEditTermClick);
    connect(delete_set_, &QPushButton::clicked, this, &WeatherAlarmPage::WAbtnDeleteSetClick);
    connect(delete_term_, &QPushButton::clicked, this, &WeatherAlarmPage::WAbtnDeleteTermClick);
    connect(editor_, &WeatherTermEditor::Committed, this, &WeatherAlarmPage::WAbtnCondOkClick);
}

TWAlarmCondition& WeatherAlarmPage::Model() {
    return manager_.GetAlarmCondition();
}

// The page.

void WeatherAlarmPage::ShowAlarmPage() {
    FillAlarmSetList();
    // A set mode left open when the page was last left ends now.
    if (add_set_->isChecked()) {
        add_set_->setChecked(false);
        WAsbtAddSetClick();
    }
    if (edit_set_->isChecked()) {
        edit_set_->setChecked(false);
        WAsbtEditSetClick();
    }
    SelectSet(-1);
}

void WeatherAlarmPage::HideAlarmPage() {
    // A failure to write is not shown: the sets stay as they are for this run.
    (void)Model().SaveSettings();
}

// The lists.

int WeatherAlarmPage::SelectedSet() const {
    // Asks for the selection and not the current row: Qt keeps the two apart, and clearSelection
    // leaves the current row in place.
    const QList<QListWidgetItem*> selected = sets_->selectedItems();
    return selected.isEmpty() ? -1 : sets_->row(selected.front());
}

int WeatherAlarmPage::SelectedTerm() const {
    const QList<QListWidgetItem*> selected = terms_->selectedItems();
    return selected.isEmpty() ? -1 : terms_->row(selected.front());
}

// Moves the selection without running WAclbSetsClick, so Edit and Delete keep their state and the
// caller has to set them where it matters. A row out of range, such as -1, selects nothing.
void WeatherAlarmPage::SelectSet(int row) {
    guard_ = true;
    sets_->clearSelection();
    if (row >= 0 && row < sets_->count()) {
        sets_->setCurrentRow(row);
    } else {
        sets_->setCurrentRow(-1);
    }
    guard_ = false;
}

void WeatherAlarmPage::SelectTerm(int row) {
    guard_ = true;
    terms_->clearSelection();
    if (row >= 0 && row < terms_->count()) {
        terms_->setCurrentRow(row);
    } else {
        terms_->setCurrentRow(-1);
    }
    guard_ = false;
}

bool WeatherAlarmPage::IsItemTicked(int row) const {
    const QListWidgetItem* item = sets_->item(row);
    return item != nullptr && item->checkState() == Qt::Checked;
}

// Changes the row alone: the guard keeps WAclbSetsClickCheck from copying the tick, so the set's
// enabled flag is the caller's to update. guard_ is a plain flag and not a counter, and this
// method leaves it off; a caller that still needs it must raise it again.
void WeatherAlarmPage::SetItemTicked(int row, bool ticked) {
    QListWidgetItem* item = sets_->item(row);
    if (item == nullptr) return;
    guard_ = true;
    item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    guard_ = false;
}

// Here enabled means that the set is valid, not that it is ticked. The tick stays as it is, and
// without ItemIsUserCheckable the mariner cannot change it.
void WeatherAlarmPage::SetItemEnabled(int row, bool enabled) {
    QListWidgetItem* item = sets_->item(row);
    if (item == nullptr) return;
    guard_ = true;
    // The item stays selectable, so that an invalid set can still be edited or deleted.
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (enabled) flags |= Qt::ItemIsUserCheckable;
    item->setFlags(flags);
    item->setData(kInvalidRole, !enabled);
    // Only a greyed item has an ink of its own; the others take the list's, by day and by night.
    item->setData(Qt::ForegroundRole, enabled ? QVariant() : QVariant(palette().color(kDimTextRole)));
    guard_ = false;
}

void WeatherAlarmPage::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::PaletteChange) return;
    // The grey of an invalid row is stored in its item as a colour and would outlast the old
    // palette, so each row is set again from its own kInvalidRole.
    for (int row = 0; row < sets_->count(); ++row) {
        SetItemEnabled(row, !sets_->item(row)->data(kInvalidRole).toBool());
    }
}

// The first ticked row goes without the prefix and the other rows get it, unticked ones included.
// With three sets of which rows 1 and 2 are ticked, first_ticked is 1, so rows 0 and 2 begin with
// "OR: " and row 1 does not. With none ticked it stays -1 and no row has the prefix. The ticks
// must be up to date before the call.
void WeatherAlarmPage::RelabelSets() {
    const auto& sets = Model().sets;
    int first_ticked = -1;
    for (int row = 0; row < sets_->count() && first_ticked < 0; ++row) {
        if (IsItemTicked(row)) first_ticked = row;
    }
    guard_ = true;
    for (int row = 0; row < sets_->count(); ++row) {
        const QString text =
            row < std::ssize(sets) ? ItemText(sets[static_cast<std::size_t>(row)].GetDisplayText()) : QString(" ");
        sets_->item(row)->setText(first_ticked >= 0 && row != first_ticked ? kOr + text : text);
    }
    guard_ = false;
}

// Rebuilds the rows from the model. The old selection comes back only if the count is the same;
// after a set was added or removed, the old row number could point at another set.
void WeatherAlarmPage::FillAlarmSetList() {
    const int old_count = sets_->count();
    const int old_selected = SelectedSet();
    guard_ = true;
    sets_->clear();
    guard_ = false;
    auto& sets = Model().sets;
    for (std::size_t i = 0; i < sets.size(); ++i) {
        auto* item = new QListWidgetItem(ItemText(sets[i].GetDisplayText()));
        item->setSizeHint({0, kItemHeight});
        // The guard goes up afresh for each row, because SetItemEnabled and SetItemTicked below
        // lower it.
        guard_ = true;
        sets_->addItem(item);
        item->setCheckState(Qt::Unchecked);
        guard_ = false;
        const int row = static_cast<int>(i);
        SetItemEnabled(row, true);
        // A set without terms stays unticked and can be ticked, whatever its enabled and valid
        // flags say.
        if (sets[i].terms.empty()) continue;
        SetItemTicked(row, sets[i].enabled);
        SetItemEnabled(row, sets[i].valid);
    }
    RelabelSets();
    SelectSet(sets_->count() == old_count ? old_selected : -1);
}

void WeatherAlarmPage::FillAlarmTermList() {
    const int old_count = terms_->count();
    const int old_selected = SelectedTerm();
    guard_ = true;
    terms_->clear();
    guard_ = false;
    const int set = SelectedSet();
    auto& sets = Model().sets;
    if (set < 0 || set >= std::ssize(sets)) return;
    const TWAlarmSet& chosen = sets[static_cast<std::size_t>(set)];
    if (chosen.terms.empty()) {
        right_->setFixedWidth(kTermPanelWidth);
        return;
    }
    guard_ = true;
    for (std::size_t i = 0; i < chosen.terms.size(); ++i) {
        const QString text = chosen.terms[i].GetDisplayText();
        // A term with text carries the joint unless it is the last: a, b and c read "a AND", "b
        // AND" and "c".
        const bool last = i + 1 == chosen.terms.size();
        auto* item = new QListWidgetItem(text.isEmpty() ? QString(" ") : last ? text : text + kAnd);
        item->setSizeHint({0, kItemHeight});
        terms_->addItem(item);
    }
    guard_ = false;
    if (terms_->count() == old_count) SelectTerm(old_selected);
    SizeTermPanel();
}

void WeatherAlarmPage::SizeTermPanel() {
    // The longest by characters, the first of equal length.
    QString longest;
    for (int row = 0; row < terms_->count(); ++row) {
        const QString text = terms_->item(row)->text();
        if (text.size() > longest.size()) longest = text;
    }
    // A longest text of 300 pixels makes the panel 310 wide; one of 200 gives 210, and the panel
    // stays at 244.
    const int width = QFontMetrics(terms_->font()).horizontalAdvance(longest) + 10;
    right_->setFixedWidth(std::max(kTermPanelWidth, width));
}

void WeatherAlarmPage::ApplyConditions() {
    if (apply_) apply_();
}

// The set list.

void WeatherAlarmPage::WAclbSetsClick() {
    const bool selected = SelectedSet() >= 0;
    edit_set_->setEnabled(selected);
    delete_set_->setEnabled(selected);
}

void WeatherAlarmPage::WAclbSetsDblClick() {
    // A double click counts as pressing Edit, so it is ignored where Edit is disabled or its mode
    // is open already.
    if (!edit_set_->isEnabled() || edit_set_->isChecked()) return;
    edit_set_->setChecked(true);
    WAsbtEditSetClick();
}

void WeatherAlarmPage::WAclbSetsClickCheck() {
    auto& sets = Model().sets;
    if (sets_->count() > 0) {
        // Copies the ticks of all rows that have a set, not just the changed one, so the model
        // matches the list whichever row the signal came from.
        for (std::size_t i = 0; i < sets.size() && static_cast<int>(i) < sets_->count(); ++i) {
            sets[i].enabled = IsItemTicked(static_cast<int>(i));
        }
        RelabelSets();
    }
    ApplyConditions();
}

// The modes.

void WeatherAlarmPage::WAsbtAddSetClick() {
    if (add_set_->isChecked()) {
        right_->show();
        // With no set selected, WAbtnCondOkClick knows that it has to create one. Nothing enters
        // the model before that first commit, so releasing Add at once leaves no empty set behind.
        SelectSet(-1);
        for (QWidget* control : std::initializer_list<QWidget*>{sets_, edit_set_, delete_set_}) {
            control->setEnabled(false);
        }
        add_term_->setChecked(true);
        WAsbtAddTermClick();
        ShowSetModeHint();
        return;
    }
    right_->hide();
    sets_->setEnabled(true);
    add_set_->setEnabled(true);
    edit_set_->setEnabled(false);
    delete_set_->setEnabled(false);
    edit_term_->setChecked(false);
    add_term_->setChecked(false);
    terms_->setEnabled(true);
    add_term_->setEnabled(true);
    const bool selected = SelectedSet() >= 0;
    edit_term_->setEnabled(selected);
    delete_term_->setEnabled(selected);
    editor_->hide();
    guard_ = true;
    // Add mode does not fill the term list itself, so the list has to be emptied here for the next
    // new set to start without rows.
    terms_->clear();
    guard_ = false;
    ShowSetModeHint();
}

void WeatherAlarmPage::WAsbtEditSetClick() {
    if (edit_set_->isChecked()) {
        FillAlarmTermList();
        right_->show();
        // The set stays selected while its list is disabled, and the term handlers find it through
        // SelectedSet. Edit itself stays enabled so that it can be released.
        for (QWidget* control : std::initializer_list<QWidget*>{sets_, add_set_, delete_set_}) {
            control->setEnabled(false);
        }
        ShowSetModeHint();
        return;
    }
    right_->hide();
    for (QWidget* control : std::initializer_list<QWidget*>{sets_, add_set_, edit_set_, delete_set_}) {
        control->setEnabled(true);
    }
    edit_term_->setChecked(false);
    add_term_->setChecked(false);
    terms_->setEnabled(true);
    add_term_->setEnabled(true);
    edit_term_->setEnabled(false);
    delete_term_->setEnabled(false);
    editor_->hide();
    guard_ = true;
    terms_->clear();
    guard_ = false;
    ShowSetModeHint();
}

void WeatherAlarmPage::ShowSetModeHint() {
    // The list is shut while a set is made or changed: the title says how to tick it.
    const QString hint = add_set_->isChecked()    ? QStringLiteral("Release Add to tick the set")
                         : edit_set_->isChecked() ? QStringLiteral("Release Edit to tick the set")
                                                  : QString();
    title_->setText(hint.isEmpty() ? kAlarmsTitle : hint);
    sets_->setToolTip(hint);
}

void WeatherAlarmPage::WAsbtAddTermClick() {
    if (add_term_->isChecked()) {
        // No selected term is the sign for WAbtnCondOkClick to append a new one; the editor gets a
        // null pointer, as there is no term to show yet.
        SelectTerm(-1);
        for (QWidget* control : std::initializer_list<QWidget*>{terms_, edit_term_, delete_term_}) {
            control->setEnabled(false);
        }
        editor_->SetUpTermEditor(nullptr);
        editor_->show();
        return;
    }
    terms_->setEnabled(true);
    edit_term_->setEnabled(false);
    delete_term_->setEnabled(false);
    editor_->hide();
}

void WeatherAlarmPage::WAsbtEditTermClick() {
    if (edit_term_->isChecked()) {
        const int set = SelectedSet();
        const int term = SelectedTerm();
        auto& sets = Model().sets;
        if (set < 0 || set >= std::ssize(sets) || term < 0 ||
            term >= std::ssize(sets[static_cast<std::size_t>(set)].terms)) {
            edit_term_->setChecked(false);
            return;
        }
        editor_->SetUpTermEditor(&sets[static_cast<std::size_t>(set)].terms[static_cast<std::size_t>(term)]);
        // With the list shut while the editor is open, the selected row still names the same term
        // when the commit arrives.
        for (QWidget* control : std::initializer_list<QWidget*>{terms_, add_term_, delete_term_}) {
            control->setEnabled(false);
        }
        editor_->show();
        return;
    }
    for (QWidget* control : std::initializer_list<QWidget*>{terms_, add_term_, delete_term_}) {
        control->setEnabled(true);
    }
    editor_->hide();
}

void WeatherAlarmPage::WAlstTermsClick() {
    const bool selected = SelectedTerm() >= 0;
    edit_term_->setEnabled(selected);
    delete_term_->setEnabled(selected);
}

void WeatherAlarmPage::WAlstTermsDblClick() {
    if (!edit_term_->isEnabled() || edit_term_->isChecked()) return;
    edit_term_->setChecked(true);
    WAsbtEditTermClick();
}

// Deleting.

void WeatherAlarmPage::WAbtnDeleteTermClick() {
    const int set = SelectedSet();
    const int term = SelectedTerm();
    auto& sets = Model().sets;
    if (set < 0 || term < 0 || terms_->count() == 0 || set >= std::ssize(sets)) return;
    TWAlarmSet& chosen = sets[static_cast<std::size_t>(set)];
    if (term >= std::ssize(chosen.terms)) return;
    // Read before anything is rebuilt, because the row may be gone by the time the tick decides
    // whether to apply.
    const bool ticked = IsItemTicked(set);
    chosen.terms.erase(chosen.terms.begin() + term);

    FillAlarmTermList();
    // The count has dropped, so the refill selected nothing. Deleting row 2 selects row 1;
    // deleting row 0 leaves none selected, and as SelectTerm does not run the click handler, the
    // buttons are switched off by hand.
    SelectTerm(term > 0 ? term - 1 : -1);
    if (SelectedTerm() < 0) {
        edit_term_->setEnabled(false);
        delete_term_->setEnabled(false);
    }
    if (!chosen.terms.empty()) {
        chosen.Validate();
        (void)Model().TakeSetsUnchanged();
        SetItemEnabled(set, chosen.valid);
        // A set that lost its missing term may be valid again, but it stays as ticked as it was.
        SetItemTicked(set, chosen.enabled);
        RelabelSets();
    } else {
        // The last term takes its set with it. chosen refers to the erased element and must not be
        // used from here on. The open mode is closed too, since the set it worked on is gone.
        sets.erase(sets.begin() + set);
        if (add_set_->isChecked()) {
            add_set_->setChecked(false);
            WAsbtAddSetClick();
        } else if (edit_set_->isChecked()) {
            edit_set_->setChecked(false);
            WAsbtEditSetClick();
        }
        FillAlarmSetList();
        SelectSet(-1);
    }
    if (ticked) ApplyConditions();
}

void WeatherAlarmPage::WAbtnDeleteSetClick() {
    const int set = SelectedSet();
    auto& sets = Model().sets;
    if (set < 0 || sets_->count() == 0 || set >= std::ssize(sets)) return;
    const bool ticked = IsItemTicked(set);
    sets.erase(sets.begin() + set);
    FillAlarmSetList();
    // The row above takes over the selection, as with terms: deleting row 3 selects row 2, and
    // deleting row 0 selects none.
    SelectSet(set > 0 ? set - 1 : -1);
    if (SelectedSet() < 0) {
        edit_set_->setEnabled(false);
        delete_set_->setEnabled(false);
    }
    if (ticked) ApplyConditions();
}

void WeatherAlarmPage::EndTermEditing() {
    terms_->setEnabled(true);
    add_term_->setEnabled(true);
    edit_term_->setChecked(false);
    delete_term_->setEnabled(true);
    editor_->hide();
}

// Serves both adding and editing. Adding first creates what is not selected: the first commit for
// a new set makes the set and a term, and the next one finds the set selected and appends a term
// alone. From there both cases share one path: write the term, validate its set, refresh the rows
// and apply.
void WeatherAlarmPage::WAbtnCondOkClick() {
    TWAlarmCondition& model = Model();
    auto& sets = model.sets;
    if (add_term_->isChecked()) {
        if (SelectedSet() < 0) {
            // The set goes to the end of the vector and its row to the end of the list, so that
            // the row number stays the index.
            sets.push_back({.condition = &model});
            guard_ = true;
            auto* item = new QListWidgetItem(" ");
            item->setSizeHint({0, kItemHeight});
            sets_->addItem(item);
            item->setCheckState(Qt::Unchecked);
            guard_ = false;
            SetItemEnabled(sets_->count() - 1, true);
            RelabelSets();
            SelectSet(sets_->count() - 1);
        }
        const int set = SelectedSet();
        if (SelectedTerm() < 0 && set >= 0 && set < std::ssize(sets)) {
            sets[static_cast<std::size_t>(set)].terms.push_back({.condition = &model});
            guard_ = true;
            terms_->addItem(" ");
            terms_->item(terms_->count() - 1)->setSizeHint({0, kItemHeight});
            // The row that was last until now gets the joint: after "a", adding b gives "a AND"
            // and "b".
            if (terms_->count() > 1) {
                QListWidgetItem* before = terms_->item(terms_->count() - 2);
                before->setText(before->text() + kAnd);
            }
            guard_ = false;
            SelectTerm(terms_->count() - 1);
        }
    }
    const int set = SelectedSet();
    const int term = SelectedTerm();
    if (set < 0 || term < 0 || set >= std::ssize(sets) ||
        term >= std::ssize(sets[static_cast<std::size_t>(set)].terms)) {
        EndTermEditing();
        add_term_->setChecked(false);
        return;
    }
    // These references are taken after the push_back calls above, which may move the elements of
    // their vectors.
    TWAlarmSet& chosen = sets[static_cast<std::size_t>(set)];
    TWAlarmTerm& edited = chosen.terms[static_cast<std::size_t>(term)];

    editor_->WriteTerm(edited);

    // Validate has to follow WriteTerm, since the row's state and the switching off below depend
    // on valid.
    chosen.Validate();
    (void)model.TakeSetsUnchanged();
    SetItemEnabled(set, chosen.valid);
    {
        QListWidgetItem* item = terms_->item(term);
        // The joint is read off the old text and put back, so an edited "a AND" becomes "b AND",
        // while the last row stays without one.
        const bool joined = item->text().contains(kAnd);
        guard_ = true;
        item->setText(ItemText(edited.GetDisplayText()) + (joined ? kAnd : ""));
        guard_ = false;
    }
    bool switched_off = false;
    // An invalid set is switched off here only if the model lists available attributes; with an
    // empty list it keeps its tick. The model's flag is cleared as well, because the guarded
    // change of the tick does not reach it.
    if (!model.available_attributes.empty() && !chosen.valid) {
        SetItemTicked(set, false);
        chosen.enabled = false;
        switched_off = true;
    }
    RelabelSets();

    // Editing ends with one commit, while adding goes on: the selection is dropped so that the
    // next commit appends another term.
    if (edit_term_->isChecked()) EndTermEditing();
    if (add_term_->isChecked()) {
        SelectTerm(-1);
        editor_->SetUpTermEditor(nullptr);
    }
    // A set switched off above has lost its tick by now, so IsItemTicked alone would miss it and
    // the change would not be applied.
    if (switched_off || IsItemTicked(set)) ApplyConditions();
    SizeTermPanel();
}

}  // namespace kestrova
