/// Looks in the background whether the chart media hold anything newer than what is installed.
#pragma once

#include <QObject>
#include <optional>
#include <thread>

#include "chartloader/chart_loader.h"
#include "platform/hand_off.h"

namespace kestrova {

struct UpdateNotice {
    ChartLoad load;
    QString description;  ///< "2 new charts and 1 chart update"
};

class UpdateMonitor : public QObject {
    Q_OBJECT

public:
    explicit UpdateMonitor(ChartLibrary library) : library_(std::move(library)) {}

    /// The first folder with news makes the notice. Does nothing while it is still looking.
    void StartUpdateMonitor(const QStringList& folders);
    bool IsBusy() const { return worker_.joinable(); }
    /// Forgets the notice, and whatever is still being looked for.
    void Reset();

    std::optional<UpdateNotice> TakeUpdateNotice() { return std::exchange(notice_, std::nullopt); }

private:
    const ChartLibrary library_;
    std::optional<UpdateNotice> notice_;
    HandOff hand_off_;
    std::jthread worker_;
};

}  // namespace kestrova
