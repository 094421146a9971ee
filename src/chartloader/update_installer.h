/// Installs a folder of chart updates into a loaded database in the background, and asks the operator what to do when
/// an update is refused.
#pragma once

#include <QObject>
#include <future>
#include <optional>
#include <thread>

#include "chartengine/store/chart_library.h"
#include "platform/hand_off.h"

namespace kestrova {

/// The operator's answer to a refused update.
enum class UpdateAnswer {
    kContinue = 0,  ///< Go on with the other cells, and ask again.
    kSkip = 1,      ///< Go on, and ask no more in this installation.
    kStop = 2,      ///< End the installation: the cells not reached stay as they are.
};

class UpdateInstaller : public QObject {
    Q_OBJECT

public:
    explicit UpdateInstaller(ChartLibrary library) : library_(std::move(library)) {}
    /// Stops an installation that is running, and waits for it.
    ~UpdateInstaller() override;

    bool IsBusy() const { return worker_.joinable(); }
    /// Does nothing while it is busy.
    void Start(const QString& database, const QString& folder);
    /// To the question that RefusalAsked put.
    void Answer(UpdateAnswer answer);

Q_SIGNALS:
    void CellDone(const kestrova::CellResult& result, int done, int total);
    /// The installation waits for Answer.
    void RefusalAsked(const kestrova::CellResult& result);
    void Finished(const kestrova::InstallReport& report, const QString& database);

private:
    UpdateAnswer Ask(const CellResult& result, std::stop_token stop);

    const ChartLibrary library_;
    HandOff hand_off_;
    std::mutex answer_lock_;
    std::optional<std::promise<UpdateAnswer>> answer_;  ///< Guarded by the lock.
    std::jthread worker_;
};

}  // namespace kestrova
