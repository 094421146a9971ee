#include "apps/setup/linktest/test_parser.h"

#include "apps/setup/linktest/sentence_checks.h"
#include "apps/setup/model/sensor_rows.h"
#include "core/text/sentence.h"
#include "nmea/input/sentence.h"
#include "platform/text.h"

namespace kestrova {
namespace {

constexpr int kLampTicks = 15;
constexpr int kLongestLogLine = 120;
constexpr char kAck = 0x06;
constexpr char kNak = 0x15;

}  // namespace

bool TestParser::ParseTestInput(int port, const QByteArray& piece) {
    if (port == selected_) Q_EMIT RawRead(FromCp1252(piece));
    if (port == settings_.PortOf(SensorSlot::kMonitorControl) && (piece.contains(kAck) || piece.contains(kNak))) {
        Light(SensorSlot::kMonitorControl);
    }
    QByteArray& line = lines_[port - 1];
    if (piece.startsWith('$')) line.clear();
    for (const char byte : piece) {
        if (line.isEmpty() && byte != '$' && byte != '!') continue;
        if (line.isEmpty() && port == selected_) line_hidden_ = false;
        if (byte == '\r') {
            EndLine(port, std::exchange(line, {}));
        } else if (std::cmp_less(line.size(), kMaxSentenceLength)) {
            line += byte;
        } else {
            line.clear();
        }
    }
    return piece.contains('\r');
}

void TestParser::EndLine(int port, const QByteArray& line) {
    const qsizetype star = line.indexOf('*');
    const QByteArray text = star < 0 ? line : line.left(star);
    const int computed = SentenceChecksum(text.mid(1));
    // Only the selected port's checksums are compared: there the engineer sees why a lamp stays dark, while the
    // other rows show that something of the right kind arrives.
    const bool selected = port == selected_;
    const bool sound = !selected || star < 0 || line.mid(star + 1, 2).toUpper() == FormatBytes("%02X", computed);
    if (sound) {
        for (const SensorSlot slot : SlotsServedBy(AsView(text), port, settings_)) Light(slot);
    }

    if (!selected || line_hidden_) return;
    const QString shown = FromCp1252(line);
    const QString logged = shown.left(kLongestLogLine);
    // A serial port without a speed is not in use: the log follows it, the received-data lines do not.
    const bool on_panel = !IsSerialPort(port) || settings_.port_baud[port - 1] > kNoBaud;
    Q_EMIT LineReceived(!on_panel ? QString()
                        : sound   ? shown
                                  : Format("(*%02X) ", computed) + shown,
                        sound ? logged : logged + Format(" CRC error(*%02X)", computed));
}

void TestParser::Light(SensorSlot slot) {
    lamps_[static_cast<int>(slot)] = kLampTicks;
}

void TestParser::AgeLamps() {
    for (int& ticks : lamps_) ticks = std::max(ticks - 1, 0);
}

}  // namespace kestrova
