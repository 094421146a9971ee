/// Cuts what a serial port delivers into sentences, judges them by the port's filter, and turns a voyage data
/// recorder's alarm records into $PZWQA sentences.
#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

#include "apps/sentencehub/hub_config.h"
#include "platform/serial_port.h"

namespace kestrova {

inline constexpr int kLongestLine = 500;

/// What becomes of the lines of one port.
class LineSink {
public:
    virtual ~LineSink() = default;
    /// A line that passed, with CR LF, for the port's output group.
    virtual void SendToGroup(const QByteArray& line, int port) = 0;
    /// A whole line of the port, whether it passed or not.
    virtual void ShowLine(int port, const QByteArray& line, bool passed) = 0;
    /// The sentence in progress was lost to a line error.
    virtual void ShowError(int port, const QString& error) = 0;
};

/// 1 to 19 for the types of the filter list, 0 for any other.
int FilterIndexOf(QByteArrayView header);
/// " Frame Error!" and the like: the last matching flag names it.
QString ErrorText(const SerialErrors& errors);
/// The sentences that one alarm record (from its leading "A" up to the CR) becomes, each with CR LF.
std::vector<QByteArray> ConvertKvRecord(QByteArrayView record);

/// The line being put together on one port.
class PortAssembler {
public:
    explicit PortAssembler(int port) : port_(port) {}
    /// True when at least one line was completed. `error` is the text of a line error that came with the read;
    /// it costs the sentence in progress.
    bool AssembleLines(QByteArrayView read, QString error, const HubConfig& config, LineSink& sink);

private:
    bool IsStart(QByteArrayView read, qsizetype at, const HubConfig& config) const;
    void EndLine(const HubConfig& config, LineSink& sink);

    int port_;
    QByteArray line_;
    bool in_line_ = false;
    int filter_index_ = 0;
};

}  // namespace kestrova
