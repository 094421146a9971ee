/*
 * Lists the sensor inputs with their port, sentence, text and state, and lets the operator pick
 * the primary position. Update rebuilds the table from the shared settings and ship state; it
 * rests on one index serving as row number, sensor slot and monitored input. A choice is written
 * at once to that shared state and then announced by PositionChoiceChanged. FormShow brings all
 * controls into step when the window appears.
 */
#include "dialogs/sensors/setup_port.h"

#include <QHeaderView>
#include <QKeyEvent>

#include "nmea/input/sensor_context.h"
#include "platform/text.h"
#include "widgets/controls/controls.h"
#include "widgets/controls/data_table.h"
#include "widgets/windows/video_return_keys.h"

namespace kestrova {
namespace {

constexpr int kStatusColumn = 4;
constexpr int kGridWidth = 470;

/// One for each of the first slots of the sensor table, which are also the first monitored inputs.
struct SensorRow {
    const char* label;
    SentenceId first_id;
    QStringList sentences;  ///< By `sensor_id`, from `first_id` on. Just one: that is the sentence, whatever the id.
};

// The order of the rows is fixed by SensorSlot and SensorInput, because Update casts the row
// number to both. A row put in between would shift the port, text and state of all rows after it.
// Where a row has a single sentence, `first_id` is not needed to find the name and may stay empty.
const std::vector<SensorRow>& SensorRows() {
    static const QStringList kPosition{"GNS", "GGA", "GLL", "RMC", "VDO", "2000"};
    static const QStringList kCourse{"VTG", "RMC", "OSD", "VDO", "2000"};
    static const QStringList kHeading{"HDT", "OSD", "VHW", "VDO", "THS", "2000"};
    static const std::vector<SensorRow> kRows{
        {"Position 1", SentenceId::kPositionGns, kPosition},
        {"Position 2", SentenceId::kPositionGns, kPosition},
        {"COG/SOG 1", SentenceId::kCourseVtg, kCourse},
        {"COG/SOG 2", SentenceId::kCourseVtg, kCourse},
        {"Heading 1", SentenceId::kHeadingHdt, kHeading},
        {"Heading 2", SentenceId::kHeadingHdt, kHeading},
        {"Speed Log", SentenceId::kWaterVhw, {"VHW", "OSD", "VBW", "2000"}},
        {"Rd. targets 1", SentenceId::kTargetsTtm, {"TTM"}},
        {"Rd. targets 2", SentenceId::kTargetsTtm, {"TTM"}},
        {"Rd. curs.1", {}, {"RSD"}},
        {"Rd. curs.2", {}, {"RSD"}},
        {"AiS", {}, {"AIxx"}},
        {"Depth", SentenceId::kDepthDpt, {"DPT", "DBT", "2000"}},
        {"Rel. wind", {}, {"MWV"}},
        {"Route", {}, {"RTE"}},
    };
    return kRows;
}

QString SentenceText(const SensorRow& row, SensorSlot slot, const Settings& settings) {
    const int id = settings.SentenceOf(slot);
    // This row lists TTM alone, so the rule for single sentences further down would say TTM for
    // this id as well; the test has to come before it.
    if (row.first_id == SentenceId::kTargetsTtm && id == static_cast<int>(SentenceId::kTargetsTtd)) return "TTD";
    // The combined sensor gives the wind together with the depth.
    const bool combined = settings.SentenceOf(SensorSlot::kDepth) == static_cast<int>(SentenceId::kDepthCombined);
    // Wind also has a single name, so this too must be settled before that rule.
    if (slot == SensorSlot::kWind && combined) return "2000";
    if (row.sentences.size() == 1) return row.sentences.first();
    // The distance from `first_id` picks the name: for a position, `first_id` + 2 gives GLL. An id
    // outside the list gives an empty text, since value() does not fail on a bad index.
    return row.sentences.value(qsizetype{id} - static_cast<int>(row.first_id));
}

QString PortText(int port) {
    // Zero and below mean that no port is set. Numbers up to kSerialPortCount are serial ports;
    // those above are network inputs counted from 1 again, so kSerialPortCount + 3 reads "IP 3".
    if (port <= 0) return " ---";
    return port <= kSerialPortCount ? Format("COM %d", port) : Format("IP %d", port - kSerialPortCount);
}

}  // namespace

TSetupPort::TSetupPort(PanelHost& host, Settings& settings, OwnShipState& ship)
    : FloatingWindow(host, "SetupPort", "Nmea data inputs"),
      settings_(settings),
      ship_(ship),
      grid_(new DataTable("SensorGrid",
                          {{"sensor"}, {"port"}, {"id"}, {"describtion", Qt::AlignLeft, true}, {"status"}})),
      position_(MakeComboBox("cbPos", {"Position 1", "Position 2", "Dead recon"})),
      both_(MakeCheckBox("ckBoth", "Display both primary and secondary position")),
      video_return_(new VideoReturnKeys(*this)) {
    // The height holds the header, all rows and both frame edges, which is why the scroll bar can
    // be switched off below.
    const int rows_height = static_cast<int>(SensorRows().size()) * grid_->verticalHeader()->defaultSectionSize();
    grid_->setFixedHeight(rows_height + grid_->horizontalHeader()->sizeHint().height() + 2 * grid_->frameWidth());
    // Each column is as wide as its longest text, so that nothing moves when data comes or goes.
    for (const auto& [column, text] :
         {std::pair{0, "Rd. targets 2"}, {1, "COM 12"}, {2, "MWV"}, {kStatusColumn, "no data"}}) {
        // Column 3 is not in this list and keeps the sizing that the table gave it.
        grid_->horizontalHeader()->setSectionResizeMode(column, QHeaderView::Fixed);
        grid_->setColumnWidth(column, fontMetrics().horizontalAdvance(text) + 2 * kMargin);
    }
    grid_->setMinimumWidth(kGridWidth);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setSelectionMode(QAbstractItemView::NoSelection);
    // Without focus the table cannot take keys that the window handles itself.
    grid_->setFocusPolicy(Qt::NoFocus);

    QPushButton* ok = MakeButton("Button1", "OK");
    Body()->addLayout(Column({
        grid_,
        Row({MakeLabel("tx1", "Use"), position_, MakeLabel("tx2", "as primary position"), kStretch}),
        Row({both_, ButtonRow({ok})}),
    }));

    connect(this, &FloatingPanel::Shown, this, &TSetupPort::FormShow);
    // Choices take effect as they are made, so OK has nothing left to apply and Esc nothing to
    // undo.
    connect(ok, &QPushButton::clicked, this, &QWidget::hide);
    // Both activated and clicked come only from the operator, so setting the controls from code
    // does not run these handlers.
    connect(position_, &QComboBox::activated, this, &TSetupPort::cbPosChange);
    connect(both_, &QCheckBox::clicked, this, &TSetupPort::ckBothClick);
}

void TSetupPort::SetTitle(const QString& name, const QString& own_address, bool replicating) {
    setWindowTitle(name + " (own IP:" + own_address + (replicating ? ", replication)" : ")"));
}

void TSetupPort::SetVideoReturn(std::function<bool()> key_typed) {
    video_return_->SetSwitchBack(std::move(key_typed));
}

void TSetupPort::FormShow() {
    Update();
    both_->setChecked(settings_.ship_pos2_show);
    // Update does this only while the choice is disabled, so it is done here for the other case.
    ShowPositionChoice();
    // Puts the lower edge on that of the chart area. QRect::bottom() is the last row inside, hence
    // the 1: with bottom 799 and height 300 the window starts at 500.
    move(x(), Host().ChartArea().bottom() + 1 - height());
    setFocus();
}

void TSetupPort::Update() {
    QList<QStringList> rows;
    for (const SensorRow& row : SensorRows()) {
        // The size before appending is the number of the row about to be added.
        const int index = static_cast<int>(rows.size());
        const auto slot = static_cast<SensorSlot>(index);
        rows.append({row.label, PortText(settings_.PortOf(slot)), SentenceText(row, slot, settings_),
                     settings_.sensor_txt[index],
                     ship_.SensorDataAge.IsAlive(static_cast<SensorInput>(index)) ? "data" : "no data"});
    }
    grid_->SetRows(rows);
    // Colours are given after SetRows, when the cells of this round are in place.
    for (int row = 0; row < grid_->rowCount(); ++row) {
        const bool alive = ship_.SensorDataAge.IsAlive(static_cast<SensorInput>(row));
        grid_->Cell(row, kStatusColumn)->setForeground(palette().color(alive ? QPalette::Text : kDimTextRole));
    }

    // There is a choice only while both position inputs are monitored and dead reckoning is not in
    // force. While it is enabled the box is left as it is, so the regular refresh does not disturb
    // the operator.
    position_->setEnabled(ship_.PositionSourceMode != PositionSource::kDeadReckoning &&
                          ship_.SensorDataAge.IsMonitored(SensorInput::kPosition1) &&
                          ship_.SensorDataAge.IsMonitored(SensorInput::kPosition2));
    // The watch may change the source too.
    if (!position_->isEnabled()) ShowPositionChoice();
}

void TSetupPort::ShowPositionChoice() {
    PositionSource source = ship_.PositionSourceMode;
    // With no source set, the first sensor is shown if GpsFixOk holds, otherwise the second. The
    // swap setting is made to agree, but PositionSourceMode itself stays kNone.
    if (source == PositionSource::kNone) {
        settings_.ship_pos_swap = !ship_.GpsFixOk;
        source = ship_.GpsFixOk ? PositionSource::kSensor1 : PositionSource::kSensor2;
    }
    // The entries of the box stand in the order of PositionSource; cbPosChange casts the index
    // back the same way.
    position_->setCurrentIndex(static_cast<int>(source));
}

/// Dead reckoning is what remains when the sensors fail: it cannot be chosen.
void TSetupPort::cbPosChange(int index) {
    const auto source = static_cast<PositionSource>(index);
    if (source == PositionSource::kDeadReckoning) {
        // Puts the box back to the source in force.
        ShowPositionChoice();
    } else {
        ship_.PositionSourceMode = source;
    }
    // Read from the box and not from `index`, as the box may just have been put back: picking
    // "Dead recon" while Position 2 is in force leaves the swap on.
    settings_.ship_pos_swap = position_->currentIndex() == static_cast<int>(PositionSource::kSensor2);
    Q_EMIT PositionChoiceChanged();
}

void TSetupPort::ckBothClick(bool checked) {
    settings_.ship_pos2_show = checked;
    Q_EMIT PositionChoiceChanged();
}

void TSetupPort::keyPressEvent(QKeyEvent* event) {
    event->key() == Qt::Key_Escape ? hide() : FloatingWindow::keyPressEvent(event);
}

}  // namespace kestrova
