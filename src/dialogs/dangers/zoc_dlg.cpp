/*
 * Shows a table of the zones of confidence, with explanatory notes that open over it. A press on a
 * cell or heading asks NoteAt for a text, and PlaceNote sets it beside a column, across the table
 * or over all of it. While a note is open, the next press, Escape or the Close button removes the
 * note before anything else happens. On showing and on each resize, FormResize measures the
 * columns, has ZocColumnWidths share out the width, and then fits the headings, row heights and
 * least table height to the result.
 */
#include "dialogs/dangers/zoc_dlg.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <functional>
#include <string_view>

#include "platform/text.h"
#include "widgets/controls/controls.h"
#include "widgets/controls/data_table.h"

namespace kestrova {
namespace {

// The values index the headings, their notes and the widths, so they must follow the table's
// column order.
enum ZocColumn { kCategory, kPosition, kDepth, kCoverage, kSurvey };

// One row of the table. A depth_metres of 0 marks a category without a formula, for which NoteAt
// gives no depth note.
struct Zone {
    const char* name;
    const char* position;
    const char* depth;
    const char* coverage;
    const char* survey;
    double depth_metres = 0;  ///< The two terms of `depth`, where it is a formula.
    double depth_percent = 0;
};

constexpr const char* kFullSearch =
    "Full area search undertaken. Significant seafloor features detected and depths measured.";
// NoteAt knows the first three rows by their index, so a category added or moved among them needs
// a change there too.
constexpr Zone kZones[] = {
    {"A1", "±5m + 5% depth", "= 0.50 + 1%d", kFullSearch,
     "Controlled, systematic survey of high position and depth accuracy, by satellite positioning or three lines of "
     "position, with multibeam, channel or mechanical sweep.",
     0.5, 1},
    {"A2", "± 20 m", "= 1.00 + 2%d", kFullSearch,
     "Controlled, systematic survey, less accurate than ZOC A1, with a modern survey echosounder and a sonar or "
     "mechanical sweep.",
     1, 2},
    {"B", "± 50 m", "= 1.00 + 2%d",
     "Full area search not achieved. Uncharted features hazardous to surface navigation are not expected, but may "
     "exist.",
     "Controlled, systematic survey of similar depth accuracy but lesser position accuracy than ZOC A2, with a modern "
     "survey echosounder but no sweep.",
     1, 2},
    {"C", "± 500 m", "= 2.00 + 5%d", "Full area search not achieved. Depth anomalies may be expected.",
     "Survey of low accuracy, or data collected as opportunity arose, such as soundings on passage.", 2, 5},
    {"D", "worse than ZOC C", "worse than ZOC C",
     "Full area search not achieved. Large depth anomalies may be expected.",
     "Data of poor quality, or whose quality cannot be assessed for lack of information."},
    {"U", "Unassessed", "Unassessed", "Unassessed", "The quality of the bathymetric data has yet to be assessed."}};

constexpr std::array<const char*, kZocColumns> kHeadings{"ZOC", "Pos. Accuracy", "Dpt. Accuracy", "Seafloor Coverage",
                                                         "Typical Survey Characteristics"};

// Indexed by column, so there must be an entry for each heading.
constexpr const char* kHeadingNotes[] = {
    "ZOC:\nA zone of confidence tells that the data meet least requirements of position accuracy, depth accuracy and "
    "seafloor coverage. It is a charting standard, not a survey standard: the accuracies are those of the charted "
    "soundings, with the errors of survey and of chart production together.",
    "Position Accuracy:\nOf the charted soundings, at 95 % confidence, with respect to the chart's datum. It is the "
    "sum "
    "of the errors of survey, transformation and digitising, and may be an estimate.",
    "Depth Accuracy:\nOf the charted soundings, at 95 % confidence: a + (b x d) / 100, where d is the depth in metres. "
    "It may be an estimate.",
    "", "Typical Survey Characteristics:\nThese descriptions are examples only."};
constexpr const char* kFeaturesNote =
    "Significant seafloor features:\nThose that rise above the charted depths by more than 2 m in depths below 40 m, "
    "and by more than 10 % of the depth beyond. A full search is a systematic survey with equipment, procedures and "
    "staff meant to find and measure them. It cannot guarantee that none was missed, nor that none has come since.";
constexpr const char* kSurveysNote =
    "Controlled, systematic surveys:\nSurveys along planned lines, on a geodetic datum that can be transformed to WGS "
    "84.";
constexpr const char* kEchosounderNote =
    "\n\nModern survey echosounder:\nA single-beam echosounder of high precision; as a rule, any designed after 1970.";

// Works out the depth accuracy for four sample depths as a fixed part plus a percentage of the
// depth. For A1 this gives 0.5 + 1 * 10 / 100 = 0.6 m at 10 m, and 10.5 m at 1000 m. The
// percentage is a double, so the division keeps its fraction.
QString DepthNote(const Zone& zone) {
    QString note = Format("ZOC %s:\nDepth\t(Accuracy)", zone.name);
    for (const int depth : {10, 30, 100, 1000}) {
        note += Format("\n%d m\t(± %.1f m)", depth, zone.depth_metres + zone.depth_percent * depth / 100);
    }
    return note;
}

/// Room that the note leaves above and beside itself in the table.
constexpr int kNoteInset = 50;
// The note starts at least this far down, or lower if the heading is high.
constexpr int kNoteTop = 40;
constexpr int kNoteSpare = 10;
constexpr int kWideNoteInset = 40;
constexpr int kNarrowNoteWidth = 150;

// The note for a cell, or for a heading if the row is negative. An empty result means that a press
// there opens nothing, as on the category cells. The depth column has notes only for rows with a
// formula, the coverage column for A1 and A2, and the survey column for A1 to B.
QString NoteAt(int row, int column) {
    constexpr int kA1 = 0;
    constexpr int kA2 = 1;
    constexpr int kB = 2;
    if (row < 0) return kHeadingNotes[column];
    if (column == kDepth && kZones[row].depth_metres > 0) return DepthNote(kZones[row]);
    if (column == kCoverage && row <= kA2) return kFeaturesNote;
    if (column == kSurvey && row <= kB) return QString(kSurveysNote) + (row == kA1 ? "" : kEchosounderNote);
    return {};
}

/// Hands the painting of the table's cells to the window.
class CellPainter : public QStyledItemDelegate {
public:
    using Paint = std::function<void(QPainter&, const QStyleOptionViewItem&, const QModelIndex&)>;
    CellPainter(Paint paint, QObject* parent) : QStyledItemDelegate(parent), paint_(std::move(paint)) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // The option handed in is const and general; the copy takes on the font and other
        // properties of this cell.
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        paint_(*painter, cell, index);
    }

private:
    Paint paint_;
};

/// The long texts of the table end in a line break, which leaves a blank line under each row's text.
QString LongText(const char* text) {
    return QString(text) + '\n';
}

}  // namespace

// Shares the table's width among the five columns. The first three get what they need but no less
// than their least width; the window's width fixes one of the long columns, and the other takes
// the rest. For a window of 1000, a table of 980, a scroll bar of 16 and needs of 30, 90 and 120,
// the first three are 40, 100 and 120, the survey column is 420 and the coverage column 980 - 260
// - 420 - 16 - 6 = 278.
std::array<int, kZocColumns> ZocColumnWidths(int window_width, int grid_width, int scroll_bar_width,
                                             const std::array<int, 3>& needed) {
    struct Band {
        int from;  ///< The least window width of the band.
        int column;
        int width;
    };
    // By the width of the window: which of the two long columns has a width of its own, and what it is.
    constexpr std::array<Band, 5> kBands{
        {{1090, kCoverage, 400}, {877, kSurvey, 420}, {651, kCoverage, 185}, {576, kSurvey, 192}, {0, kCoverage, 115}}};
    constexpr std::array kFirstWidths{40, 100, 100};
    constexpr int kSpare = 6;

    std::array<int, kZocColumns> widths{};
    for (std::size_t column = 0; column < kFirstWidths.size(); ++column)
        widths[column] = std::max(kFirstWidths[column], needed[column]);
    // The bands run from the widest down, so the first match is the right one. The last begins at
    // 0, so for any real window width the search finds a band and the result can be dereferenced.
    const Band& band = *std::ranges::find_if(kBands, [&](const Band& b) { return window_width >= b.from; });
    const int other = band.column == kCoverage ? kSurvey : kCoverage;
    widths[band.column] = band.width;
    // In a narrow window the fixed widths can exceed the table; the remainder is then 0, not
    // negative.
    widths[other] =
        std::max(0, grid_width - widths[0] - widths[1] - widths[2] - band.width - scroll_bar_width - kSpare);
    return widths;
}

TZocDlg::TZocDlg(PanelHost& host)
    : FloatingWindow(host, "ZocDlg", "Zones Of Confidence"),
      grid_(new DataTable("sgZoc", {{kHeadings[kCategory]},
                                    {kHeadings[kPosition]},
                                    {kHeadings[kDepth]},
                                    {kHeadings[kCoverage]},
                                    {kHeadings[kSurvey]}})),
      panel_(Named<QScrollArea>("PanelInfo")),
      note_(MakeLabel("MemoInfo")) {
    QList<QStringList> rows;
    for (const Zone& zone : kZones) {
        // Compared as text; comparing the bare pointers would compare addresses.
        const bool assessed = zone.name != std::string_view("U");
        rows.append({zone.name, zone.position, zone.depth, assessed ? LongText(zone.coverage) : zone.coverage,
                     assessed ? LongText(zone.survey) : zone.survey});
    }
    grid_->SetRows(rows);
    grid_->setWordWrap(true);
    // A scroll bar that is always there keeps the room for the columns constant; one that came and
    // went would upset the widths that allow for it.
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // FormResize sets the widths, so neither the operator nor the header may change them.
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // A header emits sectionPressed only while its sections are clickable, and the heading notes
    // depend on that signal.
    grid_->horizontalHeader()->setSectionsClickable(true);
    // The delegate belongs to the table and calls back into this window for each cell.
    grid_->setItemDelegate(new CellPainter([this](QPainter& painter, const QStyleOptionViewItem& option,
                                                  const QModelIndex& cell) { sgZocDrawCell(painter, option, cell); },
                                           grid_));

    note_->setWordWrap(true);
    note_->setMargin(kMargin);
    note_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    note_->setAutoFillBackground(true);
    note_->setBackgroundRole(QPalette::Window);
    // As a child of the table the note lies over the cells, and PlaceNote gives its geometry in
    // the table's coordinates.
    panel_->setParent(grid_);
    panel_->setWidget(note_);
    panel_->setWidgetResizable(true);
    panel_->setFrameShape(QFrame::Box);
    panel_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Hidden explicitly, or it would appear together with the window. Whether a note is open is
    // asked of isHidden() from here on.
    panel_->hide();

    QPushButton* close = MakeButton("ButtonClose", "Close");
    SetDefaultButton(close);
    Body()->addLayout(Column({grid_, close}));

    connect(grid_, &DataTable::cellPressed, this, &TZocDlg::sgZocMouseDown);
    // A heading has no row; -1 tells NoteAt that one was pressed.
    connect(grid_->horizontalHeader(), &QHeaderView::sectionPressed, this,
            [this](int column) { sgZocMouseDown(-1, column); });
    OnClick(note_, [this] { MemoInfoClick(); });
    connect(close, &QPushButton::clicked, this, &TZocDlg::ButtonCloseClick);
    connect(this, &FloatingPanel::Shown, this, &TZocDlg::FormShow);
}

// Fills the width of the chart area, less that of a visible neighbour: an area of 1200 beside a
// neighbour of 300 leaves 900. The height comes last, because the size hint depends on the least
// table height that FormResize sets.
void TZocDlg::FormShow() {
    const QRect area = Host().ChartArea();
    const int beside = neighbour_ && neighbour_->isVisible() ? neighbour_->width() : 0;
    resize(std::max(minimumSizeHint().width(), area.width() - beside), height());
    // Gives the table its new width at once, since FormResize measures it in the next step.
    layout()->activate();
    FormResize();
    resize(width(), std::min(sizeHint().height(), area.height()));
}

// Paints the category column like a heading, with its own ground and lines on the right and below,
// and the others as plain wrapped text. The selection state in the option is not used, so a
// selected cell looks like any other.
void TZocDlg::sgZocDrawCell(QPainter& painter, const QStyleOptionViewItem& option, const QModelIndex& cell) const {
    const QPalette& colours = grid_->palette();
    const bool heading = cell.column() == kCategory;
    // The view uses one painter for many cells, so the pen and font set here must not carry over.
    painter.save();
    painter.fillRect(option.rect, heading ? colours.button() : colours.base());
    if (heading) {
        painter.setPen(colours.color(QPalette::Mid));
        painter.drawLine(option.rect.topRight(), option.rect.bottomRight());
        painter.drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    }
    painter.setPen(colours.color(heading ? QPalette::ButtonText : QPalette::Text));
    painter.setFont(option.font);
    constexpr int kPadding = 3;
    painter.drawText(option.rect.adjusted(kPadding, kPadding, -kPadding, 0),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, cell.data().toString());
    painter.restore();
}

void TZocDlg::MemoInfoClick() {
    panel_->hide();
}

// The first use closes an open note and the next one the window. Escape comes here too.
void TZocDlg::ButtonCloseClick() {
    panel_->isHidden() ? hide() : panel_->hide();
}

void TZocDlg::keyPressEvent(QKeyEvent* event) {
    event->key() == Qt::Key_Escape ? ButtonCloseClick() : FloatingWindow::keyPressEvent(event);
}

void TZocDlg::resizeEvent(QResizeEvent* event) {
    FloatingWindow::resizeEvent(event);
    FormResize();
}

void TZocDlg::FormResize() {
    // Each column is fitted to its contents and the result read back, before the final widths are
    // set over it.
    std::array<int, 3> needed{};
    for (int column = 0; column < static_cast<int>(needed.size()); ++column) {
        grid_->resizeColumnToContents(column);
        needed[column] = grid_->columnWidth(column);
    }
    const std::array<int, kZocColumns> widths =
        ZocColumnWidths(width(), grid_->width(), grid_->verticalScrollBar()->sizeHint().width(), needed);
    for (int column = 0; column < kZocColumns; ++column) grid_->setColumnWidth(column, widths[column]);
    // A long heading too wide for its column is broken at a blank rather than cut.
    for (const int column : {kCoverage, kSurvey}) {
        const QString title = kHeadings[column];
        const int needs = grid_->horizontalHeader()->fontMetrics().horizontalAdvance(title) + 2 * kMargin;
        // Starting a little before the middle finds the blank that divides the heading best.
        // "Typical Survey Characteristics" has 30 characters, so the search begins at 11, finds
        // the blank at 14 and puts the last word on the second line. The title is taken afresh
        // from kHeadings each time, so the break goes when the column is wide enough again.
        const qsizetype blank = title.indexOf(' ', title.size() / 2 - 4);
        grid_->horizontalHeaderItem(column)->setText(needs <= widths[column] ? title
                                                                             : QString(title).replace(blank, 1, '\n'));
    }
    // Must follow the column widths, because they decide how many lines the wrapped texts take.
    grid_->resizeRowsToContents();
    // Every category in view, where the chart is high enough.
    const int rows =
        grid_->horizontalHeader()->sizeHint().height() + grid_->verticalHeader()->length() + 2 * grid_->frameWidth();
    // At most half the chart's height: rows that need 700 in an area of 1000 give 500, and the
    // rest is reached by scrolling.
    grid_->setMinimumHeight(std::min(rows, Host().ChartArea().height() / 2));
}

// A press while a note is open only closes it; another press is needed to open the next.
void TZocDlg::sgZocMouseDown(int row, int column) {
    if (!panel_->isHidden()) return panel_->hide();
    const QString text = NoteAt(row, column);
    if (text.isEmpty()) return;
    note_->setText(text);
    // Only the depth cells have the small table of accuracies; the note on the depth heading is
    // running text and gets the full width.
    PlaceNote(row >= 0 && column == kDepth);
}

void TZocDlg::PlaceNote(bool narrow) {
    // The height is first tried at nearly the table's width. In a table 400 high, a text of 300
    // makes 310, which is below 350, so the note lies over the table; a text of 345 makes 355 and
    // is treated as long.
    const int height = note_->heightForWidth(grid_->width() - kNoteInset) + kNoteSpare;
    if (height < grid_->height() - kNoteInset) {
        // A short note lies over the table, which keeps the keys; the table's accuracies stand beside their column.
        const int left = narrow ? grid_->columnViewportPosition(kDepth) + grid_->columnWidth(kDepth) / 2 : kMargin;
        const int width =
            narrow ? std::max(kNarrowNoteWidth, note_->sizeHint().width()) : grid_->width() - kWideNoteInset;
        panel_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The height is worked out again for the width chosen, since a narrower note may wrap into
        // more lines.
        panel_->setGeometry(left, std::max(kNoteTop, grid_->horizontalHeader()->height() + kMargin), width,
                            note_->heightForWidth(width) + kNoteSpare);
        panel_->show();
        return;
    }
    // A long one covers the table and scrolls.
    panel_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    panel_->setGeometry(grid_->rect());
    panel_->show();
    // With the focus on the note, the arrow and page keys scroll it and not the table beneath.
    panel_->setFocus();
}

}  // namespace kestrova
