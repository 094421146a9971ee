/// Loads chart media into a database in the background, and leaves a marker for as long as the work is unfinished.
#pragma once

#include <QObject>
#include <optional>
#include <thread>

#include "chartengine/store/chart_library.h"
#include "platform/hand_off.h"

namespace kestrova {

/// Where unencrypted cells go.
inline constexpr char kEncDatabase[] = "ENC";

struct ChartLoad {
    QString database;
    QString source_folder;
};

class ChartLoader : public QObject {
    Q_OBJECT

public:
    explicit ChartLoader(ChartLibrary library) : library_(std::move(library)) {}
    /// Cancels a load that is running, and waits for it.
    ~ChartLoader() override;

    const ChartLibrary& Library() const { return library_; }
    bool IsBusy() const { return worker_.joinable(); }
    /// A load that the program's end or a power cut broke off. Its database is not shown until a load has ended.
    std::optional<ChartLoad> InterruptedLoad() const;

    /// Does nothing while it is busy.
    void Start(const ChartLoad& load);
    /// The cells that are done stay.
    void Cancel() { worker_.request_stop(); }

Q_SIGNALS:
    /// Whoever shows the database lets go of it now, and takes it up again on DatabaseReleased.
    void DatabaseNeeded(const QString& name);
    void CellDone(const CellResult& result, int done, int total);
    void DatabaseReleased(const QString& name);
    void Finished(const InstallReport& report);

private:
    QString MarkerPath(const QString& database) const;
    InstallReport Install(const ChartLoad& load, std::stop_token stop);

    const ChartLibrary library_;
    HandOff hand_off_;
    std::jthread worker_;
};

/// The readme of a medium: in the folder itself, or in its ENC_ROOT.
std::optional<QString> ReadMediumReadme(const QString& folder);

}  // namespace kestrova
