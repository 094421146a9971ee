/*
 * Keeps the sensor table, the editor and the live test on one selected row, row_, from which Slot
 * and Port are derived. A click in the table or a choice in the editor goes to SelectSensorRow,
 * which points the parser at the row's port and refreshes the fields. Edits are handed to
 * context_.sensors and read back through settings_; a changed speed or port also reopens a serial
 * port and clears the received lines. A UDP line is known only by its stored address, kUdpAddress,
 * so wants_tcp_ remembers a choice of TCP until an address is typed.
 */
#include "apps/setup/windows/nmea_page.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QTabWidget>

#include "apps/setup/windows/nmea_log.h"
#include "apps/setup/windows/output_page.h"
#include "apps/setup/windows/received_panel.h"
#include "platform/text.h"
#include "widgets/controls/data_table.h"

namespace kestrova {
namespace {

constexpr int kTestWidth = 500;
constexpr int kGridRowHeight = 24;  // All rows are in view at once.
// The widths of the first five columns, 424 in all; the sixth, Info, stretches over the rest.
constexpr std::array kColumnWidths{124, 62, 62, 122, 54};

/// A row keeps its signal colour while it is selected.
class SignalColourDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // The base class goes first, since it fills the option from the model and would overwrite the
    // changes made here. Rows without a role keep their plain look. The ink is fitted once to the
    // normal and once to the selected ground, because a colour that reads well on one may vanish
    // on the other.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        const QVariant role = index.data(Qt::UserRole);
        if (!role.isValid()) return;
        const QColor ink = AppliedColours().ByNumber(role.toInt());
        option->font.setBold(true);
        // Metrics belong to the font they were made from, so the bold font needs new ones.
        option->fontMetrics = QFontMetrics(option->font);
        QPalette& palette = option->palette;
        palette.setColor(QPalette::Text, Legible(ink, palette.color(QPalette::Base)));
        palette.setColor(QPalette::HighlightedText, Legible(ink, palette.color(QPalette::Highlight)));
    }
};

// The position in this list is the port number, since cbPortSelect passes the index on unchanged.
// The IP lines therefore have to follow the serial ports.
QStringList PortChoices() {
    return SerialPortChoices() << "IP 1"
                               << "IP 2"
                               << "IP 3"
                               << "IP 4";
}

}  // namespace

NmeaPage::NmeaPage(SetupContext& context)
    : SetupProgramPage("TabSheet1", context),
      grid_(new DataTable(
          "sgInput", {{"Data"}, {"Nmea"}, {"Input"}, {"baud/TPA"}, {"port"}, {.title = "Info", .stretches = true}})),
      tabs_(MakePageControl("PageControl2")),
      received_(new ReceivedPanel(context)),
      log_(new TNmeaLog(context)) {
    grid_->verticalHeader()->setMinimumSectionSize(kGridRowHeight);
    grid_->verticalHeader()->setDefaultSectionSize(kGridRowHeight);
    // Fixed, so that the columns do not jump while an address is typed.
    for (int column = 0; column < std::ssize(kColumnWidths); ++column) {
        grid_->horizontalHeader()->setSectionResizeMode(column, QHeaderView::Fixed);
        grid_->setColumnWidth(column, kColumnWidths[column]);
    }
    grid_->setItemDelegate(new SignalColourDelegate(grid_));
    tabs_->addTab(MakeRowEditor(), "Input");
    tabs_->addTab(new OutputPage(context), "Output");
    tabs_->setFixedWidth(kTestWidth);
    received_->setFixedWidth(kTestWidth);
    QPushButton* clear = MakeButton("btnClear", "Clear");
    QPushButton* log = MakeButton("btnLog", "Log");
    QVBoxLayout* test = Column({tabs_, received_, ButtonRow({clear, log})});
    test->setStretch(1, 1);
    QHBoxLayout* page = Row({grid_, test});
    page->setStretch(0, 1);
    SetPageLayout(page);
    page->setSpacing(kMargin);

    OnShow([this] { FillGrid(); });
    // A row of -1 means that no cell is current. The second test ends a circle: SelectSensorRow
    // sets row_ before it moves the current cell, so the signal this causes finds row equal to
    // row_.
    connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (row >= 0 && row != row_) SelectSensorRow(row);
    });
    connect(tabs_, &QTabWidget::currentChanged, this, &SetupProgramPage::ShowSettings);
    connect(clear, &QPushButton::clicked, received_, &ReceivedPanel::btnClearClick);
    connect(log, &QPushButton::clicked, log_, &QWidget::show);
}

QWidget* NmeaPage::MakeRowEditor() {
    QStringList labels;
    for (const SensorRow& row : SensorRowTable()) labels << row.label;
    QComboBox* input = Choice(
        "cbInputType", labels, [this] { return row_; }, [this](int row) { SelectSensorRow(row); });
    QComboBox* sentence = Choice(
        "cbSentence", {}, [] { return -1; }, [this](int index) { cbSentenceSelect(index); });
    // The sentences on offer differ from row to row, so the list is rebuilt at each showing. It
    // keeps the order of choices, which lets cbSentenceSelect use the index directly.
    OnShow([this, sentence] {
        sentence->clear();
        int chosen = -1;
        for (const SentenceId id : SensorRowTable()[row_].choices) {
            // The count before adding is the index the entry will get: the third choice lands at
            // 2. If none matches, -1 leaves the box blank.
            if (id == SentenceIdOf(settings_, Slot())) chosen = sentence->count();
            sentence->addItem(SentenceName(id));
        }
        sentence->setCurrentIndex(chosen);
    });
    QComboBox* port = Choice(
        "cbPort", PortChoices(), [this] { return Port(); }, [this](int chosen) { cbPortSelect(chosen); });
    QLineEdit* info = Text(
        "edSensorText", 20, [this] { return settings_.sensor_txt[static_cast<int>(Slot())]; },
        [this](const QString& text) { context_.sensors.SetInfoText(Slot(), text); });

    QVBoxLayout* column = Column({Form({{MakeCaption({}, "Data"), input},
                                        {MakeCaption({}, "Nmea"), sentence},
                                        {MakeCaption({}, "Input"), port},
                                        {kStretch, Column({MakeSpeedEntry(), MakeNetworkEntry()})},
                                        {MakeCaption({}, "Info"), info}}),
                                  kStretch});
    column->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    auto* editor = Named<QWidget>("TabInput");
    editor->setLayout(column);
    return editor;
}

QWidget* NmeaPage::MakeSpeedEntry() {
    QStringList speeds;
    for (int choice = 0; choice < std::ssize(kBaudChoices); ++choice) speeds << BaudText(choice);
    // Port 1 reads port_baud[0]. A port that is not serial has no entry there and shows choice 0.
    QComboBox* baud = Choice(
        "cbBaud", speeds,
        [this] { return IsSerialPort(Port()) ? ForcedBaud(settings_, Slot(), settings_.port_baud[Port() - 1]) : 0; },
        [this](int choice) { cbBaudSelect(choice); });
    QLabel* device = MakeCaption("txDevice");
    speed_entry_ = new QWidget;
    speed_entry_->setLayout(Row({baud, MakeCaption({}, "baud"), kStretch, device}));
    OnShow([=, this] {
        // A port that is not open draws no remark when it is the control unit's, which
        // cbPortSelect hands over separately.
        const bool missing = !context_.ports.IsOpen(Port()) && Port() != settings_.PortOf(SensorSlot::kControlUnit);
        const QString remark = missing ? " cannot be opened: see Platform.ini" : "";
        device->setText(IsSerialPort(Port()) ? context_.ports.DeviceOf(Port()) + remark : QString());
    });
    return speed_entry_;
}

QWidget* NmeaPage::MakeNetworkEntry() {
    QRadioButton* tcp = MakeRadioButton("rbTCP", "TCP");
    QRadioButton* udp = MakeRadioButton("rbUDP", "UDP");
    QLineEdit* address = Text(
        "edTcpIp", 15, [this] { return Address(); },
        [this](const QString& text) { StoreIpInput(text, NetworkPort()); });
    QLineEdit* port = Text(
        "edIpPort", 5, [this] { return QString::number(NetworkPort()); },
        [this](const QString& text) { StoreIpInput(Address(), LeadingInt(text)); });
    port->setValidator(new QRegularExpressionValidator(QRegularExpression("\\d*"), port));
    port->setFixedWidth(64);
    ip_port_ = port;
    tcp_ip_ = address;
    QPushButton* test = MakeButton("btnTestIp", "Test");
    network_entry_ = Named<QWidget>("pnTcp");
    network_entry_->setLayout(Row({tcp, udp, address, MakeCaption({}, "port"), port, test}));

    connect(tcp, &QRadioButton::clicked, this, &NmeaPage::rbTCPClick);
    connect(udp, &QRadioButton::clicked, this, &NmeaPage::rbUDPClick);
    connect(test, &QPushButton::clicked, this, &NmeaPage::btnTestIpClick);
    OnShow([=, this] {
        // The address can be typed for TCP only, and the field's state then picks the radio
        // button. setChecked emits no clicked signal, so this refresh does not run rbTCPClick or
        // rbUDPClick.
        address->setEnabled(wants_tcp_ || Address() != kUdpAddress);
        (address->isEnabled() ? tcp : udp)->setChecked(true);
    });
    return network_entry_;
}

/// Starts a test of the selected network line, or ends a TCP test that is connected.
void NmeaPage::rbTCPClick() {
    // Nothing is stored yet. Until a new address is typed the old one stays, and without this flag
    // ShowSettings would put a line with kUdpAddress back to UDP.
    wants_tcp_ = true;
    ShowSettings();
    tcp_ip_->setFocus();
    tcp_ip_->selectAll();
}

/// A UDP line listens on every address of the console.
void NmeaPage::rbUDPClick() {
    wants_tcp_ = false;
    StoreIpInput(kUdpAddress, NetworkPort());
    ShowSettings();
}

void NmeaPage::btnTestIpClick() {
    // Clearing comes first, so that a message sent while Toggle runs stays on the lines.
    received_->btnClearClick();
    received_->ShowNetworkTest(context_.network.Toggle());
}

QString NmeaPage::Address() const {
    return IsNetworkPort(Port()) ? settings_.tcp_adr[NetworkLineOf(Port())] : QString();
}

// A negative stored port counts as none: -1 gives 0, the same as a port that is not a network
// line.
int NmeaPage::NetworkPort() const {
    return IsNetworkPort(Port()) ? std::max(settings_.tcp_port[NetworkLineOf(Port())], 0) : 0;
}

// Selects row 0 by a direct call even if it is current already, because the settings behind it are
// new and setCurrentCell alone would then emit nothing.
void NmeaPage::Reset() {
    tabs_->setCurrentIndex(0);
    SelectSensorRow(0);
    PaintGrid();
}

void NmeaPage::PaintGrid() {
    QPalette palette = grid_->palette();
    palette.setColor(QPalette::Base, CreamGround());
    palette.setColor(QPalette::AlternateBase, CreamGround(QApplication::palette().color(QPalette::AlternateBase)));
    if (palette != grid_->palette()) grid_->setPalette(palette);
}

void NmeaPage::changeEvent(QEvent* event) {
    // Day, dusk and night: the cream of the new scheme.
    if (event->type() == QEvent::PaletteChange) PaintGrid();
    SetupProgramPage::changeEvent(event);
}

// row_ must change first, as Slot and Port read it. FollowPort comes before ShowSettings because
// it clears wants_tcp_, from which the radio buttons are set.
void NmeaPage::SelectSensorRow(int row) {
    row_ = row;
    FollowPort();
    ShowSettings();
    ShowInputRowDetails();
    if (grid_->currentRow() != row) grid_->setCurrentCell(row, 0);
}

void NmeaPage::cbSentenceSelect(int index) {
    context_.sensors.SetSentence(Slot(), SensorRowTable()[row_].choices[index]);
    // An autopilot brings its own speed.
    if (Slot() == SensorSlot::kTrackControl) ReopenPort();
}

void NmeaPage::cbBaudSelect(int choice) {
    context_.sensors.SetBaud(Slot(), choice);
    ReopenPort();
}

void NmeaPage::cbPortSelect(int port) {
    // If SetPort returns false, the open port, the test and the entries stay as they are.
    // Otherwise Port already gives the new port, and the calls below act on that one.
    if (!context_.sensors.SetPort(Slot(), port)) return;
    ReopenPort();
    FollowPort();
    ShowInputRowDetails();
    if (Slot() == SensorSlot::kControlUnit) context_.ports.HandOverControlUnitPort();
}

void NmeaPage::ShowInputRowDetails() {
    const bool network = IsNetworkPort(Port());
    speed_entry_->setVisible(!network);
    network_entry_->setVisible(network);
    // A network line's test has just been closed, if one ran.
    received_->ShowRowKind(network);
}

void NmeaPage::StoreIpInput(const QString& address, int network_port) {
    context_.network.Close();
    context_.sensors.StoreIpInput(Slot(), address, network_port);
    // The line would repeat another: the engineer sees at once that it lost its port, even while still typing.
    if (network_port != 0 && NetworkPort() == 0) ip_port_->setText("0");
}

void NmeaPage::FollowPort() {
    wants_tcp_ = false;
    // A test that went on would pass off its sentences as the new line's.
    context_.network.Close();
    // The log takes its heading from parser.Selected(), so its Clear has to come after Select.
    context_.parser.Select(Port());
    received_->btnClearClick();
    log_->Clear();
}

void NmeaPage::ReopenPort() {
    if (IsSerialPort(Port())) context_.ports.OpenTestPort(Port());
    received_->btnClearClick();
}

void NmeaPage::FillGrid() {
    QList<QStringList> rows;
    for (const SensorRow& row : SensorRowTable()) rows << context_.sensors.RowTexts(row);
    grid_->SetRows(rows);
    sgInputDrawCell();
}

// Grid row and table index agree because FillGrid adds one row for each entry of SensorRowTable.
// The conflict is tested last and so outweighs seen data. With neither, an invalid role is stored,
// which takes away an earlier colour.
void NmeaPage::sgInputDrawCell() {
    for (int index = 0; index < grid_->rowCount(); ++index) {
        const SensorRow& row = SensorRowTable()[index];
        const bool data_seen = row.slot == SensorSlot::kControlUnit ? context_.ports.ControlUnitAnswers()
                                                                    : context_.parser.IsLit(row.slot);
        QVariant role;
        if (data_seen) role = static_cast<int>(index == row_ ? ColourRole::kGlyphGreen : ColourRole::kGlyphDarkGreen);
        if (context_.sensors.HasConflict(row)) role = static_cast<int>(ColourRole::kGlyphRed);
        for (int column = 0; column < grid_->columnCount(); ++column) {
            grid_->Cell(index, column)->setData(Qt::UserRole, role);
        }
    }
}

void NmeaPage::ShowActivity() {
    if (!isVisible()) return;
    received_->ShowLamps();
    sgInputDrawCell();
}

}  // namespace kestrova
