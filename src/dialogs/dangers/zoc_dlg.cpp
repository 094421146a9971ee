#include "dialogs/dangers/zoc_dlg.h"

#include <QHeaderView>

#include "platform/text.h"
#include "widgets/controls/controls.h"
#include "widgets/controls/data_table.h"

namespace kestrova {
namespace {

enum ZocColumn { kCategory, kPosition, kDepth, kCoverage, kSurvey };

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

QString DepthNote(const Zone& zone) {
    QString note = Format("ZOC %s:\nDepth\t(Accuracy)", zone.name);
    for (const int depth : {10, 30, 100, 1000}) {
        note += Format("\n%d m\t(± %.1f m)", depth, zone.depth_metres + zone.depth_percent * depth / 100);
    }
    return note;
}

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

}  // namespace

TZocDlg::TZocDlg(PanelHost& host)
    : FloatingWindow(host, "ZocDlg", "Zones Of Confidence"),
      grid_(new DataTable("sgZoc", {{"ZOC"},
                                    {"Pos. Accuracy"},
                                    {"Dpt. Accuracy"},
                                    {"Seafloor Coverage", Qt::AlignLeft, true},
                                    {"Typical Survey Characteristics", Qt::AlignLeft, true}})),
      note_(MakeLabel("MemoInfo")) {
    QList<QStringList> rows;
    for (const Zone& zone : kZones) rows.append({zone.name, zone.position, zone.depth, zone.coverage, zone.survey});
    grid_->SetRows(rows);
    grid_->setWordWrap(true);
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grid_->horizontalHeader()->setSectionsClickable(true);
    grid_->setMinimumSize(880, 400);

    note_->setParent(grid_);
    note_->setWordWrap(true);
    note_->setMargin(kMargin);
    note_->setFrameShape(QFrame::Box);
    note_->setAutoFillBackground(true);
    note_->setBackgroundRole(QPalette::Window);
    note_->hide();

    QPushButton* close = MakeButton("ButtonClose", "Close");
    SetDefaultButton(close);
    Body()->addLayout(Column({grid_, close}));

    connect(grid_, &DataTable::cellPressed, this, &TZocDlg::ShowNote);
    connect(grid_->horizontalHeader(), &QHeaderView::sectionPressed, this,
            [this](int column) { ShowNote(-1, column); });
    OnClick(note_, [this] { note_->hide(); });
    connect(close, &QPushButton::clicked, this, [this] { note_->isHidden() ? hide() : note_->hide(); });
}

void TZocDlg::ShowNote(int row, int column) {
    const QString text = note_->isHidden() ? NoteAt(row, column) : QString();
    note_->setText(text);
    note_->setVisible(!text.isEmpty());

    const bool narrow = row >= 0 && column == kDepth;
    const int left = narrow ? grid_->columnViewportPosition(kDepth) : kMargin;
    const int width = narrow ? 200 : grid_->width() - 2 * kMargin;
    note_->setGeometry(left, grid_->horizontalHeader()->height() + kMargin, width, note_->heightForWidth(width));
}

}  // namespace kestrova
