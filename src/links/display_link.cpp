#include "links/display_link.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QThread>

#include "platform/files.h"
#include "platform/ini_file.h"
#include "platform/text.h"

namespace kestrova {
namespace {

constexpr char kStart = '\x07';
constexpr int kHeaderLength = 7;
constexpr int kShortestBlockReply = 11;
constexpr int kShortestReply = 9;
constexpr unsigned long kSecondChanceMs = 40;
constexpr std::array kLevels{255, 140, 82};
constexpr int kPresetBaud = 19200;

/// Drops the tool's own request when the line gave it back, and finds the reply by its letters. The reply then
/// starts two bytes before them.
std::optional<qsizetype> FindReply(QByteArray& received, QByteArrayView letters) {
    const QByteArray echo = QByteArray("\x07\xFF", 2) + letters.toByteArray();
    if (received.contains(echo)) received.remove(0, kHeaderLength);
    const qsizetype found = received.indexOf(letters);
    if (found < 2) return std::nullopt;
    return found - 2;
}

unsigned Sum(QByteArrayView bytes) {
    unsigned sum = 0;
    for (const char byte : bytes) sum += static_cast<unsigned char>(byte);
    return sum;
}

}  // namespace

char DisplayCheck(QByteArrayView bytes) {
    return static_cast<char>(0xFF - Sum(bytes) % 256);
}

QByteArray DisplayFrame(std::string_view command, QByteArrayView data, char address) {
    QByteArray frame;
    frame += kStart;
    frame += address;
    frame += QByteArray(command.data(), static_cast<qsizetype>(command.size()));
    frame += static_cast<char>(data.size());
    frame += DisplayCheck(frame);
    if (data.isEmpty()) return frame;
    frame += data.toByteArray();
    frame += DisplayCheck(data);
    return frame;
}

QByteArray BlockRequest(int block) {
    const char number = static_cast<char>(block);
    return DisplayFrame("DLN", QByteArrayView(&number, 1));
}

QByteArray BrightnessFrame(int mode, int baud) {
    const int index = std::clamp(mode, 1, 3) - 1;
    const char preset = static_cast<char>(index);
    const char level = static_cast<char>(kLevels[index]);
    return baud == kPresetBaud ? DisplayFrame("ECD", QByteArrayView(&preset, 1))
                               : DisplayFrame("BRT", QByteArrayView(&level, 1));
}

QString DisplayText(QByteArrayView bytes) {
    QByteArray text = bytes.toByteArray();
    text.replace('\0', ' ');
    return FromCp1252(text);
}

std::optional<QString> FindModelName(QByteArray received) {
    if (received.size() <= kHeaderLength) return std::nullopt;
    const auto reply = FindReply(received, "TYP");
    if (!reply) return std::nullopt;
    const qsizetype length_at = *reply + 5;
    if (length_at >= received.size()) return std::nullopt;
    const int length = static_cast<unsigned char>(received[length_at]);
    // The name must have come whole, and its data check after it.
    const qsizetype name_at = *reply + kHeaderLength;
    if (length == 0 || name_at + length + 1 > received.size()) return std::nullopt;
    return DisplayText(received.mid(name_at, length));
}

std::optional<int> FindBlockCount(QByteArray received) {
    if (received.size() <= kHeaderLength + 1) return std::nullopt;
    const auto reply = FindReply(received, "DL?");
    if (!reply || *reply + kHeaderLength >= received.size()) return std::nullopt;
    const int blocks = static_cast<unsigned char>(received[*reply + kHeaderLength]);
    if (blocks == 0) return std::nullopt;
    return blocks;
}

BlockReply CheckBlockReply(QByteArrayView received) {
    if (received.size() < kShortestBlockReply) return {};
    const QByteArrayView data = received.sliced(kHeaderLength, received.size() - kHeaderLength - 1);
    if (DisplayCheck(data) != received.back()) return {.verdict = BlockReply::Verdict::kBadCheck};
    const QByteArrayView text = received.sliced(kHeaderLength + 2, received.size() - kHeaderLength - 3);
    return {.verdict = BlockReply::Verdict::kAccepted, .text = DisplayText(text)};
}

std::optional<DisplayToolSettings> StartDisplayTool(const ProgramFolder& folder, DisplayTool tool,
                                                    const QStringList& arguments) {
    const QString path = folder.Path("paneltest.ini");
    const bool reader = tool == DisplayTool::kPanelReader;
    if (!QFile::exists(path)) {
        IniFile fresh(path);
        fresh.WriteString("CONFIG", "SAVEPATH", "Color");
        fresh.WriteString("CONFIG", "PORT", "1");
        fresh.WriteInteger("CONFIG", "DELAY", 200);
        if (reader) {
            fresh.WriteInteger("CONFIG", "DEBUG", 0);
        } else {
            fresh.WriteInteger("CONFIG", "BAUDRATE", 9600);
        }
        if (!fresh.Save()) qWarning("%s could not be written", qPrintable(path));
    }
    IniFile ini(path);
    DisplayToolSettings settings;
    const QString save_path = ini.ReadString("CONFIG", "SAVEPATH");
    QString port_text = ini.ReadString("CONFIG", "PORT", "1");
    const QString file_port = port_text;
    settings.delay = ini.ReadInteger("CONFIG", "DELAY", 200);
    settings.baud = ini.ReadInteger("CONFIG", "BAUDRATE", 9600);
    const int file_baud = settings.baud;
    settings.debug = ini.ReadString("CONFIG", "DEBUG", "0");

    settings.save_folder = folder.Root();
    if (!save_path.isEmpty()) {
        folder.MakeFolder(save_path);
        if (folder.Exists(save_path)) settings.save_folder = folder.Path(save_path);
    }

    if (!arguments.isEmpty()) port_text = arguments[0].trimmed();
    if (arguments.size() > 1) settings.baud = ParseInt(arguments[1].trimmed()).value_or(settings.baud);
    const std::optional<int> port = ParseInt(port_text);
    if (!port) return std::nullopt;
    settings.port = *port;

    const bool port_changed = port_text != file_port;
    const bool write_back = reader ? port_changed : port_changed || settings.baud != file_baud;
    if (write_back) {
        ini.WriteString("CONFIG", "PORT", port_text);
        ini.WriteInteger("CONFIG", "BAUDRATE", settings.baud);
        if (!ini.Save()) qWarning("%s could not be written", qPrintable(path));
    }
    return settings;
}

void WriteDisplayError(const DisplayToolSettings& settings, const QString& message) {
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale locale = QLocale::system();
    const QString stamp =
        locale.toString(now.date(), QLocale::ShortFormat) + ' ' + locale.toString(now.time(), QLocale::LongFormat);
    if (!SaveTextLines(settings.ErrorFile(), {stamp + " - " + message})) {
        qWarning("%s could not be written", qPrintable(settings.ErrorFile()));
    }
}

void WriteModelName(const DisplayToolSettings& settings, const QString& name) {
    if (!SaveTextLines(settings.TypeFile(), {name})) {
        qWarning("%s could not be written", qPrintable(settings.TypeFile()));
    }
}

QByteArray DisplayLine::ReadPass(bool wait_once) {
    QByteArray received = port_.Read(kLongestPass);
    if (wait_once && received.size() < kShortestReply) {
        QThread::msleep(kSecondChanceMs);
        received += port_.Read(kLongestPass - received.size());
    }
    return received;
}

}  // namespace kestrova
