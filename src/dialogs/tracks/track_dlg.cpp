/*
 * Lets the user choose which tracks are drawn and how, and asks for work on them through signals.
 * The settings are the only lasting state: each control writes straight into them and emits
 * `SettingsChanged`. While the window is built, the `Make` methods also register loaders, which
 * `FormShow` runs to bring the controls back in line with the settings. Exit buttons emit their
 * request and then hide the window; the recording, saving, cutting and deleting are left to the
 * receivers.
 */
#include "dialogs/tracks/track_dlg.h"

#include <QEvent>
#include <QListWidget>
#include <QPainter>

#include "core/language/language_file.h"
#include "core/language/message_texts.h"
#include "core/settings/settings.h"
#include "platform/date_time.h"
#include "platform/text.h"
#include "userdata/picture/object_filter.h"
#include "widgets/controls/controls.h"
#include "widgets/controls/date_field.h"
#include "widgets/controls/number_field.h"

namespace kestrova {
namespace {

// The order is part of the stored settings: a colour's place, counted from 1, is its number in
// `OwnTrackColour`, and counted from 0 its bit in `trk_sel_color`. Green is thus number 3 and bit
// 2.
constexpr std::array kColourNames{"Red", "Blue", "Green", "Yellow", "Magenta", "Black"};
constexpr int kSwatchSide = 18;

// The period list is the last hours, followed by kTrackDaysChoices; the last of those has no entry.
constexpr int kLastHoursEntry = 0;
// These are places in the text list of `MakeStoredTracks` and must change with it. From here on,
// an entry stands one higher than its choice in `kTrackDaysChoices`.
constexpr int kTodayEntry = 1;
// The one entry with which the dates and colours of the filter can be used.
constexpr int kSelectedDatesEntry = 9;
constexpr int kAllEntry = 10;
constexpr int kNoEntry = -1;

/// A step of the tolerance this soon after a key leaves what was typed as it stands.
constexpr Milliseconds kTypingPause(800);

/// The entry of an age limit. A limit at or beyond the last choice, which has no entry, leaves the list unselected.
int PeriodEntry(double days) {
    // Tested before the limits below one day, which would otherwise take 0 as well.
    if (days == 0) return kTodayEntry;
    if (days < 1) return kLastHoursEntry;
    if (days >= kTrackDaysChoices.back()) return kNoEntry;
    // Counts the choices up to and including `days`, which is also the entry of the last of them,
    // since entries run one ahead. With choices that begin 0, 1, 2, 3, a limit of 2.5 gives 3, the
    // entry for 2 days. The choices must be in ascending order.
    const auto entry = std::ranges::upper_bound(kTrackDaysChoices, days) - kTrackDaysChoices.begin();
    return std::min(static_cast<int>(entry), kAllEntry);
}

/// How a track of this style and colour looks.
QPixmap SampleOf(TrackStyle style, const QColor& colour) {
    constexpr int kMiddle = kSwatchSide / 2;
    constexpr int kMarkSide = 6;
    QPixmap sample(kSwatchSide, kSwatchSide);
    // A new pixmap's contents are undefined until it is filled.
    sample.fill(Qt::transparent);
    QPainter painter(&sample);
    // The middle is 9, so a thin line covers pixel rows 8 and 9, and a wide one rows 8 to 11.
    painter.fillRect(0, kMiddle - 1, kSwatchSide, style == TrackStyle::kWide ? 4 : 2, colour);
    if (style == TrackStyle::kDepthMarks)
        painter.fillRect(kMiddle - kMarkSide / 2, kMiddle - kMarkSide / 2, kMarkSide, kMarkSide, colour);
    return sample;
}

}  // namespace

TTrackDlg::TTrackDlg(PanelHost& host, Settings& settings, const MessageTexts& texts, const Clock& clock)
    : FloatingWindow(host, "TrackDlg", "Past Tracks"), settings_(settings), texts_(texts), clock_(clock) {
    QPushButton* show = MakeExit(MakeButton("btnShow", "Show", "Show tracks"), &TTrackDlg::SettingsChanged);
    QPushButton* hide = MakeExit(MakeButton("btnHide", "Hide", "Hide all tracks"), &TTrackDlg::HideWanted);
    Body()->addLayout(Column({MakeCurrentTrack(), MakeStoredTracks(), MakeSingleTrack(), MakeTargets(),
                              MakeConversion(), MakeRule(), ButtonRow({show, hide})}));
    SetDefaultButton(show);
    // Must follow the building of the sections, which creates the swatches and the style buttons
    // that get samples.
    UpdateColourSwatches();  // The samples count in the window's width.
    connect(this, &FloatingPanel::Shown, this, &TTrackDlg::FormShow);
    connect(this, &FloatingPanel::Shown, show, qOverload<>(&QWidget::setFocus));
    // Queued, because the window has its place only after it is shown.
    connect(
        this, &FloatingPanel::Shown, show, [show] { QCursor::setPos(show->mapToGlobal(show->rect().center())); },
        Qt::QueuedConnection);
}

QWidget* TTrackDlg::MakeCurrentTrack() {
    QHBoxLayout* swatches = Row({});
    for (const QString name : kColourNames) {
        swatches_.push_back(Named<QToolButton>("p" + name));
        swatches_.back()->setCheckable(true);
        swatches_.back()->setToolTip(name);
        swatches->addWidget(swatches_.back());
        // The size is taken after the button was added, so the first colour gets 1. A click on the
        // current colour would uncheck its button; `UpdateColourSwatches` checks it again and
        // unchecks the others.
        connect(swatches_.back(), &QAbstractButton::clicked, this, [this, colour = static_cast<int>(swatches_.size())] {
            settings_.OwnTrackColour = colour;
            UpdateColourSwatches();
            Q_EMIT SettingsChanged();
        });
    }
    record_ = MakeToggle("btnTrack", "Start", "Realtime saving track");
    // Only passes the click on. The button's text and icon, and its state according to the
    // settings, are set in `ShowRecording`.
    connect(record_, &QPushButton::clicked, this, &TTrackDlg::RecordingToggled);
    distance_ = MakeLabel("txTrack", {}, TextStyle::kValue);
    // Until the distance run is known the unit would stand alone.
    distance_unit_ = MakeCaption("txTrackUnit", "NM");
    distance_unit_->hide();

    // Must be a reference to the settings' own member: `MakeStyle` keeps it for later clicks and
    // compares its address.
    TrackStyle& style = settings_.OwnTrackStyle;
    return MakeSection("gbKeel", "Current track",
                       Column({Row({MakeStyle("ckTrackOff", "Off", style, TrackStyle::kOff),
                                    MakeStyle("ckTrackThin", "Thin", style, TrackStyle::kThin),
                                    MakeStyle("ckTrackDpt", "Depths", style, TrackStyle::kDepthMarks),
                                    MakeStyle("ckTrackWide", "Wide", style, TrackStyle::kWide), kStretch, swatches}),
                               Row({record_, distance_, distance_unit_, kStretch,
                                    MakeExit(MakeButton("btnSave", "Save"), &TTrackDlg::SaveWanted),
                                    MakeExit(MakeButton("btnDelete", "Delete"), &TTrackDlg::ClearWanted)})}));
}

QWidget* TTrackDlg::MakeStoredTracks() {
    // The first text is a placeholder that `Translate` replaces with the set number of hours. The
    // order is that of the entry constants.
    period_ = MakeComboBox("cbTimeLast", {" last hour", " today.", " 1 day", " 2 days", " 3 days", " 1 week",
                                          " 2 weeks", " 1 month", " 3 months", " selected above", " all "});
    // `activated` reports only the user's choice, so selecting an entry in `FormShow` does not
    // call this.
    connect(period_, &QComboBox::activated, this, &TTrackDlg::cbTimeLastChange);
    total_ = MakeLabel("pnTotal");
    return MakeSection(
        "gbTrack", "Saved tracks",
        Column({MakeFilter(), Row({MakeCaption("txShow", "Show"), period_, kStretch, total_}),
                Row({MakeSwitch("ckShowName", "Names", settings_.track_show_names),
                     MakeSwitch("ckShowMark", "Flags", settings_.track_show_flags),
                     MakeSwitch("ckShowDate", "Date", settings_.track_show_dates), kStretch,
                     MakeExit(MakeButton("btnColor", "Colour", "Click the tracks that are to have the current colour"),
                              &TTrackDlg::RecolourWanted),
                     MakeExit(MakeButton("btnCut", "Cut", "Click where a track is to be cut"), &TTrackDlg::CutWanted),
                     MakeExit(MakeButton("btnDel", "Delete", "Click the tracks that are to be deleted"),
                              &TTrackDlg::DeleteWanted)})}));
}

QWidget* TTrackDlg::MakeFilter() {
    colours_ = Named<QListWidget>("cklSelTrkColor");
    // An entry has no check box until `FormShow` gives it a check state.
    for (const char* name : kColourNames) colours_->addItem(name);
    colours_->setSelectionMode(QAbstractItemView::NoSelection);
    colours_->setFixedSize(150, colours_->count() * (kControlHeight - 2));
    // Reports every change of an entry, those made by the program included. Hence the blocker in
    // `FormShow` and the test for a hidden window in the handler.
    connect(colours_, &QListWidget::itemChanged, this, &TTrackDlg::cklSelTrkColorClick);

    // A widget of its own, so that the dates and colours are enabled or disabled together.
    filter_ = new QWidget;
    filter_->setLayout(
        Row({Column({Form({{MakeCaption("txFrom", "From:"), MakeDate("TimeFrom", settings_.trk_sel_from)},
                           {MakeCaption("txTo", "To:"), MakeDate("TimeTo", settings_.trk_sel_to)},
                           {MakeCaption("txAfter", "After:"), MakeDate("TimeAfter", settings_.trk_sel_after)}}),
                     kStretch}),
             colours_}));
    return filter_;
}

// There is no Off here, so `FormShow` replaces a stored `kOff` before the buttons are loaded.
QWidget* TTrackDlg::MakeSingleTrack() {
    TrackStyle& style = settings_.selected_track_style;
    return MakeSection("gbSingle", "Select single",
                       Row({MakeStyle("ckSelThin", "Thin", style, TrackStyle::kThin),
                            MakeStyle("ckSelDpt", "Depths", style, TrackStyle::kDepthMarks),
                            MakeStyle("ckSelWide", "Wide", style, TrackStyle::kWide), kStretch,
                            MakeExit(MakeButton("btnSelect", "Select"), &TTrackDlg::SelectionWanted)}));
}

QWidget* TTrackDlg::MakeTargets() {
    QPushButton* simulated = MakeExit(MakeButton("btnSimTarget", "Simulated"), &TTrackDlg::SimulatedTargetWanted);
    return MakeSection(
        "gbArpa", "Targets",
        Row({MakeSwitch("ckLostArpa", "Show lost target", settings_.lost_target_info), kStretch, simulated,
             MakeExit(MakeButton("btnSaveArpa", "Save all"), &TTrackDlg::TargetTracksSaveWanted)}));
}

QWidget* TTrackDlg::MakeConversion() {
    tolerance_ = new NumberField("edTrackConv", {.maximum = 10, .decimals = 2, .unit = " NM"});
    // The setting is in whole hundredths of a mile, so 25 is shown as 0.25. The text is read only
    // after the value is set, because it is what an early step puts back.
    loaders_.push_back([this] {
        tolerance_->SetScaled(settings_.track_to_route_tolerance);
        // As if a key had just been typed: a step in the first moments keeps the text as shown.
        tolerance_typed_ = clock_.Monotonic() - Milliseconds(10);
        typed_tolerance_ = tolerance_->text();
    });
    // Keys and steps are handled apart: a key's text has to be parsed and may be unfinished,
    // whereas a step has already given the field a whole value.
    connect(tolerance_, &NumberField::Typed, this, &TTrackDlg::edTrackConvKeyUp);
    connect(tolerance_, &NumberField::Edited, this, &TTrackDlg::udTrackConvChangingEx);
    QWidget* allowed = MakeSwitch("ckTrack2Route", "Allowed, max", settings_.track_to_route);
    allowed->setToolTip("Press Select in the route bar, right-click it to pick on the chart, then click the track");
    return MakeSection("gbTrackConv", "Track to route",
                       Row({allowed, tolerance_, MakeCaption("txBoatConv", "off the track"), kStretch}));
}

// Both lambdas keep the reference, so `setting` must outlive the window, as a member of the
// settings does.
QWidget* TTrackDlg::MakeSwitch(const QString& name, const QString& caption, bool& setting) {
    QCheckBox* box = MakeCheckBox(name, caption);
    loaders_.push_back([box, &setting] { box->setChecked(setting); });
    // `clicked` and not `toggled`: the loader's `setChecked` would emit `toggled` and report a
    // change each time the window is shown.
    connect(box, &QCheckBox::clicked, this, [this, &setting](bool checked) {
        setting = checked;
        Q_EMIT SettingsChanged();
    });
    return box;
}

QWidget* TTrackDlg::MakeStyle(const QString& name, const QString& caption, TrackStyle& setting, TrackStyle style) {
    QRadioButton* button = MakeRadioButton(name, caption);
    // Compares addresses, not values, because both groups of buttons have the same type and may
    // hold the same style. Only the own track's buttons carry a sample in the current colour, and
    // Off has nothing to draw.
    if (&setting == &settings_.OwnTrackStyle && style != TrackStyle::kOff) samples_.emplace_back(button, style);
    // The button that matches unchecks the others of its group. If the setting matched none, the
    // previous choice would stay checked.
    loaders_.push_back([button, &setting, style] { button->setChecked(setting == style); });
    connect(button, &QRadioButton::clicked, this, [this, &setting, style] {
        setting = style;
        Q_EMIT SettingsChanged();
    });
    return button;
}

// The day is kept in the settings as a number, which the field turns into a date when the window
// is shown.
QWidget* TTrackDlg::MakeDate(const QString& name, double& setting) {
    auto* field = new DateField(name);
    loaders_.push_back([field, &setting] { field->ShowDay(setting); });
    connect(field, &DateField::DayChosen, this, [this, &setting](DayCount day) {
        setting = day;
        Q_EMIT SettingsChanged();
    });
    return field;
}

// Returns the same button, so that a call can stand inside a layout list. Slots run in the order
// in which they were connected.
QPushButton* TTrackDlg::MakeExit(QPushButton* button, void (TTrackDlg::*signal)()) {
    // What the button does comes first: the window's closing then reports its outcome, tracks shown or hidden.
    connect(button, &QPushButton::clicked, this, signal);
    connect(button, &QPushButton::clicked, this, &QWidget::hide);
    return button;
}

void TTrackDlg::FormShow() {
    // "Select single" has no button for this style, so none would be checked.
    if (settings_.selected_track_style == TrackStyle::kOff) settings_.selected_track_style = TrackStyle::kThin;
    for (const auto& load : loaders_) load();
    // The own track's colour may have changed while the window was hidden.
    UpdateColourSwatches();
    period_->setCurrentIndex(PeriodEntry(settings_.track_select_last_num_days));
    // Set here as well, because `cbTimeLastChange` is not called when no entry is selected.
    filter_->setEnabled(period_->currentIndex() == kSelectedDatesEntry);
    // Without this, the first box to be set would make `cklSelTrkColorClick` rebuild the mask from
    // boxes not loaded yet. With a stored 5, red and green, and all boxes empty, checking red
    // would write 1 and green would be lost before its turn.
    const QSignalBlocker quiet(colours_);
    for (int bit = 0; bit < colours_->count(); ++bit)
        colours_->item(bit)->setCheckState(settings_.trk_sel_color & (1 << bit) ? Qt::Checked : Qt::Unchecked);
    // The age limit becomes that of its entry: the last hours follow their setting, and a limit between two entries
    // takes the lower one. One beyond every entry is kept as it is.
    if (period_->currentIndex() != kNoEntry) cbTimeLastChange();
}

// Needs a selected entry: `kNoEntry` would ask for choice -2. `FormShow` tests for that, and
// `activated` comes only with an entry.
void TTrackDlg::cbTimeLastChange() {
    const int entry = settings_.trk_sel_period = period_->currentIndex();
    // The limit is in days, hence the division of the hours by 24. For the other entries the
    // choice is one place lower: entry 1 takes choice 0.
    settings_.track_select_last_num_days =
        entry == kLastHoursEntry ? settings_.tracks_hours_option_value / 24 : ChoiceAt(kTrackDaysChoices, entry - 1);
    filter_->setEnabled(entry == kSelectedDatesEntry);
    Q_EMIT SettingsChanged();
}

// Each key takes effect: the tolerance is the typed number's whole hundredths of a mile. A number that is still being
// typed ("0," or "1.") or is none leaves it as it was.
void TTrackDlg::edTrackConvKeyUp() {
    // Time and text are noted even when the text is no number yet, so that a step shortly
    // afterwards can put it back.
    tolerance_typed_ = clock_.Monotonic();
    typed_tolerance_ = tolerance_->text();
    // "1,5 NM" becomes "1.5".
    const QString text = QString(typed_tolerance_).remove("NM").trimmed().replace(',', '.');
    if (text.isEmpty() || text.endsWith('.')) return;
    bool is_number = false;
    const double miles = text.toDouble(&is_number);
    if (!is_number) return;
    // Whole hundredths, from a typed 0.29 too, which in binary is a shade less.
    constexpr double kHundredths = 100;
    // 0.29 times 100 comes out just below 29 and would be cut to 28; the small addition lifts it
    // over. A typed 0.299 still gives 29.
    const int hundredths = static_cast<int>(std::floor(miles * kHundredths + 1e-6));
    // A typed 12 is stored as 1000, the field's maximum of 10 miles.
    settings_.track_to_route_tolerance = std::clamp(hundredths, qRound(tolerance_->minimum() * kHundredths),
                                                    qRound(tolerance_->maximum() * kHundredths));
    Q_EMIT SettingsChanged();
}

// The stepped value goes into the settings before `ShowText` puts the typed text back, so for a
// while the field may show another number than the one in force. `FormShow` sets the typing time
// 10 ms back, so a step up to 790 ms after it does the same.
void TTrackDlg::udTrackConvChangingEx() {
    settings_.track_to_route_tolerance = tolerance_->Scaled();
    // Stepped while typing: the step counts, and what is being typed stays.
    if (clock_.Monotonic() - tolerance_typed_ <= kTypingPause) tolerance_->ShowText(typed_tolerance_);
    Q_EMIT SettingsChanged();
}

// The number of hours picks one of two words, one for more than 1 and one for the rest. `%g` drops
// needless decimals: 6 stays "6" and 1.5 is "1.5". The entry follows the hours setting only when
// this is called.
void TTrackDlg::Translate(const LanguageFile& file) {
    const double hours = settings_.tracks_hours_option_value;
    const QString word = file.TextOrEnglish("TrackDlg", hours > 1 ? "23kb" : "23k");
    period_->setItemText(kLastHoursEntry, Format("%g %s", hours, word));
}

void TTrackDlg::cklSelTrkColorClick() {
    if (isHidden()) return;  // A change of language renames the entries.
    // Built anew from all boxes: red and green checked give 1 + 4 = 5, and none gives 0.
    settings_.trk_sel_color = 0;
    for (int bit = 0; bit < colours_->count(); ++bit)
        settings_.trk_sel_color |= (colours_->item(bit)->checkState() == Qt::Checked) << bit;
    Q_EMIT SettingsChanged();
}

// The swatches and samples are painted pictures, which do not follow a new palette by themselves.
void TTrackDlg::changeEvent(QEvent* event) {
    FloatingWindow::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) UpdateColourSwatches();
}

// Colours are numbered from 1, hence the increment before use. `setChecked` does not emit
// `clicked`, so this cannot call itself through the swatches' handler.
void TTrackDlg::UpdateColourSwatches() {
    int colour = 0;
    for (QAbstractButton* button : swatches_) {
        QPixmap swatch(kSwatchSide, kSwatchSide);
        swatch.fill(AppliedColours().ByNumber(++colour));
        button->setIcon(swatch);
        button->setChecked(colour == settings_.OwnTrackColour);
    }
    for (const auto& [button, style] : samples_)
        button->setIcon(SampleOf(style, AppliedColours().ByNumber(settings_.OwnTrackColour)));
}

void TTrackDlg::ShowTotals(const TrackTotals& totals) {
    // For example "12 tracks 34.5 NM".
    total_->setText(QString("%1 tracks %2 NM").arg(totals.count).arg(totals.miles, 0, 'f', 1));
}

void TTrackDlg::ShowRecording(double miles) {
    // An id of 0 means that no track is being recorded.
    const bool recording = settings_.RecordingTrackId != 0;
    record_->setChecked(recording);
    record_->setText(texts_[recording ? MessageText::kStop : MessageText::kStart]);
    // While recording, the button carries the swatch of the track's colour. Number 1 is at index
    // 0, and the clamp keeps a stored number outside 1 to 6 within the list.
    record_->setIcon(recording
                         ? swatches_.at(std::clamp<int>(settings_.OwnTrackColour, 1, kColourNames.size()) - 1)->icon()
                         : QIcon());
    // One decimal below 100 miles, none from there on: 99.94 gives "99.9" and 100.4 gives "100".
    distance_->setText(QString::number(miles, 'f', miles < 100 ? 1 : 0));
    distance_unit_->show();
}

}  // namespace kestrova
