/*
 * Builds the page where user objects are sent to a file or another console, read back or deleted,
 * and where the data set and depth recording are chosen. The page does not do that work itself:
 * Execute packs the state of the controls into a request and emits it. A change of operation runs
 * through rgDataDataChange, which presets the selection. UpdateDataPageOptions then makes the
 * boxes agree with the operation, and UpdateDataSetLocks disables the sets and deletes that
 * recording rules out.
 */
#include "mainwindow/pages/data_page.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <bit>

#include "core/language/language_file.h"
#include "core/settings/settings.h"
#include "platform/date_time.h"
#include "widgets/controls/controls.h"
#include "widgets/theme/theme.h"

namespace kestrova {
namespace {

/// A peer's address that is shorter is none.
constexpr qsizetype kShortestPeerAddress = 10;
// These are positions in the settings' addresses, not the peer numbers that a request carries:
// position 5 is peer 0 and position 4 is peer 1.
constexpr std::size_t kFirstPeerAddress = 5;
constexpr std::size_t kSecondPeerAddress = 4;

// Sets count from A as 0, so F is 5 and its bit in the set masks is 1 << 5, or 32.
constexpr int kSetF = 5;
// FillOperations puts this entry second whatever consoles are offered, so its index is fixed.
constexpr int kFromFileEntry = 1;

// Names and captions follow the order of the kinds, with depths last. UpdateDataPageOptions relies
// on that order when it treats the first four as one group.
constexpr const char* kKindNames[] = {"ckRoutes", "ckTracks", "ckSymbols", "ckLines", "ckDepths"};
constexpr const char* kKindCaptions[] = {"Routes", "Tracks", "Symbols", "Line/areas", "3D depths"};

}  // namespace

DataPage::DataPage(Settings& settings, ShownKinds shown)
    : SettingsPage("TabData", "Data", settings),
      shown_(std::move(shown)),
      operations_(MakeComboBox("rgDataData", {}, "What Execute does")),
      all_(MakeRadioButton("rbDataAll", "All", "Every object of the chosen kinds made after the date")),
      shown_only_(MakeRadioButton("rbDataShown", "Display selection", "Only what the chart shows")),
      area_(MakeCheckBox("ckDataArea", "Limited area", "Only objects in an area picked on the chart")),
      copy_from_(Named<QDateEdit>("dtCopyFrom")),
      old_format_(MakeCheckBox("ckOldFormat", "Old format", "An archive of an older system")) {
    const QStringList modes = {" off", "voy", " fld", "max"};
    QComboBox* depth_save = Choice({"cmbDepthSave", {}, "Saving 3D depths"}, modes, settings.DepthSaveMode, [this] {
        const bool was_on = settings_.DepthRecordingOn;
        settings_.DepthRecordingOn = settings_.DepthSaveMode != 0;
        // Emitted only on the step from on to off. Going from one recording mode to another, such
        // as "voy" to "max", does not stop the recording.
        if (was_on && !settings_.DepthRecordingOn) Q_EMIT DepthRecordingStopped();
        UpdateDataPageOptions();
        UpdateDataSetLocks();
    });
    depth_save_ = depth_save;
    // The combo's colour tells from afar that depths are being recorded, and how.
    OnRefresh([this, depth_save] {
        // One colour number for each mode. The first is not used, since mode 0 keeps the parent's
        // colours.
        constexpr int kModeColours[] = {0, 4, 7, 1};
        // A stored mode outside 0 to 3 would read past the end of the colours.
        const int mode = std::clamp(settings_.DepthSaveMode, 0, 3);
        QPalette palette = depth_save->parentWidget() ? depth_save->parentWidget()->palette() : QPalette();
        if (mode != 0) {
            const QColor& colour = AppliedColours().ByNumber(kModeColours[mode]);
            palette.setColor(QPalette::Button, colour);
            palette.setColor(QPalette::Base, colour);
        }
        // Setting a palette sends change events to the widget and its children, so a refresh that
        // changes nothing leaves it alone.
        if (depth_save->palette() != palette) depth_save->setPalette(palette);
        // The open list shows every mode plainly, " off" among them.
        QPalette plain = depth_save->parentWidget() ? depth_save->parentWidget()->palette() : QPalette();
        // Set, not inherited, or the list would take the box's colours again.
        for (const QPalette::ColorRole role : {QPalette::Base, QPalette::Button})
            plain.setColor(role, plain.color(role));
        if (depth_save->view()->palette() != plain) depth_save->view()->setPalette(plain);
    });
    connect(depth_save, &QComboBox::activated, this, [this, depth_save] {
        // Refreshing here brings the combo's colour into line with the mode just chosen.
        Refresh();
        // The chart's keys work again at once.
        depth_save->window()->setFocus();
    });

    auto* kinds = new QGridLayout;
    for (std::size_t kind = 0; kind < kinds_.size(); ++kind) {
        kinds_[kind] = MakeCheckBox(kKindNames[kind], kKindCaptions[kind]);
        connect(kinds_[kind], &QCheckBox::clicked, this, &DataPage::UpdateDataPageOptions);
        // Two columns: kind 3 goes to row 1, column 1, and the depths, kind 4, stand alone in row
        // 2.
        kinds->addWidget(kinds_[kind], static_cast<int>(kind / 2), static_cast<int>(kind % 2));
    }
    // The group makes the two buttons exclude each other. The area box is left out, since it
    // combines with either.
    auto* selection = new QButtonGroup(this);
    selection->addButton(all_);
    selection->addButton(shown_only_);
    for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{all_, shown_only_, area_})
        connect(button, &QAbstractButton::clicked, this, &DataPage::rbDataAllClick);
    copy_from_->setDisplayFormat("'from 'dd.MMM.yy");
    copy_from_->setToolTip("Only objects made on or after this day");
    copy_from_->setCalendarPopup(true);
    // A stored day of 0 or less means that none was chosen, and the field starts at the year 2000.
    // The date is set before the signal is connected, so showing it does not write it back to the
    // settings.
    copy_from_->setDate(settings.copy_after > 0 ? FromDayCount(settings.copy_after).date() : QDate(2000, 1, 1));
    connect(copy_from_, &QDateEdit::dateChanged, this, [this](QDate date) {
        // Midnight at the start of the day, so that objects made during that day still count.
        settings_.copy_after = ToDayCount(QDateTime(date, QTime(0, 0)));
        Q_EMIT Changed();
    });

    QPushButton* execute = MakeButton("btnDataExecute", "Execute");
    QPushButton* info = MakeButton("btnDataInfo", "Info", "Show a summary that an export wrote");
    files_button_ = MakeButton("btnFiles", "Files", "The files imported into set F");
    connect(execute, &QPushButton::clicked, this, [this] { Q_EMIT ExecuteWanted(Request()); });
    connect(info, &QPushButton::clicked, this, &DataPage::InfoWanted);
    connect(operations_, &QComboBox::activated, this, &DataPage::rgDataDataChange);

    setLayout(Column({
        MakeSection("gbDataData", "User data", Column({operations_, kinds})),
        MakeSection("gbDataSelection", "Selection",
                    Column({Row({all_, shown_only_}), Row({area_, copy_from_, old_format_})})),
        // Set F's files go beside the work, for the sets take the page's width.
        Row({execute, info, files_button_}),
        MakeSection("gbDepthSave", "Depths", Form({{MakeCaption("txDepthSave", "Record"), depth_save}})),
        MakeSection("gbDataBase", "Data set", MakeDataSets()),
        MakeFilesPage(),
        kStretch,
    }));
    // This needs the operation stored in the settings, and it must come before the first refresh,
    // which sets the boxes by that operation.
    FillOperations();
    const int selected = settings.data_selection;
    // All is chosen if its bit is set, and also if neither bit is. Should both be set, All wins,
    // because the other button is given the opposite state.
    all_->setChecked(selected & kDataSelectAll || !(selected & kDataSelectShown));
    shown_only_->setChecked(!all_->isChecked());
    area_->setChecked(selected & kDataSelectArea);
    OnRefresh([this] { UpdateDataPageOptions(); });
}

// The files page is made after this returns. The handlers therefore reach it through the member
// when they run, and must not copy the pointer here.
QLayout* DataPage::MakeDataSets() {
    auto* group = new QButtonGroup(this);
    auto* grid = new QGridLayout;
    for (int set = 0; set < std::ssize(data_sets_); ++set) {
        const QChar letter(u'A' + set);
        data_sets_[set] = MakeRadioButton(QStringLiteral("ckDb") + letter, letter, "The user data set in use");
        group->addButton(data_sets_[set], set);
        grid->addWidget(data_sets_[set], 0, set);
        extra_sets_[set] = MakeCheckBox(QStringLiteral("ckDbx") + letter, {}, "Also draw this set");
        grid->addWidget(extra_sets_[set], 1, set);
        connect(extra_sets_[set], &QCheckBox::clicked, this, [this, set](bool checked) {
            const int bit = 1 << set;
            // With sets A and C drawn, the mask is 1 + 4 = 5. Ticking D gives 5 | 8 = 13, and
            // clearing C from 5 leaves 1.
            settings_.ExtraDataSetMask = checked ? settings_.ExtraDataSetMask | bit : settings_.ExtraDataSetMask & ~bit;
            Q_EMIT ExtraDataSetsChosen();
            NoteChange();
        });
    }
    connect(files_button_, &QPushButton::clicked, this, [this] {
        files_page_->raise();
        files_page_->show();
    });
    OnRefresh([this] {
        const int mask = settings_.ActiveDataSetMask;
        // The lowest bit set is the set in use: mask 32 gives 5, set F. A mask of 0 or less falls
        // back to set A.
        const int active = mask > 0 ? std::countr_zero(static_cast<unsigned>(mask)) : 0;
        // A mask with a bit beyond the last set would index outside the buttons.
        if (active < std::ssize(data_sets_)) data_sets_[active]->setChecked(true);
        for (int set = 0; set < std::ssize(extra_sets_); ++set) {
            extra_sets_[set]->setChecked(settings_.ExtraDataSetMask & (1 << set));
            // The set in use is drawn already, so it cannot be ticked as an extra one.
            extra_sets_[set]->setEnabled(set != active);
        }
        UpdateDataSetLocks();
    });
    connect(group, &QButtonGroup::idClicked, this, [this](int set) {
        // A click on the set already in use changes nothing, so the extra sets stay as they were
        // chosen.
        if (settings_.ActiveDataSetMask == 1 << set) return;
        settings_.ActiveDataSetMask = 1 << set;
        // The set in use is never drawn a second time, and the others are chosen afresh.
        const bool extras_shown = settings_.ExtraDataSetMask != 0;
        // Cleared only after extras_shown has been read, as the signal below depends on whether
        // there were any. With A in use and C as an extra, choosing B gives masks 2 and 0 and
        // emits both signals.
        settings_.ExtraDataSetMask = 0;
        for (int each = 0; each < std::ssize(extra_sets_); ++each) {
            extra_sets_[each]->setChecked(false);
            extra_sets_[each]->setEnabled(each != set);
        }
        Q_EMIT DataSetChosen(set);
        if (extras_shown) Q_EMIT ExtraDataSetsChosen();
        // Its list is of set F's files.
        if (set != kSetF) files_page_->hide();
        UpdateDataPageOptions();
        UpdateDataSetLocks();
        NoteChange();
    });
    return grid;
}

// The page starts hidden and is raised by the Files button. OK hides it and reports the entries
// that are left in the list.
QFrame* DataPage::MakeFilesPage() {
    files_page_ = Named<QFrame>("pnFiles");
    files_page_->setFrameShape(QFrame::StyledPanel);
    files_ = Named<QListWidget>("lbFiles");
    files_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    files_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    delete_all_ = MakeButton("btnFilesAllDel", "Del ALL", "Delete every object of set F");
    delete_selected_ = MakeButton("btnFilesSelDel", "Del SEL", "Delete the objects that the chosen files brought");
    QPushButton* ok = MakeButton("btnFilesOk", "OK");
    connect(delete_all_, &QPushButton::clicked, this, &DataPage::AllFilesDeleteWanted);
    connect(delete_selected_, &QPushButton::clicked, this, [this] {
        QStringList entries;
        // In list order, whatever order they were chosen in.
        for (int row = 0; row < files_->count(); ++row) {
            if (files_->item(row)->isSelected()) entries << files_->item(row)->text();
        }
        // With nothing chosen no signal is sent, so a receiver can count on at least one entry.
        if (!entries.isEmpty()) Q_EMIT FilesDeleteWanted(entries);
    });
    connect(ok, &QPushButton::clicked, this, [this] {
        // Hidden before the signal goes out, so that LeaveFilesMode does nothing if it is called
        // in answer to it.
        files_page_->hide();
        Q_EMIT FileListClosed(FileList());
    });
    // Only the chosen files' objects can be taken away.
    connect(files_, &QListWidget::itemSelectionChanged, this, &DataPage::UpdateDataSetLocks);
    files_page_->setLayout(Column({MakeCaption("txFiles", "Files imported into set F"), files_,
                                   Row({delete_all_, delete_selected_, kStretch, ok})}));
    files_page_->hide();
    return files_page_;
}

void DataPage::SetFileList(const QStringList& entries) {
    files_->clear();
    files_->addItems(entries);
}

QStringList DataPage::FileList() const {
    QStringList entries;
    for (int row = 0; row < files_->count(); ++row) entries << files_->item(row)->text();
    return entries;
}

void DataPage::AddImportedFile(const QString& entry) {
    // Entries are compared by their whole text, so a file imported twice under the same entry is
    // listed once.
    if (!FileList().contains(entry)) files_->addItem(entry);
}

void DataPage::RemoveFiles(const QStringList& entries) {
    // From the last row up, because taking a row out moves those below it. The list gives up
    // ownership of an item that is taken, hence the delete.
    for (int row = files_->count() - 1; row >= 0; --row) {
        if (entries.contains(files_->item(row)->text())) delete files_->takeItem(row);
    }
}

void DataPage::UpdateDataSetLocks() {
    // The callback may be unset, which counts as not recording.
    const bool recording_track = track_recording && track_recording();
    const bool f_active = settings_.ActiveDataSetMask == 1 << kSetF;
    for (int set = 0; set < std::ssize(data_sets_); ++set) {
        // True for a set on the other side of the divide between F and the rest. While depths are
        // recorded in A, set B can still be chosen but F cannot; in F, all the others are locked.
        const bool other_seabed = (set == kSetF) != f_active;
        data_sets_[set]->setEnabled(!recording_track && !(settings_.DepthRecordingOn && other_seabed));
    }
    // The track being recorded is among the objects that a delete would take.
    delete_all_->setEnabled(!(recording_track && f_active));
    // The same lock as for deleting all, and there must also be a file chosen. The list's
    // selection signal calls this method to keep that up to date.
    delete_selected_->setEnabled(!(recording_track && f_active) && !files_->selectedItems().isEmpty());
}

// Rebuilds the list as: to file, from file, the consoles that have an address, delete. It must run
// again when the texts change, since the combo box holds copies of them.
void DataPage::FillOperations() {
    const OperationTexts& texts = operation_texts_;
    QStringList entries = {texts.to_file, texts.from_file};
    // Filled in step with the entries: element i belongs to entry i + 2.
    peer_numbers_.clear();
    const std::tuple<std::size_t, const QString*, const QString*> peers[] = {
        {kFirstPeerAddress, &settings_.export_id, &texts.to_first},
        {kSecondPeerAddress, &settings_.export_id2, &texts.to_second}};
    // Each console is offered where its address is set, the second also without the first.
    for (int number = 0; const auto& [address, name, unnamed] : peers) {
        if (settings_.tcp_adr[address].size() >= kShortestPeerAddress) {
            entries << (name->trimmed().isEmpty() ? *unnamed : "to " + *name);
            peer_numbers_.push_back(number);
        }
        // Counts also a console that is left out. If only the second has an address, entry 2 is
        // that console and its stored number is 1, not 0.
        ++number;
    }
    entries << texts.erase;
    operations_->clear();
    operations_->addItems(entries);
    const int operation = static_cast<int>(settings_.data_operation);
    // Delete is operation 3 but stands last, wherever that falls. The others are cut to 1, so a
    // stored send shows "from file" unless the next line finds a console for it.
    int entry = operation == 3 ? operations_->count() - 1 : std::min(operation, 1);
    if (settings_.data_operation == DataOperation::kSend && !peer_numbers_.empty()) entry = 2;
    // Qt does not emit activated for an index set by code, so rgDataDataChange does not run and
    // the selection is kept.
    operations_->setCurrentIndex(entry);
}

// The last entry is always Delete, and every entry between "from file" and it sends.
DataOperation DataPage::OperationOf(int entry) const {
    // Tested first, because without consoles Delete is entry 2, which the next line would take for
    // sending.
    if (entry == operations_->count() - 1) return DataOperation::kDelete;
    return entry >= 2 ? DataOperation::kSend : static_cast<DataOperation>(entry);
}

// Runs when the operator chooses an entry, and is also called by methods that bring the page back
// to "from file".
void DataPage::rgDataDataChange(int entry) {
    // A change while an area is being picked gives up the work that it was for, a delete above all.
    if (area_picking && area_picking()) {
        Q_EMIT AreaPickEnded();
        entry = kFromFileEntry;
    }
    // Needed for those callers, for whom the combo still shows the old entry, and after an area
    // pick has been given up.
    operations_->setCurrentIndex(entry);
    settings_.data_operation = OperationOf(entry);
    // Work on the user database starts limited to an area; a file read back comes in whole.
    area_->setChecked(settings_.data_operation != DataOperation::kImport);
    if (settings_.data_operation == DataOperation::kImport) all_->setChecked(true);
    old_format_->setChecked(false);
    // Comes last, because it stores the selection from the boxes set above.
    rbDataAllClick();
}

// Goes back to "from file" once the upload is done. The test comes first because rgDataDataChange
// would itself end the area pick.
void DataPage::UploadCompleted() {
    // An area being picked is for work that the operator is doing now.
    if (area_picking && area_picking()) return;
    rgDataDataChange(kFromFileEntry);
}

void DataPage::LeaveFilesMode() {
    // isHidden asks whether the page was hidden itself, so one left open on a tab that is not in
    // front still counts as open.
    if (files_page_->isHidden()) return;
    rgDataDataChange(kFromFileEntry);
}

// A delete that was set up does not outlive the switch. The kinds are then worked out again, since
// they may depend on what the chart now shows.
void DataPage::ThreeDSwitched() {
    if (settings_.data_operation == DataOperation::kDelete) rgDataDataChange(kFromFileEntry);
    UpdateDataPageOptions();
}

void DataPage::Translate(const LanguageFile& file) {
    OperationTexts& texts = operation_texts_;
    for (const auto& [key, text] :
         {std::pair{"2a", &texts.to_file}, std::pair{"2b", &texts.from_file}, std::pair{"2c", &texts.to_first},
          std::pair{"2cx", &texts.to_second}, std::pair{"2d", &texts.erase}})
        *text = file.Text("MenuData", key, *text);
    // The new texts reach the combo box only through a refill, which also picks the entry for the
    // stored operation again.
    FillOperations();
}

// Writes all three bits afresh from the boxes, so nothing of the former selection remains.
void DataPage::rbDataAllClick() {
    settings_.data_selection = (area_->isChecked() ? kDataSelectArea : 0) |
                               (shown_only_->isChecked() ? kDataSelectShown : 0) |
                               (all_->isChecked() ? kDataSelectAll : 0);
    UpdateDataPageOptions();
    Q_EMIT Changed();
}

void DataPage::StepDepthSaveMode() {
    // Wraps round: from the last of the four modes, (3 + 1) % 4 is 0, which is off.
    const int next = (depth_save_->currentIndex() + 1) % depth_save_->count();
    depth_save_->setCurrentIndex(next);
    // Setting the index by code does not emit activated, so it is emitted here and the handlers
    // run as if the operator had chosen the mode.
    Q_EMIT depth_save_->activated(next);
}

// Decides which kinds can be ticked and which boxes are offered. It changes boxes by setChecked,
// which does not emit clicked, so it does not call itself again.
void DataPage::UpdateDataPageOptions() {
    const DataOperation operation = settings_.data_operation;
    const bool importing = operation == DataOperation::kImport;
    // An import and "All" do not depend on what the chart shows. Otherwise a kind is offered only
    // while it is on display.
    const bool wide = importing || all_->isChecked();
    // Depths and the other kinds exclude each other: ticking Depths disables the four others, and
    // ticking one of those disables Depths.
    const bool no_depths = !kinds_[static_cast<std::size_t>(DataKind::kDepths)]->isChecked();
    // A test that was not supplied counts as not shown.
    const auto shows = [](const std::function<bool()>& test) { return test && test(); };
    const std::array<bool, static_cast<std::size_t>(DataKind::kCount)> enabled = {
        no_depths && (wide || shows(shown_.route)),
        no_depths && (wide || shows(shown_.tracks)),
        no_depths && (wide || shows(shown_.objects)),
        no_depths && (wide || shows(shown_.objects)),
        (wide || shows(shown_.depths)) &&
            std::none_of(kinds_.begin(), kinds_.begin() + 4, [](QCheckBox* box) { return box->isChecked(); }),
    };
    // All the states were worked out before the first box is changed, so the order of this loop
    // does not affect the result.
    for (std::size_t kind = 0; kind < kinds_.size(); ++kind) {
        kinds_[kind]->setEnabled(enabled[kind]);
        // A box that is disabled must also lose its tick, because Request reads the ticks without
        // asking whether a box is enabled.
        if (!enabled[kind]) kinds_[kind]->setChecked(false);
    }
    shown_only_->setEnabled(!importing);
    // A file cannot be limited to what the chart shows, so the choice that has just been disabled
    // must not stay selected.
    if (importing) all_->setChecked(true);
    copy_from_->setVisible(!importing);
    old_format_->setVisible(importing);
    // Nothing is deleted but in an area that the operator has picked.
    if (operation == DataOperation::kDelete) area_->setChecked(true);
    area_->setEnabled(operation != DataOperation::kDelete);
    files_button_->setEnabled(settings_.ActiveDataSetMask == 1 << kSetF);
}

// Reads the controls as they stand, so the request is a snapshot that later clicks do not change.
DataRequest DataPage::Request() const {
    DataRequest request;
    request.operation = OperationOf(operations_->currentIndex());
    // The consoles start at entry 2. With only the second console offered, entry 2 gives element
    // 0, which holds peer 1.
    const int peer_entry = operations_->currentIndex() - 2;
    // File operations give a negative index and Delete one past the last console, so for these the
    // peer keeps its default.
    if (peer_entry >= 0 && peer_entry < std::ssize(peer_numbers_)) request.peer = peer_numbers_[peer_entry];
    for (std::size_t kind = 0; kind < kinds_.size(); ++kind) request.kinds[kind] = kinds_[kind]->isChecked();
    request.all = all_->isChecked();
    request.shown_only = shown_only_->isChecked();
    request.limited_area = area_->isChecked();
    request.copy_after = copy_from_->date();
    request.old_format = old_format_->isChecked();
    return request;
}

}  // namespace kestrova
