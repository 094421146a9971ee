/*
 * Shows the traffic of the selected port in a floating window until a set number of lines is
 * reached. The test parser delivers raw reads and whole lines side by side, and the Raw box
 * decides which of the two goes into the memo; line errors go in either way. Clear writes a new
 * heading and resets the count, so it has to follow a change of port, format or limit. Nothing is
 * collected while the window is hidden.
 */
#include "apps/setup/windows/nmea_log.h"

#include <QPlainTextEdit>

#include "apps/setup/windows/setup_page.h"
#include "platform/files.h"
#include "platform/text.h"

namespace kestrova {

TNmeaLog::TNmeaLog(SetupContext& context)
    : FloatingWindow(context.host, "NmeaLog", "Nmea test"),
      context_(context),
      memo_(Named<QPlainTextEdit>("Memo1")),
      raw_(MakeCheckBox("ckRaw", "Raw")) {
    memo_->setReadOnly(true);
    memo_->setContextMenuPolicy(Qt::NoContextMenu);
    memo_->setMinimumSize(700, 330);
    QComboBox* lines = MakeComboBox("cbLines", {"    10", "    20", "    50", "  100", "  200", "  500", "1000"});
    // Entry 2 is 50, the value limit_ starts with. setCurrentIndex does not emit activated, so the
    // two must be kept equal by hand.
    lines->setCurrentIndex(2);
    QPushButton* clear = MakeButton("btnClear", "Clear");
    QPushButton* save = MakeButton("btnSave", "Save");
    QPushButton* exit = MakeButton("btnExit", "Exit");
    Body()->addLayout(
        Column({memo_, Row({MakeCaption({}, "Sentences:"), lines, raw_, kStretch, ButtonRow({clear, save, exit})})}));

    connect(lines, &QComboBox::activated, this, [this, lines] {
        limit_ = LeadingInt(lines->currentText());
        Clear();
    });
    connect(raw_, &QCheckBox::clicked, this, &TNmeaLog::Clear);
    connect(clear, &QPushButton::clicked, this, &TNmeaLog::Clear);
    connect(save, &QPushButton::clicked, this, &TNmeaLog::Save);
    connect(exit, &QPushButton::clicked, this, &QWidget::hide);
    connect(this, &FloatingPanel::Shown, this, [this] {
        move(Host().ChartArea().bottomRight() - rect().bottomRight());
        // Setting the box from code emits no clicked signal, so Clear is called here as well.
        raw_->setChecked(false);
        Clear();
    });

    connect(&context.parser, &TestParser::RawRead, this, [this](const QString& text) {
        if (raw_->isChecked()) Add(text);
    });
    connect(&context.parser, &TestParser::LineReceived, this, [this](const QString&, const QString& line) {
        if (!raw_->isChecked()) Add(line);
    });
    connect(&context.ports, &PortTester::LineErrors, this, &TNmeaLog::Add);
}

QString TNmeaLog::PortText() const {
    const int port = context_.parser.Selected();
    const Settings& settings = context_.settings;
    if (IsNetworkPort(port)) {
        const int line = NetworkLineOf(port);
        return Format("IP %d: addr. %s  port %d", line + 1, settings.tcp_adr[line], settings.tcp_port[line]);
    }
    // Port 0 has no entry in port_baud and is shown with kNoBaud; port 2 reads port_baud[1].
    return Format("%s  %s baud", SerialPortChoices()[port], BaudText(port ? settings.port_baud[port - 1] : kNoBaud));
}

void TNmeaLog::Clear() {
    memo_->setPlainText(PortText() + QDateTime::currentDateTime().toString(", dddd d MMMM yyyy HH:mm:ss") + "\n ");
    count_ = 0;
}

void TNmeaLog::Add(const QString& line) {
    // A full page drops what follows instead of scrolling: with a limit of 50 the 51st line is
    // lost.
    if (isHidden() || count_ >= limit_) return;
    ++count_;
    memo_->appendPlainText(line.trimmed());
}

void TNmeaLog::Save() {
    context_.ChooseFile(
        {.mode = FileRequest::Mode::kSave, .title = "Save", .patterns = {"*.txt"}}, [this](const QString& path) {
            if (SaveTextLines(path, memo_->toPlainText().split('\n'))) return;
            context_.prompts.Tell(PromptIcon::Error, "Error Encountered", "The log could not be saved as " + path);
        });
}

}  // namespace kestrova
