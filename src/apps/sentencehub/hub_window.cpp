/*
 * Builds the operator's window over a configuration and a hub that it holds by reference. Most
 * handlers write the operator's choice straight into the configuration and, where ports or outputs
 * are affected, then call the hub; the hub's signals come back as lamp colours, activity lines,
 * client counts and the end of the "Initiating" notice. One baud box and one filter list serve
 * whichever port is selected, so selecting a port reloads them. The operator's notes reach the
 * configuration only in SaveConfig, which also runs on closing. A 100 ms timer drives the hub
 * until then.
 */
#include "apps/sentencehub/hub_window.h"

#include <QCloseEvent>
#include <QHostInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QSpinBox>
#include <QTimer>

#include "widgets/controls/controls.h"

namespace kestrova {
namespace {

constexpr auto kTick = std::chrono::milliseconds(100);
constexpr int kLampSize = 14;
// The same limit as in HubConfig::SetText, so a note is not cut when it is saved.
constexpr int kLongestNote = 20;
constexpr int kLongestOffset = 500;
// The "$" and the five characters after it, as in "$GPGGA".
constexpr int kHeaderLength = 6;
// An item's position is the value stored in OutputGroup, so the order is part of the file format.
const QStringList kGroupItems{" - - -", "2001", "2002", "2003", "2004"};
// Here too the position is the stored value: 0, 1 and 2 for the three rates.
const QStringList kBaudItems{"4800", "9600", "38400"};
constexpr char kSiteNetwork[] = "172.31.3";

// "COM 1" is item 0, so a choice from this list is stored as the zero-based port number that
// HubConfig::IsKvPort compares with.
QStringList PortNames() {
    QStringList names;
    for (int port = 1; port <= kHubPorts; ++port) names << QString("COM %1").arg(port);
    return names;
}

/// 255 chooses nothing.
void ShowChoice(QComboBox* box, std::uint8_t index) {
    // Any other value past the last item does the same: a baud byte of 7 leaves the three-item box
    // empty.
    box->setCurrentIndex(index < box->count() ? index : -1);
}

// The reverse of ShowChoice. A stored value that the box could not show comes back as 255, not as
// it was.
std::uint8_t ChoiceOf(const QComboBox* box) {
    return box->currentIndex() < 0 ? kNoChoice : static_cast<std::uint8_t>(box->currentIndex());
}

}  // namespace

HubWindow::HubWindow(HubConfig& config, NmeaHub& hub, QString config_path)
    : config_(config), hub_(hub), config_path_(std::move(config_path)), timer_(new QTimer(this)) {
    setObjectName("Form1");
    caption_ = "Kestrova Nmea port IP server v.2.4 on ";
    setWindowTitle(caption_);
    setAutoFillBackground(true);

    init_ = MakeLabel("txInit", "Initiating - wait !", TextStyle::kStrong);
    options_button_ = MakeToggle("btnVBW", "Options");
    QPushButton* save = MakeButton("btnSave", "Save configuration");
    options_ = MakeOptionsPanel();
    options_->setVisible(false);

    auto* layout = Column(
        {Row({MakePortTable(), MakeSelectedPortPanel()}), options_, Row({init_, kStretch, options_button_, save})});
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    setLayout(layout);

    connect(save, &QPushButton::clicked, this, &HubWindow::btnSaveClick);
    connect(options_button_, &QPushButton::clicked, this, &HubWindow::btnVBWClick);
    connect(&hub_, &NmeaHub::LampChanged, this, &HubWindow::PaintLamp);
    connect(&hub_, &NmeaHub::ActivityLine, this, &HubWindow::ShowActivityLine);
    connect(&hub_, &NmeaHub::ClientCountChanged, this,
            [this](int group, int count) { client_counts_[group - 1]->setText(QString::number(count)); });
    connect(&hub_, &NmeaHub::Restarted, init_, &QLabel::hide);
    timer_->setObjectName("Timer1");
    connect(timer_, &QTimer::timeout, &hub_, &NmeaHub::Timer1Timer);

    // The restore works through the member pointers, so the panels must all have been made before
    // it.
    RestoreControls();
    timer_->start(kTick);
}

HubWindow::~HubWindow() = default;

QWidget* HubWindow::MakePortTable() {
    auto* table = new QWidget;
    auto* grid = new QGridLayout(table);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(kGap);
    grid->setVerticalSpacing(2);
    constexpr int kColumns = 2;
    constexpr int kRowsPerColumn = kHubPorts / kColumns;
    constexpr int kCellsPerPort = 4;
    for (int port = 0; port < kHubPorts; ++port) {
        const QString number = QString::number(port + 1);
        port_buttons_[port] = MakeRadioButton("rbPos" + number, "COM " + number);
        lamps_[port] = Named<QFrame>("pn" + number);
        lamps_[port]->setFixedSize(kLampSize, kLampSize);
        lamps_[port]->setFrameShape(QFrame::Box);
        // PaintLamp colours the lamp through its Window role, which the frame fills in only with
        // this on.
        lamps_[port]->setAutoFillBackground(true);
        group_boxes_[port] = MakeComboBox("cbPos" + number, kGroupItems);
        texts_[port] = Named<QLineEdit>("edTxt" + number);
        texts_[port]->setMaxLength(kLongestNote);
        const int row = port % kRowsPerColumn;
        // Four cells per port, twelve ports per half: COM 14 is port 13, which gives row 1 and
        // first column 4.
        const int column = port / kRowsPerColumn * kCellsPerPort;
        grid->addWidget(port_buttons_[port], row, column);
        grid->addWidget(lamps_[port], row, column + 1);
        grid->addWidget(group_boxes_[port], row, column + 2);
        grid->addWidget(texts_[port], row, column + 3);
        // clicked comes from the operator only, not from setChecked, which is why RestoreControls
        // calls the handler itself.
        connect(port_buttons_[port], &QRadioButton::clicked, this, [this, port] { rbPos1Click(port); });
        // activated is likewise silent when code sets the index, so showing the stored groups does
        // not request a restart.
        connect(group_boxes_[port], &QComboBox::activated, this, &HubWindow::cbPos1Change);
        // Records the state as well as the colour, so that a later palette change can repaint the
        // lamp.
        PaintLamp(port, Lamp::kClosed);
    }
    return table;
}

QWidget* HubWindow::MakeSelectedPortPanel() {
    auto* panel = new QWidget;
    baud_ = MakeComboBox("cbBaud", kBaudItems);
    all_ = MakeCheckBox("ckNmea", "All");
    filter_ = Named<QListWidget>("cklNmea");
    for (int index = 0; index < kFilterTypeCount; ++index) {
        // Each type takes four characters and the "$" is skipped: index 3 reads characters 13 to
        // 15, "GGA". The row is therefore one less than the filter index.
        auto* item = new QListWidgetItem(QString(kFilterTypes).mid(index * 4 + 1, 3), filter_);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        // An item shows a check box only once it has a check state.
        item->setCheckState(Qt::Unchecked);
    }
    filter_->setMinimumWidth(90);

    auto* udp_column = new QVBoxLayout;
    auto* count_form = new QGridLayout;
    for (int group = 1; group <= kOutputGroups; ++group) {
        const QString number = QString::number(group);
        udp_[group - 1] = MakeCheckBox("ckUdp" + number, QString::number(2000 + group));
        udp_column->addWidget(udp_[group - 1]);
        client_counts_[group - 1] = MakeLabel("txClinum" + number, "0", TextStyle::kValue);
        count_form->addWidget(MakeCaption("lbClinum" + number, QString("%1:").arg(2000 + group)), group - 1, 0);
        count_form->addWidget(client_counts_[group - 1], group - 1, 1);
        // The flag is stored and the outputs are started before the note about UDP appears.
        connect(udp_[group - 1], &QCheckBox::clicked, this, [this, group] {
            ckUdp1Click(group);
            ckUdp1MouseUp(group);
        });
    }

    auto* activity = new QVBoxLayout;
    activity->setSpacing(1);
    activity->addWidget(MakeCaption("lbActivity", "Data activity:"));
    for (int label = 0; label < kActivityLabels; ++label) {
        activity_[label] = MakeLabel("Tx" + QString::number(label + 1));
        // Narrow, so that a whole sentence of 82 characters fits.
        activity_[label]->setFont(FontOf(TextStyle::kCaption));
        activity_[label]->setMinimumWidth(440);
        // Received text could otherwise be taken for rich text and shown with parts missing.
        activity_[label]->setTextFormat(Qt::PlainText);
        activity->addWidget(activity_[label]);
    }
    QPushButton* clear = MakeButton("btClear", "Clear");
    activity->addLayout(Row({kStretch, clear}));
    activity->addStretch();

    auto* layout = Row(
        {Column({baud_, all_, filter_}),
         Column({MakeSection("gbUdp", "UDP", udp_column), MakeSection("gbClients", "Clients", count_form), kStretch}),
         activity});
    layout->setContentsMargins(0, 0, 0, 0);
    panel->setLayout(layout);

    connect(baud_, &QComboBox::activated, this, &HubWindow::cbBaudChange);
    connect(all_, &QCheckBox::clicked, this, &HubWindow::ckNmeaClick);
    // Unlike clicked and activated, itemChanged also fires when code sets a check mark;
    // cklNmeaClick uses restoring_ to tell the two apart.
    connect(filter_, &QListWidget::itemChanged, this, &HubWindow::cklNmeaClick);
    connect(clear, &QPushButton::clicked, this, &HubWindow::btClearClick);
    return panel;
}

QWidget* HubWindow::MakeOptionsPanel() {
    auto* panel = Named<QWidget>("pnVBW");
    auto* vbw = MakeCheckBox("ckVBW", "Synthesize VBW");
    auto* rot = MakeCheckBox("ckROT", "Synthesize ROT");
    auto* cog = MakeComboBox("cbVBWcog", PortNames());
    auto* heading = MakeComboBox("cbVBWhdg", PortNames());
    auto* forward = Named<QSpinBox>("seVBWforw");
    auto* aft = Named<QSpinBox>("seVBWaft");
    for (QSpinBox* offset : {forward, aft}) offset->setRange(0, kLongestOffset);
    QGroupBox* conning = MakeSection("gbConning", "Conning data",
                                     Form({{vbw, rot},
                                           {MakeCaption("lbVBWcog", "SOG/COG"), cog},
                                           {MakeCaption("lbVBWhdg", "HDG"), heading},
                                           {MakeCaption("lbVBWforw", "Forward m"), forward},
                                           {MakeCaption("lbVBWaft", "Aft m"), aft}}));
    // These values are kept for the conning display; this server makes no sentence of them.
    conning->setEnabled(false);
    auto* kv = MakeCheckBox("ckKV", "KV VDR to Lodex $PZWQA");
    auto* kv_port = MakeComboBox("cbKVport", PortNames());
    QGroupBox* conversion = MakeSection("gbConversion", "Sentence conversion", Column({kv, kv_port, kStretch}));
    auto* layout = Row({conning, conversion, kStretch});
    layout->setContentsMargins(0, 0, 0, 0);
    panel->setLayout(layout);

    // The controls are filled before their signals are connected, so showing a value does not
    // write it back. A stored offset of 600 appears as 500, the top of the range, yet stays 600 in
    // the configuration unless the box is changed.
    vbw->setChecked(config_.SynthesizeVbw() != 0);
    rot->setChecked(config_.SynthesizeRot() != 0);
    ShowChoice(cog, config_.VbwCogPort());
    ShowChoice(heading, config_.VbwHeadingPort());
    forward->setValue(config_.ForwardOffset());
    aft->setValue(config_.AftOffset());
    kv->setChecked(config_.KvConversion() != 0);
    ShowChoice(kv_port, config_.KvPort());

    connect(vbw, &QCheckBox::clicked, this, [this](bool on) { config_.SynthesizeVbw() = on; });  // ckVBWClick
    connect(rot, &QCheckBox::clicked, this, [this](bool on) { config_.SynthesizeRot() = on; });  // ckROTClick
    connect(cog, &QComboBox::activated, this, [this, cog] { config_.VbwCogPort() = ChoiceOf(cog); });
    connect(heading, &QComboBox::activated, this, [this, heading] { config_.VbwHeadingPort() = ChoiceOf(heading); });
    // The boxes' range keeps an offset within the record's 16 bits.
    connect(forward, &QSpinBox::valueChanged, this,
            [this](int metres) { config_.SetForwardOffset(static_cast<std::int16_t>(metres)); });
    connect(aft, &QSpinBox::valueChanged, this,
            [this](int metres) { config_.SetAftOffset(static_cast<std::int16_t>(metres)); });
    connect(kv, &QCheckBox::clicked, this, [this](bool on) { config_.KvConversion() = on; });  // ckKVClick
    // With no choice the stored 255 matches none of the ports 0 to 23, so no port is read as the
    // recorder's.
    connect(kv_port, &QComboBox::activated, this, [this, kv_port] { config_.KvPort() = ChoiceOf(kv_port); });
    return panel;
}

// Brings the controls into line with the configuration. The setters used here do not emit the
// signals that the handlers listen to, apart from the filter list's itemChanged, for which
// restoring_ is set.
void HubWindow::RestoreControls() {
    restoring_ = true;
    port_buttons_[0]->setChecked(true);
    // COM 1 is always the port selected at the start, even if UpdatePortButtons then disables its
    // button because it has no output group.
    rbPos1Click(0);
    for (int port = 0; port < kHubPorts; ++port) {
        ShowChoice(group_boxes_[port], config_.OutputGroup(port));
        texts_[port]->setText(config_.Text(port));
    }
    for (int group = 1; group <= kOutputGroups; ++group) {
        udp_[group - 1]->setChecked(config_.Udp(group));
        client_counts_[group - 1]->setEnabled(!config_.Udp(group));
    }
    UpdatePortButtons();
    restoring_ = false;
}

// Makes `port` the selected one and loads its baud rate and filter into the shared controls. The
// hub is told first, since the other handlers ask it which port they are to change.
void HubWindow::rbPos1Click(int port) {
    hub_.SetSelectedPort(port);
    // The old value is put back at the end rather than false, because RestoreControls calls this
    // while its own restore is still going on.
    const bool restoring = std::exchange(restoring_, true);
    ShowChoice(baud_, config_.Baud(port));
    all_->setChecked(config_.Filter(port, 0) != 0);
    filter_->setEnabled(config_.Filter(port, 0) == 0);
    for (int index = 1; index <= kFilterTypeCount; ++index) {
        filter_->item(index - 1)->setCheckState(config_.Filter(port, index) ? Qt::Checked : Qt::Unchecked);
    }
    restoring_ = restoring;
    // The lines shown so far came from the port selected before.
    btClearClick();
}

void HubWindow::cbPos1Change() {
    // All ports are read again, not just the changed one, so a box without a choice stores 255.
    for (int port = 0; port < kHubPorts; ++port) config_.OutputGroup(port) = ChoiceOf(group_boxes_[port]);
    // This stores the baud box for the selected port once more and requests the restart that the
    // new group needs.
    cbBaudChange();
    UpdatePortButtons();
}

// Also the common path for a changed output group. The notice is shown and the rate stored before
// the request, so that the hub finds the new value and its Restarted signal, which hides the
// notice, cannot come too early.
void HubWindow::cbBaudChange() {
    init_->show();
    config_.Baud(hub_.SelectedPort()) = ChoiceOf(baud_);
    hub_.RequestRestart();
    btClearClick();
}

void HubWindow::btClearClick() {
    for (int label = 0; label < kActivityLabels; ++label) {
        activity_[label]->clear();
        // An empty header is what marks a label as free for ShowActivityLine, so text and header
        // must be cleared together.
        headers_[label].clear();
    }
}

void HubWindow::ckNmeaClick() {
    // Only entry 0 changes. The ticks of the single types are kept and count again once "All" is
    // off.
    config_.Filter(hub_.SelectedPort(), 0) = all_->isChecked();
    filter_->setEnabled(!all_->isChecked());
}

void HubWindow::cklNmeaClick(QListWidgetItem* item) {
    // rbPos1Click is loading the list; these changes come from the configuration and need not go
    // back to it.
    if (restoring_) return;
    // Row 0 is filter index 1, as index 0 belongs to "All".
    config_.Filter(hub_.SelectedPort(), filter_->row(item) + 1) = item->checkState() == Qt::Checked;
}

void HubWindow::ckUdp1Click(int group) {
    const bool on = udp_[group - 1]->isChecked();
    // Stored before StartOutputs, so that the hub starts the group with the new setting.
    config_.Udp(group) = on;
    client_counts_[group - 1]->setEnabled(!on);
    hub_.StartOutputs();
}

void HubWindow::ckUdp1MouseUp(int group) {
    // Switching UDP off needs no note.
    if (!udp_[group - 1]->isChecked()) return;
    boxes_.Tell(PromptIcon::Warning, "Note !",
                "Only one client per computer possible !\r\nIf more than one needed, use TCP.");
}

void HubWindow::btnVBWClick() {
    options_->setVisible(options_button_->isChecked());
}

bool HubWindow::SaveConfig() {
    // No handler follows the note fields, so this is where typed notes enter the configuration;
    // anything that saves must come through here.
    for (int port = 0; port < kHubPorts; ++port) config_.SetText(port, texts_[port]->text());
    if (SaveHubConfig(config_path_, config_)) return true;
    boxes_.Tell(PromptIcon::Error, "Error !", "The configuration could not be saved to " + config_path_ + ".");
    return false;
}

void HubWindow::UpdatePortButtons() {
    for (int port = 0; port < kHubPorts; ++port) {
        // Index 0 is no group and -1 no choice; only ports feeding 2001 to 2004 can be selected.
        port_buttons_[port]->setEnabled(group_boxes_[port]->currentIndex() > 0);
    }
}

void HubWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormShow();
}

// The lookup does not block: the title is set when the answer arrives. Passing the window as
// context drops the answer if the window is gone by then.
void HubWindow::FormShow() {
    // Our own addresses, as the resolver lists them, up to the first on the ship's network.
    QHostInfo::lookupHost(QHostInfo::localHostName(), this, [this](const QHostInfo& info) {
        // Starts from the bare title each time, so that showing the window again does not append
        // the addresses twice.
        QString caption = caption_;
        for (const QHostAddress& address : info.addresses()) {
            if (address.protocol() != QAbstractSocket::IPv4Protocol) continue;
            caption += address.toString();
            if (address.toString().contains(kSiteNetwork)) break;
        }
        setWindowTitle(caption);
    });
}

// On the first failed save the exchange returns false and the close is refused; on the next it
// returns true and the window closes without saving. A successful save skips the exchange.
void HubWindow::closeEvent(QCloseEvent* event) {
    // A failed save keeps the window once, so that the operator sees why.
    if (!SaveConfig() && !std::exchange(close_despite_failed_save_, true)) {
        event->ignore();
        return;
    }
    // Stopped before the ports are closed, so that no further tick reaches the hub.
    timer_->stop();
    hub_.CloseSerialPorts();
    event->accept();
}

// Lamps and activity lines carry colours worked out from the earlier palette, which do not follow
// a new one by themselves. They are set again from the remembered states and tones.
void HubWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::PaletteChange) return;
    for (int port = 0; port < kHubPorts; ++port) PaintLamp(port, lamp_states_[port]);
    for (int label = 0; label < kActivityLabels; ++label) {
        QPalette colours = activity_[label]->palette();
        colours.setColor(QPalette::WindowText, ToneColour(tones_[label]));
        activity_[label]->setPalette(colours);
    }
}

// Reads the window's palette, not a label's, because the labels' text colour has been overwritten
// with earlier tones.
QColor HubWindow::ToneColour(LineTone tone) const {
    switch (tone) {
        case LineTone::kPassed: return palette().color(kAccentRole);
        case LineTone::kHeld: return palette().color(QPalette::WindowText);
        case LineTone::kError:
            return Legible(AppliedColours()[ColourRole::kGlyphRed], palette().color(QPalette::Window));
    }
    return {};
}

// Gives each header a label of its own, so that a repeated sentence type replaces its line instead
// of scrolling. Labels fill from the top, so the first free one is reached only after every header
// in use has been compared.
void HubWindow::ShowActivityLine(const QByteArray& line, LineTone tone) {
    const QByteArray header = line.left(kHeaderLength);
    // Once the first 14 labels belong to other headers, the remaining types take turns in the
    // last.
    int slot = kActivityLabels - 1;
    for (int label = 0; label < kActivityLabels - 1; ++label) {
        if (headers_[label].isEmpty() || headers_[label] == header) {
            slot = label;
            break;
        }
    }
    headers_[slot] = header;
    tones_[slot] = tone;
    QPalette colours = activity_[slot]->palette();
    colours.setColor(QPalette::WindowText, ToneColour(tone));
    activity_[slot]->setPalette(colours);
    // Latin-1 has a character for every byte value, so damaged input still shows byte for byte.
    activity_[slot]->setText(QString::fromLatin1(line));
}

void HubWindow::PaintLamp(int port, Lamp lamp) {
    // Remembered for changeEvent, which paints the same state in new colours.
    lamp_states_[port] = lamp;
    QColor colour;
    switch (lamp) {
        case Lamp::kClosed: colour = palette().color(kLineRole); break;
        case Lamp::kOpen: colour = palette().color(QPalette::Button); break;
        case Lamp::kLine:
            colour = Legible(AppliedColours()[ColourRole::kGlyphGreen], palette().color(QPalette::Window));
            break;
    }
    QPalette colours = lamps_[port]->palette();
    colours.setColor(QPalette::Window, colour);
    lamps_[port]->setPalette(colours);
}

}  // namespace kestrova
