/// The links of the chart display to the programs beside it: the chart synchroniser and the recorder's screen sender.
#pragma once

#include "apps/helmdeck/console.h"
#include "links/lodex_sync_manager.h"
#include "links/vdr_data_collector.h"

namespace kestrova {

class AlertsArea;
class ChartArea;
class ChartExtrasArea;
class FrameArea;
class MessagePanel;
class OutputArea;

/// The synchroniser's notices in the message panel.
class PanelNotices : public SyncNotices {
public:
    explicit PanelNotices(MessagePanel& panel) : panel_(panel) {}

    void ShowPanelMessage(const SyncNotice& notice, std::function<void(int)> pressed) override;
    void HidePanelMessage() override;
    bool IsPanelMessageVisible() const override;

private:
    MessagePanel& panel_;
};

class ChartLinksArea {
public:
    ChartLinksArea(Console& console, FrameArea& frame, AlertsArea& alerts, ChartArea& chart, ChartExtrasArea& extras,
                   OutputArea& output);

private:
    PanelNotices notices_;

public:
    LodexSyncManager synchroniser;
    VDRDataCollector recorder;
};

}  // namespace kestrova
