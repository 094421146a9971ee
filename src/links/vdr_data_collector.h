/// Tells the voyage data recorder's screen sender which charts are on the screen.
#pragma once

#include <QDateTime>

#include "chartview/chart_legend.h"
#include "platform/program_channel.h"

namespace kestrova {

struct OwnShipState;
class Clock;

class VDRDataCollector {
public:
    static constexpr std::uint32_t kRecordId = 377;
    static constexpr char kScreenSenderName[] = "Lodex Screen Sender";

    struct Sources {
        const std::vector<TMapLegendData>& legend;
        const int& operator_activity;  ///< `OperatorActivityCounter`
        const OwnShipState& ship;
        const Clock& clock;
    };

    explicit VDRDataCollector(Sources sources);

    /// Nothing when no screen sender is running; it answers nothing that matters.
    void SendChartsInUse();

    /// The record: a 9-byte head, the report text and a closing 0.
    static QByteArray BuildReport(const std::vector<TMapLegendData>& legend, int operator_activity,
                                  const OwnShipState& ship, const QDateTime& utc);

private:
    Sources sources_;
    ChannelPeer channel_;
};

}  // namespace kestrova
