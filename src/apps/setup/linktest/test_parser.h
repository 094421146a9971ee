/// Assembles the sentences of every port under test, and keeps a lamp for each row of the sensor table.
#pragma once

#include <QObject>

#include "core/settings/settings.h"

namespace kestrova {

/// Unlike the main program's framer it shows what is wrong with a sentence, in place of dropping it.
class TestParser : public QObject {
    Q_OBJECT

public:
    explicit TestParser(const Settings& settings) : settings_(settings) {}

    /// The port that the signals tell of; 0 none.
    void Select(int port) { selected_ = port; }
    int Selected() const { return selected_; }
    /// The selected port's sentence under way is not shown: what is shown next starts at its next "$" or "!".
    void StopDisplayLine() { line_hidden_ = true; }

    /// One read from a port, 1 to 16. True when a line ended in it.
    bool ParseTestInput(int port, const QByteArray& piece);

    /// A lamp stays lit for 15 ticks.
    void Light(SensorSlot slot);
    bool IsLit(SensorSlot slot) const { return lamps_[static_cast<int>(slot)] > 0; }
    void AgeLamps();

Q_SIGNALS:
    void RawRead(const QString& text);
    /// A whole line, as the received-data panel and the log show it: each marks a wrong checksum in its own way.
    /// The panel's text is empty for a serial port that has no speed set.
    void LineReceived(const QString& for_panel, const QString& for_log);

private:
    void EndLine(int port, const QByteArray& line);

    const Settings& settings_;
    int selected_ = 0;
    bool line_hidden_ = false;
    std::array<QByteArray, kInputPortCount> lines_;  ///< Empty between sentences.
    std::array<int, kSensorSlotCount> lamps_{};
};

}  // namespace kestrova
