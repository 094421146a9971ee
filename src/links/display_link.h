/// The bridge display's serial control line: its command frames, the replies that the display tools read, and the
/// settings file and command line that both tools share.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <string_view>

#include "platform/program_folder.h"
#include "platform/serial_port.h"

namespace kestrova {

/// A frame: 07, address, three letters, the number of data bytes, a check, the data and, with data, their check.
QByteArray DisplayFrame(std::string_view command, QByteArrayView data = {}, char address = '\xFF');
/// The byte that makes `bytes` and itself add up to 0xFF.
char DisplayCheck(QByteArrayView bytes);
QByteArray BlockRequest(int block);

namespace display_frame {
inline const QByteArray kBuzzerOn = DisplayFrame("BZZ", "\xFF");
inline const QByteArray kBuzzerOff = DisplayFrame("BZZ", QByteArrayView("\0", 1));
inline const QByteArray kModelQuery = DisplayFrame("TYP");
inline const QByteArray kProfileQuery = DisplayFrame("DL?");
}  // namespace display_frame

/// The brightness of day, dusk or night: the preset at 19200 baud, the level otherwise.
QByteArray BrightnessFrame(int mode, int baud);

/// The received bytes with every zero byte as a blank.
QString DisplayText(QByteArrayView bytes);
/// The model name of a reply to TYP, when the reply holds it whole.
std::optional<QString> FindModelName(QByteArray received);
/// The number of profile blocks of a reply to DL?; nothing when there is no reply or no profile.
std::optional<int> FindBlockCount(QByteArray received);

struct BlockReply {
    enum class Verdict { kShort, kBadCheck, kAccepted };
    Verdict verdict = Verdict::kShort;
    QString text;  ///< Of an accepted block.
};
BlockReply CheckBlockReply(QByteArrayView received);

/// `LinkState` values that end an exchange.
namespace link_state {
inline constexpr int kIdle = 0;
inline constexpr int kBuzzer = 1;
inline constexpr int kModel = 20;
inline constexpr int kProfile = 100;
inline constexpr int kEndNextTick = 999;
inline constexpr int kEndNow = 1000;
inline constexpr int kComplete = 2000;
}  // namespace link_state

enum class DisplayTool { kPanelTest, kPanelReader };

/// paneltest.ini and the command line, as the tool starts with them.
struct DisplayToolSettings {
    QString save_folder;
    int port = 1;
    int baud = 9600;
    int delay = 200;  ///< ms between the steps of an exchange.
    QString debug;    ///< panelreader: "1" starts the calibration program in test mode.
    QString TypeFile() const { return save_folder + "/HattelandDisplayType.txt"; }
    QString ProfileWork() const { return save_folder + "/HattelandDisplayProfile.tmp"; }
    QString ProfileFile() const { return save_folder + "/HattelandDisplayProfile.ini"; }
    QString ErrorFile() const { return save_folder + "/BrimoESCerror.txt"; }
};

/// Creates paneltest.ini when it is missing, reads it, and writes back the port and baud of the command line where
/// the tool does. Nothing when the port given is no whole number.
std::optional<DisplayToolSettings> StartDisplayTool(const ProgramFolder& folder, DisplayTool tool,
                                                    const QStringList& arguments);

/// The local date and time (short date, long time), " - " and the message, replacing the file.
void WriteDisplayError(const DisplayToolSettings& settings, const QString& message);
void WriteModelName(const DisplayToolSettings& settings, const QString& name);

/// The tools' end of the line.
class DisplayLine {
public:
    static constexpr int kLongestPass = 100;

    bool Open(const QString& device, int baud) { return port_.Open(device, baud); }
    void Close() { port_.Close(); }
    bool IsOpen() const { return port_.IsOpen(); }
    void Send(const QByteArray& frame) { port_.Write(frame.toStdString()); }
    /// One read pass. A reply to TYP or DL? that has not come whole yet is given 40 ms more, once.
    QByteArray ReadPass(bool wait_once);

private:
    SerialPort port_;
};

}  // namespace kestrova
