/*
 * Builds a floating window with a filter panel on the left and a details panel on the right that
 * stays hidden until it is needed. The controls write straight into the caller's PiracyFilter, and
 * RedrawWanted then asks for a fresh chart, while HighlightWanted names the object to mark.
 * ShowIncidents looks up the clicked objects, sorts the answer, fills one tab per incident and has
 * ShowIncident fill in the text. Many handlers return at once while busy_ is set, so code that
 * changes widgets sets it first to keep their signals from acting as the operator's input. The
 * set_up_ flag limits the initial control values to the first ShowIncidents call.
 */
#include "dialogs/chart/piracy_info.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimeZone>
#include <algorithm>

#include "widgets/controls/controls.h"
#include "widgets/theme/theme.h"

namespace kestrova {
namespace {

constexpr int kFilterWidth = 316;
constexpr int kLeastHeight = 258;
constexpr int kManyTypes = 4;  ///< More than this on, and Select All switches them all off.
constexpr int kInfoPage = 0;
constexpr int kNotePage = 1;

// Position is meaning here: incident type n, counted from 1, has entry n - 1 in this table, in
// kTabTexts, in type_boxes_ and in filter_.types. A change of order must be made in all of them
// together.
constexpr const char* kTypeCaptions[kPiracyTypes] = {
    "Hijack", "Kidnapping",       "Armed robbery",      "Armed assault",
    "Theft",  "Attempted attack", "Attempted boarding", "Suspicious approach"};
constexpr const char* kTabTexts[kPiracyTypes] = {
    "Hijack", "Kidnapping",       "Armed Robbery",      "Armed Assault",
    "Theft",  "Attempted Attack", "Attempted Boarding", "Suspicious Approach"};

// Types come from the incident data and count from 1, so type 8 reads entry 7. Anything outside 1
// to kPiracyTypes gets the fallback text instead of reading past the table.
QString TabText(int type) {
    return type >= 1 && type <= kPiracyTypes ? kTabTexts[type - 1] : "Unknown Type";
}

// The C locale gives English month names whatever the system language is.
QString MonthCaption(const QDate& month) {
    QString caption = QLocale::c().toString(month, "MMMM yyyy");
    if (!caption.isEmpty()) caption[0] = caption[0].toUpper();
    return caption;
}

// Period limits are built in UTC, so the machine's time zone does not shift them.
QDateTime StartOf(const QDate& day) {
    return {day, QTime(0, 0), QTimeZone::utc()};
}

/// A day's incidents are in the period up to its very end.
QDateTime EndOf(const QDate& day) {
    return {day, QTime(23, 59, 59, 999), QTimeZone::utc()};
}

}  // namespace

// Keeps references to the manager and the filter, so both must outlive the window. The two
// callbacks are asked afresh each time a date or a count is needed.
TPiracyInfo::TPiracyInfo(PanelHost& host, const MapManager& manager, PiracyFilter& filter, std::function<QDate()> today,
                         std::function<int()> drawn)
    : FloatingWindow(host, "PiracyInfo", "Piracy Information"),
      manager_(manager),
      filter_(filter),
      today_(std::move(today)),
      drawn_(std::move(drawn)) {
    auto* row = new QHBoxLayout;
    row->addWidget(MakeFilterPanel());
    row->addWidget(right_ = MakeDetailsPanel(), 1);
    Body()->addLayout(row);
    right_->hide();
    setMinimumHeight(kLeastHeight);
    // Each hiding of the window runs Closed, whichever way it was hidden.
    connect(this, &FloatingPanel::Hidden, this, &TPiracyInfo::Closed);
}

QWidget* TPiracyInfo::MakeFilterPanel() {
    all_ = MakeRadioButton("RadioButtonAll", "All");
    last_weeks_ = MakeRadioButton("RadioButtonLastWeeks", "Latest 12 weeks");
    month_ = MakeRadioButton("RadioButtonMonth", "January 2011");
    weeks_box_ = new QSpinBox;
    weeks_box_->setObjectName("UpDownWeeks");
    weeks_box_->setRange(1, 40);
    weeks_box_->setValue(12);
    month_box_ = new QSpinBox;
    month_box_->setObjectName("UpDownMonth");
    // The number is a position in a run of twelve months that ends at base_month_, not a month of
    // the year: 12 is the base month and 1 is eleven months before it.
    month_box_->setRange(1, 12);
    month_box_->setValue(12);
    auto* period = MakeSection("GroupBoxFilter", "Time Period",
                               Column({all_, Row({last_weeks_, weeks_box_}), Row({month_, month_box_})}));
    note_button_ = MakeButton("ButtonPiracyNote", "Piracy Note");
    hide_details_ = MakeButton("ButtonHideDetails", "Hide Details");
    hide_details_->hide();
    select_all_ = MakeButton("ButtonSelectAll", "Select All");
    auto* types = new QGridLayout;
    for (int i = 0; i < kPiracyTypes; ++i) {
        type_boxes_[i] = MakeCheckBox(QString("CheckBoxType%1").arg(i + 1), kTypeCaptions[i]);
        // Four rows by two columns, filled downwards: index 5 lands in row 1, column 1.
        types->addWidget(type_boxes_[i], i % 4, i / 4);
        // Unlike clicked, toggled also fires when code calls setChecked, which is why TypeClicked
        // tests busy_.
        connect(type_boxes_[i], &QCheckBox::toggled, this, [this, i](bool on) { TypeClicked(i + 1, on); });
    }
    auto* panel = new QWidget;
    panel->setObjectName("PanelLeft");
    panel->setFixedWidth(kFilterWidth);
    panel->setLayout(Column({period, Row({note_button_, hide_details_, select_all_}),
                             MakeSection("GroupBoxTypes", "Incident Types", types)}));

    // The radio buttons listen to clicked, which setChecked does not emit, so code that selects
    // one must also set its period itself. HideDetails gets false in these handlers because each
    // emits RedrawWanted on its own afterwards; passing true would ask for two redraws.
    connect(all_, &QRadioButton::clicked, this, [this] {
        if (busy_) return;
        SetAllPeriod();
        HideDetails(false);
        Q_EMIT RedrawWanted();
    });
    connect(last_weeks_, &QRadioButton::clicked, this, [this] {
        if (busy_) return;
        SetWeeksPeriod();
        HideDetails(false);
        Q_EMIT RedrawWanted();
    });
    connect(month_, &QRadioButton::clicked, this, [this] {
        if (busy_) return;
        SetMonthPeriod();
        HideDetails(false);
        Q_EMIT RedrawWanted();
    });
    // Connected only after the starting values are set above, so that building the panel changes
    // no filter. Later setValue calls do emit valueChanged and need busy_ around them.
    connect(weeks_box_, &QSpinBox::valueChanged, this, &TPiracyInfo::ShowWeeks);
    connect(month_box_, &QSpinBox::valueChanged, this, &TPiracyInfo::ShowMonth);
    connect(select_all_, &QPushButton::clicked, this, &TPiracyInfo::SelectAll);
    connect(hide_details_, &QPushButton::clicked, this, [this] { HideDetails(true); });
    connect(note_button_, &QPushButton::clicked, this, [this] {
        Q_EMIT HighlightWanted({});
        OpenDetails(kNotePage);
        // The text marks its line breaks with '|'. The replacement works in place, so it is done
        // on a copy.
        note_->setPlainText(QString(manager_.PiracyInfoText()).replace('|', "\r\n"));
    });
    return panel;
}

QWidget* TPiracyInfo::MakeDetailsPanel() {
    tabs_ = new QTabBar;
    tabs_->setObjectName("TabControlInfo");
    tabs_->setExpanding(false);
    info_top_ = MakeLabel("LabelInfoTop");
    info_ = new QPlainTextEdit;
    info_->setObjectName("MemoInfo");
    info_->setReadOnly(true);
    note_ = new QPlainTextEdit;
    note_->setObjectName("MemoNote");
    note_->setReadOnly(true);
    auto* info_page = new QWidget;
    info_page->setObjectName("TabSheetInfo");
    info_page->setLayout(Column({tabs_, info_top_, info_}));
    pages_ = new QStackedWidget;
    pages_->setObjectName("PageControlRight");
    // The order of these two calls gives the pages their numbers, which kInfoPage and kNotePage
    // must match.
    pages_->addWidget(info_page);
    pages_->addWidget(note_);
    // The index is -1 when the last tab is removed. The busy_ test skips the changes of current
    // tab that happen while the tabs are being refilled.
    connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
        if (!busy_ && index >= 0) ShowIncident(index);
    });
    return pages_;
}

void TPiracyInfo::ShowIncidents(const std::vector<ChartObjectId>& objects) {
    busy_ = true;
    incidents_.clear();
    note_button_->setEnabled(!manager_.PiracyInfoText().isEmpty());
    // Runs on the first call only, so a window that is opened again keeps the operator's period.
    // The filter's types are copied to the boxes under busy_, or each toggled box would hide the
    // details and ask for a redraw.
    if (!set_up_) {
        for (int i = 0; i < kPiracyTypes; ++i) type_boxes_[i]->setChecked(filter_.types[i]);
        UpdateSelectAllCaption();
        weeks_ = 12;
        last_weeks_->setText("Latest 12 weeks");
        last_weeks_->setChecked(true);
        weeks_box_->setValue(12);
        // The latest month on offer is the one that holds the day four weeks ago. On 15 March 2024
        // that day is 16 February, so base_month_ becomes 1 February 2024; on 29 March it is 1
        // March.
        const QDate base = today_().addDays(-28);
        base_month_ = shown_month_ = QDate(base.year(), base.month(), 1);
        month_->setText(MonthCaption(shown_month_));
        month_box_->setValue(12);
    }
    std::optional<std::vector<TMapPiracy>> found;
    if (!objects.empty()) found = manager_.GetPiracyIncidents(objects);
    // An empty answer is no incident to show: the filter alone stands.
    if (found && !found->empty()) {
        incidents_ = std::move(*found);
        // Newest first; the stable sort leaves incidents of the same moment in the order in which
        // the manager gave them.
        std::ranges::stable_sort(incidents_, std::greater{}, &TMapPiracy::date);
        busy_ = false;
        OpenDetails(kInfoPage);
        busy_ = true;
        // Emptying and filling the tab bar changes its current tab, so this runs under busy_. The
        // first incident is therefore shown by an explicit call afterwards.
        FillIncidentTabs();
        busy_ = false;
        ShowIncident(0);
    } else {
        right_->hide();
        hide_details_->hide();
        details_shown_ = false;
        // With the right side hidden, this shrinks the window to what the filter panel needs.
        resize(minimumSizeHint());
    }
    // Set only after OpenDetails has run, because OpenDetails widens the window whenever set_up_
    // is still false.
    set_up_ = true;
    busy_ = false;
    show();
}

// Shared by the incident page and the note page. Switching between them while the details are open
// changes the page but not the size.
void TPiracyInfo::OpenDetails(int page) {
    pages_->setCurrentIndex(page);
    right_->show();
    hide_details_->show();
    // Only the narrow window widens: a width that the operator gave the details stays.
    const bool widen = !details_shown_ || !set_up_;
    details_shown_ = true;
    // Takes the full width of the chart area, and raises the height to kLeastHeight if it is
    // lower.
    if (widen) resize(Host().ChartArea().width(), std::max(height(), kLeastHeight));
}

// Tab i stands for incidents_[i], so the list must be in its final order first. Call it with busy_
// set, as adding the first tab makes it current and emits currentChanged.
void TPiracyInfo::FillIncidentTabs() {
    while (tabs_->count() > 0) tabs_->removeTab(0);
    for (const TMapPiracy& incident : incidents_) {
        tabs_->addTab(
            QString("%1  %2").arg(QLocale::c().toString(incident.date.date(), "dd.MM.yyyy"), TabText(incident.type)));
    }
    // Beside a memo that takes all the room it gets, the tabs keep their own height.
    tabs_->setMinimumHeight(tabs_->sizeHint().height());
}

// Fills the details from one incident and asks for its highlight. An index outside the list is
// ignored, so an empty list needs no check by the caller.
void TPiracyInfo::ShowIncident(int index) {
    if (index < 0 || index >= static_cast<int>(incidents_.size())) return;
    const TMapPiracy& incident = incidents_[static_cast<std::size_t>(index)];
    Q_EMIT HighlightWanted(incident.objectId);
    QString memo = incident.information;
    if (!incident.text4.isEmpty()) memo += "\n\nFor more information, see:\n" + incident.text4;
    info_->setPlainText(memo);
    info_->moveCursor(QTextCursor::Start);

    QString top;
    // Adds a field only if it has a value, and puts "Vessel " before the first one. With no name,
    // type "Tanker" and flag "Panama", the line reads "Vessel Type: Tanker", nine spaces, "Flag
    // State: Panama". The spaces after the last field go in trimmed() below.
    const auto vessel = [&top](const QString& label, const QString& value) {
        if (value.isEmpty()) return;
        if (top.isEmpty()) top = "Vessel ";
        top += label + value + QString(9, ' ');
    };
    vessel("Name: ", incident.text1);
    vessel("Type: ", incident.text2);
    vessel("Flag State: ", incident.text3);
    // A time of exactly midnight counts as no time given and is left out.
    if (incident.date.time() != QTime(0, 0)) top += "Time: " + incident.date.time().toString("HH:mm");
    info_top_->setText(top.replace("&amp;", " and ").trimmed());
    // Brings the tab bar into step when the call did not come from a tab; busy_ stops the tab
    // change from calling back here.
    if (tabs_->currentIndex() != index) {
        busy_ = true;
        tabs_->setCurrentIndex(index);
        busy_ = false;
    }
}

// Does nothing when no details are open, not even with redraw set. Callers that need a redraw in
// every case therefore pass false and emit RedrawWanted themselves.
void TPiracyInfo::HideDetails(bool redraw) {
    if (!details_shown_) return;
    Q_EMIT HighlightWanted({});
    if (redraw) Q_EMIT RedrawWanted();
    right_->hide();
    hide_details_->hide();
    details_shown_ = false;
    resize(minimumSizeHint().width(), kLeastHeight);
}

void TPiracyInfo::UpdateSelectAllCaption() {
    const auto on = std::ranges::count(filter_.types, true);
    select_all_->setText(on > kManyTypes ? "Select None" : "Select All");
}

void TPiracyInfo::TypeClicked(int type, bool on) {
    if (busy_) return;
    filter_.types[static_cast<std::size_t>(type - 1)] = on;
    UpdateSelectAllCaption();
    HideDetails(false);
    Q_EMIT RedrawWanted();
}

// The same threshold decides the caption and the action: with 4 types on, all eight go on; with 5
// on, all go off. The filter is filled before the boxes change, so the TypeClicked calls that they
// trigger only write the value already there.
void TPiracyInfo::SelectAll() {
    const bool all_on = std::ranges::count(filter_.types, true) <= kManyTypes;
    filter_.types.fill(all_on);
    for (QCheckBox* box : type_boxes_) box->setChecked(all_on);
    select_all_->setText(all_on ? "Select None" : "Select All");
    HideDetails(false);
    Q_EMIT RedrawWanted();
}

// A fixed span from 2000 to the start of 2099 stands for no limit.
void TPiracyInfo::SetAllPeriod() {
    filter_.from = StartOf(QDate(2000, 1, 1));
    filter_.to = StartOf(QDate(2099, 1, 1));
}

// Whole days up to the end of today: 12 weeks on 15 March 2024 begin 84 days earlier, at 00:00 on
// 22 December 2023.
void TPiracyInfo::SetWeeksPeriod() {
    const QDate today = today_();
    filter_.from = StartOf(today.addDays(qint64{-7} * weeks_));
    filter_.to = EndOf(today);
}

void TPiracyInfo::SetMonthPeriod() {
    filter_.from = StartOf(shown_month_);
    // One day before the first of the next month is the last day of this one, whatever its length.
    filter_.to = EndOf(shown_month_.addMonths(1).addDays(-1));
}

// Changing the number also selects this period. busy_ stays set until the redraw signal has
// returned, so a control change that happens meanwhile is ignored.
void TPiracyInfo::ShowWeeks(int weeks) {
    if (busy_) return;
    busy_ = true;
    weeks_ = weeks;
    last_weeks_->setChecked(true);
    last_weeks_->setText(QString("Latest %1 weeks").arg(weeks));
    SetWeeksPeriod();
    HideDetails(false);
    Q_EMIT RedrawWanted();
    busy_ = false;
}

void TPiracyInfo::ShowMonth(int position) {
    if (busy_) return;
    busy_ = true;
    month_->setChecked(true);
    // Position 12 is the base month itself. With a base of February 2024, position 10 gives
    // December 2023.
    shown_month_ = base_month_.addMonths(position - 12);
    month_->setText(MonthCaption(shown_month_));
    SetMonthPeriod();
    HideDetails(false);
    Q_EMIT RedrawWanted();
    busy_ = false;
}

void TPiracyInfo::Closed() {
    Q_EMIT HighlightWanted({});
    details_shown_ = false;
    right_->hide();
    hide_details_->hide();
    // Closing with every incident filtered away brings them all back.
    if (drawn_() == 0) {
        // With no type on, SelectAll is below its threshold and so turns all of them on. If some
        // types are on, they stay as they are and only the period opens up.
        if (std::ranges::count(filter_.types, true) == 0) SelectAll();
        all_->setChecked(true);
        SetAllPeriod();
    }
    Q_EMIT RedrawWanted();
}

}  // namespace kestrova
