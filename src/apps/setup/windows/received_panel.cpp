/*
 * Draws a lamp for each serial port and one for the network, and a sheet with the latest sentences
 * of the selected port. Sentences arrive by signal from the parser and are sorted by address, an
 * address keeping its line until btnClearClick. The last line is shared by sentences that found no
 * place, line errors and the network tester's state. The sheet is cream for a serial row or a
 * started network test, and has the window face for a stopped one.
 */
#include "apps/setup/windows/received_panel.h"

#include <QApplication>
#include <QGroupBox>

#include "core/colours/colour_maths.h"
#include "platform/text.h"
#include "widgets/controls/controls.h"

namespace kestrova {
namespace {

constexpr int kAddressLength = 6;

// A closed lamp is also disabled, so its text takes the palette's disabled colour, which FillLabel
// leaves alone.
void ShowLamp(QLabel* lamp, LinkLamp state) {
    const ChartColours& colours = AppliedColours();
    lamp->setEnabled(state != LinkLamp::kClosed);
    switch (state) {
        case LinkLamp::kClosed: return FillLabel(lamp, colours[ColourRole::kGlyphGrey]);
        case LinkLamp::kOpen: return FillLabel(lamp, colours.Windows().face);
        case LinkLamp::kData: return FillLabel(lamp, colours[ColourRole::kGlyphGreen]);
        case LinkLamp::kFault: return FillLabel(lamp, colours[ColourRole::kGlyphRed]);
    }
}

}  // namespace

// Without a field the window background is tinted. The sensor table also passes its alternate row
// colour, so that both stripes turn cream.
QColor CreamGround(std::optional<QColor> field) {
    // A touch of yellow in the scheme's field colour: cream by day, and no brighter than a field at night.
    constexpr double kCreamShare = 0.25;
    const ChartColours& colours = AppliedColours();
    return MixColours(colours[ColourRole::kLightYellow], kCreamShare,
                      field.value_or(colours.Windows().window.background));
}

// Starts from the application's palette, not the label's, so that the ink of an earlier state does
// not linger. With an invalid ink, a legible one is derived from the normal text colour. The lamps
// come through here at each refresh, hence the test that skips an unchanged palette.
void FillLabel(QLabel* label, const QColor& ground, const QColor& ink) {
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Window, ground);
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::WindowText,
                         ink.isValid() ? ink : Legible(palette.color(group, QPalette::WindowText), ground));
    }
    label->setAutoFillBackground(true);
    if (palette != label->palette()) label->setPalette(palette);
}

ReceivedPanel::ReceivedPanel(SetupContext& context) : context_(context) {
    // Building the layout fills lamps_, lines_ and sheet_, so it has to precede the connections
    // that take labels out of lines_.
    setLayout(Column({MakeSection({}, "Port activity", MakeLamps()),
                      MakeSection({}, "Received data on selected port", Column({MakeLines()}))}));
    static_cast<QBoxLayout*>(layout())->setStretch(1, 1);

    connect(&context.parser, &TestParser::LineReceived, this, &ReceivedPanel::ShowSentenceName);
    connect(&context.ports, &PortTester::LineErrors, lines_.back(), &QLabel::setText);
    connect(&context.network, &NetworkTester::StateChanged, lines_.back(), &QLabel::setText);
    // This line can also belong to the last address that got a place; the newer text replaces the
    // older.
    connect(&context.network, &NetworkTester::Failed, lines_[kLineCount - 2], &QLabel::setText);
}

QLayout* ReceivedPanel::MakeLamps() {
    QHBoxLayout* row = Row({});
    for (int port = 1; port <= std::ssize(lamps_); ++port) {
        const bool serial = IsSerialPort(port);
        // The lamp after the serial ones stands for the network, and ShowLamps relies on it being
        // lamps_.back().
        QLabel* lamp = serial ? MakeLabel(Format("pn%d", port), QString::number(port)) : MakeLabel("pnIp", "IP");
        if (serial) lamp->setToolTip(context_.ports.DeviceOf(port));
        lamp->setAlignment(Qt::AlignCenter);
        lamp->setFixedHeight(kControlHeight - kGap);
        row->addWidget(lamps_[port - 1] = lamp, 1);
    }
    return row;
}

QWidget* ReceivedPanel::MakeLines() {
    auto* sheet = sheet_ = Named<QWidget>("pnTest");
    sheet->setBackgroundRole(QPalette::Base);
    sheet->setAutoFillBackground(true);
    QVBoxLayout* column = Column({});
    column->setContentsMargins(kGap, kGap, kGap, kGap);
    column->setSpacing(0);
    for (int i = 0; i < kLineCount; ++i) {
        lines_[i] = MakeLabel(Format("Tx%d", i + 1), {}, TextStyle::kCaption);
        // The ignored width keeps a long sentence from widening the panel.
        lines_[i]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        column->addWidget(lines_[i], 1);
    }
    sheet->setLayout(column);
    return sheet;
}

void ReceivedPanel::ShowSentenceName(const QString& line) {
    if (line.isEmpty()) return;
    // A line that starts with $GPRMC, has the address $GPRMC. With n lines, the first n - 1
    // addresses get a place each, in order of arrival. Later ones are not noted, so indexOf gives
    // -1 and they overwrite each other on the last line.
    const QString address = line.left(kAddressLength);
    if (!addresses_.contains(address) && addresses_.size() < kLineCount - 1) addresses_ << address;
    const qsizetype index = addresses_.indexOf(address);
    (index < 0 ? lines_.back() : lines_[index])->setText(line);
}

void ReceivedPanel::btnClearClick() {
    context_.parser.StopDisplayLine();
    // Labels and addresses are cleared together: a kept address would hold on to its blank line,
    // and new ones would start further down.
    addresses_.clear();
    for (QLabel* line : lines_) line->clear();
}

void ReceivedPanel::ShowNetworkTest(NetworkTester::Toggled toggled) {
    if (toggled == NetworkTester::Toggled::kNothing) return;
    network_test_ = toggled;
    PaintSheet();
}

void ReceivedPanel::ShowRowKind(bool network) {
    // A serial row is painted like a started test, as it has no test to start; a network row
    // begins as stopped until Test is pressed.
    network_test_ = network ? NetworkTester::Toggled::kStopped : NetworkTester::Toggled::kStarted;
    PaintSheet();
}

void ReceivedPanel::PaintSheet() {
    if (network_test_ == NetworkTester::Toggled::kNothing) return;
    const QColor ground =
        network_test_ == NetworkTester::Toggled::kStarted ? CreamGround() : AppliedColours().Windows().face;
    QPalette palette = sheet_->palette();
    palette.setColor(QPalette::Base, ground);
    if (palette != sheet_->palette()) sheet_->setPalette(palette);
}

void ReceivedPanel::changeEvent(QEvent* event) {
    // Day, dusk and night: the sheet keeps its meaning in the new scheme's colours.
    if (event->type() == QEvent::PaletteChange) PaintSheet();
    QWidget::changeEvent(event);
}

void ReceivedPanel::ShowLamps() {
    for (int port = 1; port <= kSerialPortCount; ++port) ShowLamp(lamps_[port - 1], context_.ports.LampOf(port));
    ShowLamp(lamps_.back(), context_.network.Lamp());
}

}  // namespace kestrova
