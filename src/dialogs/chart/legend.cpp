/*
 * Shows the legend data of the current data sets as a table of labels and values, with a tab for
 * each set, and asks for the coverage of the shown set to be highlighted. The vector belongs to
 * the caller and is only referred to, so Refresh has to follow a change in it. Both Refresh and
 * showing the window rebuild the tabs in FillTabs, which ends in ShowDataSet; a click on a tab
 * goes there directly. Hiding the window withdraws the highlight.
 */
#include "dialogs/chart/legend.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTabBar>

#include "chartview/map_manager.h"
#include "core/chart_sdk.h"
#include "platform/text.h"
#include "widgets/controls/controls.h"
#include "widgets/controls/data_table.h"
#include "widgets/windows/video_return_keys.h"

namespace kestrova {
namespace {

using Data = const TMapLegendData&;

// The value is a plain function pointer, so the lambdas in kRows cannot capture anything: all they
// show has to come from the data set or from globals.
struct LegendRow {
    const char* label;
    QString (*value)(Data);
};

// An invalid date gives an empty text.
QString DateText(QDate date) {
    return date.toString("dd.MM.yyyy");
}

// The index of "Quality" in kRows, counted from 0; a row inserted above it has to move this number
// too, or a press on another row would ask for the zones of confidence.
constexpr int kQualityRow = 3;
constexpr LegendRow kRows[] = {
    {"Kestrova ECS software", [](Data) { return Format("Ver. 3.7.%d.32", ChartSdkVersion < 502 ? 1 : 2); }},
    {"Dataset", [](Data d) { return d.data_set; }},
    {"Producer", [](Data d) { return d.producer; }},
    {"Quality", [](Data d) { return d.quality; }},
    {"Rating", [](Data d) { return QString(d.official ? "Official" : "Non - Official"); }},
    {"Compilation scale", [](Data d) { return Format("1:%d", d.scale); }},
    {"Depth units", [](Data d) { return d.depth_units; }},
    {"Height units", [](Data d) { return d.height_units; }},
    {"Sounding datum", [](Data d) { return d.sounding_datum; }},
    {"Magnetic variation",
     [](Data d) {
         // Rounded to hundredths, and %g drops trailing zeros: 1.23456 becomes "1.23" and 2.5
         // stays "2.5". A variation of zero is a value and reads "0"; only a missing one is "Not
         // specified".
         return d.magnetic_variation ? Format("%g", std::round(*d.magnetic_variation * 100) / 100) : "Not specified";
     }},
    {"Projection", [](Data d) { return d.projection; }},
    {"Vertical datum", [](Data d) { return d.vertical_datum; }},
    {"Horizontal datum", [](Data d) { return d.horizontal_datum; }},
    {"Edition date", [](Data d) { return DateText(d.edition_date); }},
    {"Update date", [](Data d) { return DateText(d.update_date); }},
    {"Edition number", [](Data d) { return QString::number(d.edition); }},
    {"Update number", [](Data d) { return QString::number(d.update); }},
    {"Safety depth", [](Data d) { return QString::number(d.safety_depth); }},
    {"Safety contour", [](Data d) { return d.SafetyContourText(); }},
    {"Chart database", [](Data d) { return d.database; }}};

// Cuts the extension off: "ABCD1234.000" gives "ABCD1234". With fewer than four characters before
// the first dot, as in "AB.000", or with no dot at all, the name stays whole.
QString TabText(const QString& data_set) {
    constexpr int kShortestName = 4;
    const qsizetype dot = data_set.indexOf('.');
    return dot >= kShortestName ? data_set.left(dot) : data_set;
}

}  // namespace

TLegend::TLegend(PanelHost& host, const std::vector<TMapLegendData>& data_sets)
    : FloatingWindow(host, "Legend", "Chart legend"),
      data_sets_(data_sets),
      tabs_(Named<QTabBar>("tcDataSet")),
      grid_(new DataTable("Grid", {{}, {.stretches = true}})),
      video_return_(new VideoReturnKeys(*this)) {
    constexpr int kWidth = 420;
    tabs_->setExpanding(false);
    tabs_->setMaximumWidth(kWidth);
    grid_->horizontalHeader()->hide();
    grid_->setSelectionMode(QAbstractItemView::NoSelection);
    // Fills in the labels with blank values, so that every row exists when the height is measured
    // on the next line. Each data set later gives the same number of rows, which is why the size
    // can be fixed.
    ShowDataSet(-1);
    grid_->setFixedSize(kWidth, grid_->verticalHeader()->length() + 2 * grid_->frameWidth());
    Body()->addLayout(Column({tabs_, grid_}));
    // Without tracking, moves would reach the event filter only while a button is held down.
    grid_->viewport()->setMouseTracking(true);
    grid_->viewport()->installEventFilter(this);

    connect(tabs_, &QTabBar::currentChanged, this, &TLegend::ShowDataSet);
    connect(grid_, &DataTable::cellPressed, this, [this](int row) {
        if (row == kQualityRow) Q_EMIT ZonesOfConfidenceWanted();
    });
    connect(this, &FloatingPanel::Shown, this, &TLegend::FormShow);
    connect(this, &FloatingPanel::Hidden, this, [this] { Q_EMIT HighlightWanted({}); });
}

void TLegend::FormShow() {
    constexpr int kOldChartSdk = 402;
    constexpr int kNoticeOverlayLevel = 150;
    QString caption = "Chart legend, preslib " + MapManager::GetPresentationVersions();
    if (ChartSdkVersion != kOldChartSdk) caption += QString(", CMap ") + ChartSdkVersionText;
    if (ChartServiceSdkLevel >= kNoticeOverlayLevel) caption += ", AIO";
    setWindowTitle(caption);
    // The tabs are left alone while the window is hidden, so they have to be filled anew at each
    // showing.
    FillTabs();
}

void TLegend::Refresh() {
    // A hidden legend must not ask for a highlight, and it catches up in FormShow anyway.
    if (!isHidden()) FillTabs();
}

void TLegend::FillTabs() {
    {
        // Removing and adding tabs changes the current one several times; unblocked, each change
        // would fill the table and move the highlight.
        const QSignalBlocker quiet(tabs_);
        while (tabs_->count() > 0) tabs_->removeTab(0);
        for (const TMapLegendData& data : data_sets_) {
            const int tab = tabs_->addTab(TabText(data.data_set));
            // If no set is marked as current, the first tab stays chosen; if several are, the last
            // of them wins.
            if (data.current) tabs_->setCurrentIndex(tab);
        }
    }
    // Called by hand because the signals were blocked, and also because the data may have changed
    // under an unchanged index. Without any data sets the index is -1 and the values go blank.
    ShowDataSet(tabs_->currentIndex());
}

void TLegend::ShowDataSet(int index) {
    const TMapLegendData* data = index >= 0 && index < std::ssize(data_sets_) ? &data_sets_[index] : nullptr;
    QList<QStringList> rows;
    for (const LegendRow& row : kRows) rows.append({row.label, data ? row.value(*data) : QString()});
    grid_->SetRows(rows);
    for (int row = 0; row < rows.size(); ++row) {
        const QString& value = rows[row].last();
        // Only a value too wide for its column gets a tooltip with the full text. An empty tooltip
        // takes the place of one left from another data set.
        const bool cut = grid_->fontMetrics().horizontalAdvance(value) > grid_->columnWidth(1) - kMargin;
        grid_->Cell(row, 1)->setToolTip(cut ? value : QString());
    }
    // A single data set needs no telling apart, so its coverage is not highlighted; an empty id is
    // sent then, as it is when there is no data.
    Q_EMIT HighlightWanted(data && data_sets_.size() > 1 ? data->coverage : ChartObjectId{});
}

void TLegend::SetVideoReturn(std::function<bool()> switch_back) {
    video_return_->SetSwitchBack(std::move(switch_back));
}

bool TLegend::eventFilter(QObject* watched, QEvent* event) {
    // The event is only noted and then passed on, so a press still reaches the table and its
    // cellPressed handler.
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonPress) Q_EMIT OperatorActive();
    return FloatingWindow::eventFilter(watched, event);
}

void TLegend::keyPressEvent(QKeyEvent* event) {
    event->key() == Qt::Key_Escape || event->key() == Qt::Key_F4 ? hide() : FloatingWindow::keyPressEvent(event);
}

}  // namespace kestrova
